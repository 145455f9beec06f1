"""Helpers shared by the dictionary generators: alphabets, ordering, writing
.dct files and checking them."""

import re
import unicodedata

RU_SMALL = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
EN_SMALL = "abcdefghijklmnopqrstuvwxyz"
MAX_DEFINITION = 300


def yo_to_e(s):
    return s.replace("ё", "е").replace("Ё", "Е")


def sort_key(word, alphabet):
    order = {c: i for i, c in enumerate(alphabet)}
    return [order.get(c, len(alphabet) + ord(c)) for c in word]


def clean_definition(text, encoding):
    """Make a definition fit one .dct field in the target code page.
    Returns '' when nothing printable is left."""
    text = unicodedata.normalize("NFD", text)
    # drop combining marks (stress accents) but keep й and ё
    text = unicodedata.normalize("NFC", "".join(
        c for c in text if not unicodedata.combining(c)
        or c in "\u0306\u0308"))
    text = text.replace("\t", " ").replace("\r", " ").replace("\n", " ")
    text = re.sub(r"\s+", " ", text).strip()
    try:
        text.encode(encoding)
    except UnicodeEncodeError:
        return ""
    if len(text) > MAX_DEFINITION:
        cut = text[:MAX_DEFINITION - 1]
        if " " in cut:
            cut = cut[:cut.rfind(" ")]
        text = cut.rstrip(",;: ") + "…"
    return text


def capitalize_first(word):
    return word[:1].upper() + word[1:]


def write_dct(path, entries, alphabet, encoding):
    """entries: list of (level, sections, word, definition or None).
    Words are lower case; lines are grouped and sorted in alphabet order,
    lines of one word stay together in the given order."""
    # stable sort keeps the order of the lines of one word
    ordered = sorted(enumerate(entries),
                     key=lambda e: (sort_key(e[1][2], alphabet), e[0]))
    with open(path, "wb") as f:
        for _, (level, sections, word, definition) in ordered:
            fields = [str(level), sections, capitalize_first(word)]
            if definition:
                fields.append(definition)
            f.write(("\t".join(fields) + "\r\n").encode(encoding))
    return [e for _, e in ordered]


def check_dct(path, alphabet, encoding, max_level=5):
    """Re-read a written dictionary and verify the invariants the program
    relies on.  Raises AssertionError with the offending line."""
    with open(path, "rb") as f:
        data = f.read()
    assert data.endswith(b"\r\n"), "file must end with CR LF"
    lines = data.split(b"\r\n")[:-1]
    position = 0
    seen_done = set()
    previous = None
    for n, raw in enumerate(lines, 1):
        assert b"\n" not in raw and b"\r" not in raw, f"line {n}: stray line end"
        line = raw.decode(encoding)
        fields = line.split("\t", 3)
        assert len(fields) in (3, 4), f"line {n}: {len(fields)} fields"
        level, sections, word = fields[:3]
        assert level.isdigit() and 1 <= int(level) <= max_level, f"line {n}: level {level!r}"
        assert all(c in "12345678" for c in sections), f"line {n}: sections {sections!r}"
        if len(fields) == 4:
            assert fields[3] and len(fields[3]) <= MAX_DEFINITION, f"line {n}: definition"
        assert word[:1].isupper(), f"line {n}: first letter must be a capital"
        low = word[0].lower() + word[1:]
        assert all(c in alphabet for c in low), f"line {n}: letter outside alphabet in {word!r}"
        assert 2 <= len(low) <= 15, f"line {n}: length of {word!r}"
        first = alphabet.index(low[0])
        assert first >= position, f"line {n}: group of {low[0]!r} out of order"
        position = first
        if low != previous:
            assert low not in seen_done, f"line {n}: lines of {low!r} are not consecutive"
            if previous is not None:
                seen_done.add(previous)
            previous = low
    return len(lines)
