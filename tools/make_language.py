#!/usr/bin/env python3
"""Write data/language.dat: the letter rows of the six languages.

Each section: "[Name]", the letter count N, N codes of the capital letters,
N codes of the small letters, all decimal in the language's 8-bit code page,
CR LF line ends.  Usage: make_language.py OUTDIR
"""

import os
import sys

# (section, code page, capital letters in alphabet order)
LANGUAGES = [
    ("Rus", "cp1251", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
    ("Eng", "cp1252", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    ("Lit", "cp1257", "AĄBCČDEĘĖFGHIĮYJKLMNOPRSŠTUŲŪVZŽ"),
    # Uzbek Cyrillic (1940-1992), 35 letters: the Russian row without Щ Ы,
    # then Ў Қ Ғ Ҳ at the end as in Uzbek dictionaries
    ("Uzb1", "ptcp154", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЪЬЭЮЯЎҚҒҲ"),
    # Uzbek Latin of 1993; the last letter is the tutuq belgisi (’), which has
    # no case: both rows hold the same code
    ("Uzb2", "cp1254", "ABDEFGHIJKLMNOPQRSTUVXYZÖĞŞÇÑ’"),
    ("Kir", "ptcp154", "АБВГДЕЁЖЗИЙКЛМНҢОӨПРСТУҮФХЦЧШЩЪЫЬЭЮЯ"),
]

EXPECTED_COUNTS = {"Rus": 33, "Eng": 26, "Lit": 32, "Uzb1": 35, "Uzb2": 30, "Kir": 36}


def codes(letters, encoding):
    out = []
    for ch in letters:
        b = ch.encode(encoding)          # raises if the code page lacks the letter
        assert len(b) == 1
        assert b.decode(encoding) == ch
        out.append(b[0])
    return out


def build():
    lines = []
    for name, enc, capitals in LANGUAGES:
        smalls = capitals.lower()
        assert len(capitals) == EXPECTED_COUNTS[name], name
        assert len(set(capitals)) == len(capitals), f"{name}: repeated letter"
        big, small = codes(capitals, enc), codes(smalls, enc)
        for c, s, ch in zip(big, small, capitals):
            assert c == s or ch.lower() != ch, f"{name}: {ch} has no small form"
        lines.append(f"[{name}]")
        lines.append(str(len(capitals)))
        lines += [str(c) for c in big]
        lines += [str(c) for c in small]
    return "".join(line + "\r\n" for line in lines)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "language.dat"), "w", encoding="ascii", newline="") as f:
        f.write(build())


if __name__ == "__main__":
    main()
