#!/usr/bin/env python3
"""Checks of the safety check's word matching (tools/check_safety.py).
Run: python3 tools/test_check_safety.py (standard library only)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_safety as cs  # noqa: E402


class UnsafeWordsTest(unittest.TestCase):
    def test_listed_words_and_their_forms_are_found_ordinary_words_not(self):
        blacklist = {"шлюха", "жид", "сука", "дерьмо"}
        stem_of = cs.stems(blacklist)
        # text -> listed words it holds
        table = {
            "Жид": {"жид"},
            "Продажные шлюхи": {"шлюха"},
            "Шлюхой назвали": {"шлюха"},
            "Куча дерьма": {"дерьмо"},
            "Толстый сук дерева": set(),       # a branch, not a form of сука
            "Жидкость в сосуде": set(),        # a longer word that starts like a slur
            "Ёлка в лесу": set(),
        }
        for text, expected in table.items():
            self.assertEqual(cs.unsafe_words(text, blacklist, stem_of), expected, text)


if __name__ == "__main__":
    unittest.main()
