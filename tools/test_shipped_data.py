#!/usr/bin/env python3
"""Checks of the data files as shipped in data/ (run after tools/make-data.sh, and
from ctest): what a puzzle editor would otherwise catch only in print.
Run: python3 tools/test_shipped_data.py (standard library only)."""

import os
import re
import unittest

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
WORD = re.compile(r"[а-яё]+")


def read_lines(name, encoding):
    with open(os.path.join(DATA, name), "rb") as f:
        return [raw.decode(encoding).split("\t") for raw in f.read().split(b"\r\n") if raw]


class RussianDictionaryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lines = read_lines("wordswin.dct", "cp1251")
        cls.blacklist = {f[0] for f in read_lines("blacklist.txt", "cp1251")}

    def test_homographs_and_foreign_tokens_stay_off_levels_1_to_3(self):
        easy = {f[2].lower() for f in self.lines if f[1] == "" and int(f[0]) <= 3}
        self.assertGreater(len(easy), 10000)
        tokens = {"вод", "лет", "той", "тут", "пря", "баз", "бут", "ака", "ана", "биг", "гуд",
                  "дер", "джи", "сми", "чан", "мо", "зи", "йо"}
        self.assertEqual(tokens & easy, set())

    def test_no_line_holds_a_blacklisted_word(self):
        self.assertIn("жид", self.blacklist)
        found = []
        for f in self.lines:
            words = {f[2].lower()} | {w.replace("ё", "е") for w in WORD.findall(" ".join(f[3:]).lower())}
            if words & self.blacklist:
                found.append("\t".join(f))
        self.assertEqual(found, [])

    def test_no_clue_of_a_common_noun_contains_its_answer(self):
        found = []
        for f in self.lines:
            if f[1] == "" and len(f) == 4 and len(f[2]) >= 3:
                text = f[3].lower().replace("ё", "е").removesuffix(" (посл.)")
                if f[2].lower() in text:
                    found.append("\t".join(f))
        self.assertEqual(found, [])


class EnglishDictionaryTest(unittest.TestCase):
    def test_no_gloss_contains_its_answer(self):
        found = [f"{f[2]}: {f[3]}" for f in read_lines("english.dct", "cp1252")
                 if len(f) == 4 and len(f[2]) >= 3
                 and re.search(r"\b" + re.escape(f[2].lower()) + r"\b", f[3].lower())]
        self.assertEqual(found, [])


class ProverbsTest(unittest.TestCase):
    def test_yo_is_written_e_as_in_the_grid(self):
        lines = read_lines("proverbs.voc", "cp1251")
        self.assertGreater(len(lines), 300)
        self.assertEqual([f[2] for f in lines if "ё" in f[2].lower()], [])
        for count, letters, text in lines:
            self.assertEqual(int(count), len(letters), text)
            self.assertEqual(letters, "".join(WORD.findall(text.lower())), text)


if __name__ == "__main__":
    unittest.main()
