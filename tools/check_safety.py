#!/usr/bin/env python3
"""Fill many generated crosswords with the command-line program and check that no
answer and no clue holds a word of the blacklist (the safety list shipped as
blacklist.txt in HOME): neither the word itself nor, for a listed word of four
letters or more, one of its forms (шлюха: шлюхи, шлюхой).

Usage: check_safety.py CLI HOME [--seeds 1-1000] [--size N] [--defined-only]
                       [--timeout 60] [--blacklist FILE]
Prints every finding and a summary; exits 1 when anything was found, 2 when no
crossword filled at all.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sample_fills import run, seeds_of  # noqa: E402

WORD = re.compile(r"[а-яё]+")
# endings a listed noun may take in a clue (its case and number forms)
ENDINGS = ("", "а", "у", "ом", "ой", "ою", "е", "и", "ы", "ам", "ами", "ах", "ям", "ями",
           "ях", "ю", "я", "ей", "ев", "ов", "ь", "ью")


def read_blacklist(path):
    with open(path, "rb") as f:
        return {line.decode("cp1251").strip().lower().replace("ё", "е")
                for line in f.read().split(b"\r\n") if line.strip()}


def stems(blacklist):
    """Listed word -> the stems whose forms stand for it: the word, and for a word of
    four letters or more the word without its last vowel or soft sign."""
    found = {}
    for w in blacklist:
        found[w] = w
        if len(w) >= 4 and w[-1] in "аяоеьй":
            found.setdefault(w[:-1], w)
    return found


def unsafe_words(text, blacklist, stem_of):
    """The listed words that a text holds, as whole words or as forms of them."""
    found = set()
    for token in WORD.findall(text.lower().replace("ё", "е")):
        if token in blacklist:
            found.add(token)
            continue
        for ending in ENDINGS:
            if ending and token.endswith(ending):
                stem = token[:-len(ending)]
                if stem in stem_of and len(stem) >= 3:
                    found.add(stem_of[stem])
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("cli")
    ap.add_argument("home")
    ap.add_argument("--seeds", default="1-1000")
    ap.add_argument("--size", type=int, default=0)
    ap.add_argument("--defined-only", action="store_true")
    ap.add_argument("--timeout", type=int, default=60)
    ap.add_argument("--blacklist")
    o = ap.parse_args()
    blacklist = read_blacklist(o.blacklist or os.path.join(o.home, "blacklist.txt"))
    stem_of = stems(blacklist)
    grids = filled = answers = clued = 0
    findings = []
    for seed in seeds_of(o.seeds):
        grids += 1
        rc, rows = run(o.cli, o.home, seed, o.size, o.defined_only, o.timeout, 0)
        if rc != 0:
            continue
        filled += 1
        for word, clue in rows:
            answers += 1
            clued += 1 if clue else 0
            bad = unsafe_words(word + " " + clue, blacklist, stem_of)
            if bad:
                findings.append(f"seed {seed}: {word} — {clue} [{', '.join(sorted(bad))}]")
        if grids % 100 == 0:
            print(f"… {grids} crosswords", file=sys.stderr)
    for f in findings:
        print(f)
    print(f"crosswords: {grids}, filled: {filled}, answers: {answers}, with a clue: {clued}, "
          f"with a blacklisted word: {len(findings)}")
    if not filled:
        return 2
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
