#!/usr/bin/env python3
"""Checks of the proverbs generator's choice of entries on small inputs written here.
Run: python3 tools/test_make_proverbs.py (standard library only)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_proverbs as mp  # noqa: E402


class ChooseTest(unittest.TestCase):
    def test_which_entries_are_shipped(self):
        # (entries, left-out list, shown texts shipped, in their order)
        table = [
            # a left-out entry goes whatever its punctuation and spacing
            (["Кто умеет - делает; кто не умеет - учит.", "Хлеб всему голова."],
             ["Кто умеет — делает, кто не умеет — учит"],
             ["Хлеб всему голова."]),
            # only the first of two entries with the same letters
            (["Один с сошкой, семеро с ложкой.", "Один с сошкой - семеро с ложкой!"], [],
             ["Один с сошкой, семеро с ложкой."]),
            # a proverb that merely contains a left-out one stays
            (["Рука руку моет, а плут плута покроет.", "Рука руку моет."], ["Рука руку моет."],
             ["Рука руку моет, а плут плута покроет."]),
            # fewer than three letters, or longer than a line of the grid, are not shipped
            (["Ай!", "Ого!", "Долго " + "очень " * 12 + "говорят."], [], ["Ого!"]),
            # sorted by letter count; ё written е, a spaced hyphen as a dash
            (["Век живи - век учись.", "Ещё бы!"], [], ["Еще бы!", "Век живи — век учись."]),
        ]
        for texts, excluded, shipped in table:
            with self.subTest(texts=texts):
                chosen = mp.choose(texts, excluded)
                self.assertEqual([shown for _, _, shown in chosen], shipped)
                for n, grid, shown in chosen:
                    self.assertEqual((n, grid), (len(grid), mp.letters(shown)))


class ShippedListsTest(unittest.TestCase):
    def test_no_folk_proverb_is_left_out_by_the_exclusion_list(self):
        here = os.path.dirname(os.path.abspath(__file__))
        folk = mp.read_list(os.path.join(here, "folk-proverbs.txt"))
        excluded = mp.read_list(os.path.join(here, "not-proverbs.txt"))
        self.assertEqual(len(mp.choose(folk, excluded)), len(mp.choose(folk)))


if __name__ == "__main__":
    unittest.main()
