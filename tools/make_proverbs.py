#!/usr/bin/env python3
"""Write data/proverbs.voc from the Russian proverbs of fortunes-ru and the
folk proverbs and sayings listed in tools/folk-proverbs.txt, leaving out the
fortunes-ru entries listed in tools/not-proverbs.txt (quotations, jokes, foreign
sayings, garbled or coarse entries that fortunes-ru calls Russian proverbs).

Line format: letter count TAB letters as written into the grid TAB the
proverb as shown, cp1251, CR LF, lines grouped by letter count.
Usage: make_proverbs.py SRC OUTDIR
"""

import collections
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dct import yo_to_e, clean_definition  # noqa: E402

ENC = "cp1251"
MAX_CHARS = 70
# the widths the two-proverb fill offers
WIDTHS = range(3, 50)
ATTRIBUTION = re.compile(r"^--\s*русская\s+(пословица|поговорка)\s*$", re.IGNORECASE)


def letters(text):
    return yo_to_e("".join(c for c in text.lower() if "а" <= c <= "я" or c == "ё"))


def from_fortunes(folder):
    found = []
    for path in sorted(glob.glob(os.path.join(folder, "*.u8"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for cookie in re.split(r"\n%\n", text):
            lines = [l.strip() for l in cookie.strip().split("\n") if l.strip()]
            if len(lines) < 2 or not ATTRIBUTION.match(lines[-1]):
                continue
            found.append(" ".join(lines[:-1]))
    return found


def normalise(text):
    """One space between words, a dash between clauses, and ё written е, as the
    grid letters write it (the sources write ё only now and then)."""
    text = yo_to_e(re.sub(r"\s+", " ", text).strip())
    text = re.sub(r"\s+-\s+", " — ", text)
    return text


def read_list(path):
    """One entry a line; # starts a comment line."""
    with open(path, encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def choose(texts, excluded=()):
    """(letter count, grid letters, shown text) of the texts to ship, sorted by
    letter count: the first of texts with the same letters, none longer than
    MAX_CHARS or shorter than three letters, none whose letters are those of an
    excluded text (punctuation, spacing and ё do not matter)."""
    dropped = {letters(normalise(t)) for t in excluded}
    chosen, seen = [], set()
    for text in texts:
        shown = clean_definition(normalise(text), ENC)
        grid = letters(shown)
        if not shown or len(shown) > MAX_CHARS or len(grid) > MAX_CHARS or len(grid) < 3:
            continue
        if grid in seen or grid in dropped:
            continue
        seen.add(grid)
        chosen.append((len(grid), grid, shown))
    chosen.sort(key=lambda p: p[0])
    return chosen


def main():
    src, out = sys.argv[1], sys.argv[2]
    here = os.path.dirname(os.path.abspath(__file__))
    folk = read_list(os.path.join(here, "folk-proverbs.txt"))
    excluded = read_list(os.path.join(here, "not-proverbs.txt"))
    fortunes = from_fortunes(os.path.join(src, "usr/share/games/fortunes/ru"))
    chosen = choose(fortunes + folk, excluded)

    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "proverbs.voc"), "wb") as f:
        for n, grid, shown in chosen:
            f.write(f"{n}\t{grid}\t{shown}\r\n".encode(ENC))

    per_width = collections.Counter(n for n, _, _ in chosen)
    print(f"proverbs: {len(chosen)} ({len(fortunes)} Russian entries in fortunes-ru, "
          f"{len(folk)} folk proverbs listed, {len(excluded)} entries left out)")
    print("per letter count: " + ", ".join(f"{w}: {per_width[w]}" for w in sorted(per_width)))
    short = [w for w in WIDTHS if per_width[w] < 2]
    assert not short, f"fewer than two proverbs of widths {short}"


if __name__ == "__main__":
    main()
