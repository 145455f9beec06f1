#!/usr/bin/env python3
"""Checks of the Russian generator's rules on small inputs written here: the
blacklist, the levels and the proverb clues.
Run: python3 tools/test_make_russian.py (standard library only)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clues  # noqa: E402
import make_russian as mr  # noqa: E402


class BlacklistTest(unittest.TestCase):
    def test_slurs_obscene_and_marked_words_are_listed_ordinary_ones_not(self):
        profanity = ["хуйня", "баран", "ведьма", "падла", "жидовня", "Дебил", "ёбарь"]
        black = mr.build_blacklist(profanity, ["кацап", "Шлюха"], marked={"падла"})
        self.assertEqual(black, {"хуйня", "жидовня", "ебарь", "падла", "кацап", "шлюха"})

    def test_hand_kept_list_reaches_the_blacklist_file_and_no_answer(self):
        here = os.path.dirname(os.path.abspath(__file__))
        hand = mr.read_word_list(os.path.join(here, "blacklist-words.txt"))
        black = mr.build_blacklist([], hand)
        for w in ("жид", "кацап", "москаль", "негритос", "чурка", "хер", "говнюк", "засранец",
                  "дерьмо", "хрень", "сиська", "титька", "шлюха", "блевота"):
            self.assertIn(w, black)
        for w in ("баран", "член", "лох", "гнида"):    # ordinary senses
            self.assertNotIn(w, black)


class LevelsTest(unittest.TestCase):
    def test_two_sources_for_levels_1_to_3(self):
        plain = {"NOUN"}
        nouns = ["вода", "коррелометр", "амавроз", "ака", "чан", "избушка", "шпага", "мент",
                 "гвоздь"]
        grammemes = {w: plain for w in nouns}
        grammemes["мент"] = {"NOUN", "Slng"}
        counts = {"вода": 900, "ака": 700, "чан": 5, "мент": 800, "гвоздь": 40}
        lists = {
            "вода": {"hunspell", "thesaurus"},
            "коррелометр": {"hunspell"},              # one list, no count
            "амавроз": {"hunspell"},
            "ака": {"corpus"},                        # count, but short and unknown to hunspell
            "чан": {"hunspell"},
            "избушка": {"hunspell", "thesaurus"},     # a diminutive without a count
            "шпага": {"hunspell", "corpus"},          # two lists, no count
            "мент": {"hunspell"},                     # slang
            "гвоздь": {"hunspell"},
        }
        levels, _, _ = mr.assign_levels(nouns, grammemes, counts, lists)
        self.assertEqual(levels["вода"], 1)
        self.assertEqual(levels["гвоздь"], 1)        # ranked among the few counted words
        self.assertEqual(levels["чан"], 1)
        self.assertEqual(levels["шпага"], 3)
        for w in ("коррелометр", "амавроз", "ака", "избушка", "мент"):
            self.assertEqual(levels[w], 4, w)
        self.assertEqual(mr.assign_levels(["зи"], {"зи": plain}, {}, {})[0]["зи"], 5)

    def test_a_shared_form_counts_for_the_lexeme_that_owns_more(self):
        class Lex:
            analyses = {
                "лет": {("год", "NOUN"), ("лет", "NOUN")},
                "году": {("год", "NOUN")},
                "лёту": {("лет", "NOUN")},
                "тут": {("тут", "ADVB"), ("тут", "NOUN")},
            }
        freq = {"лет": 1000, "году": 300, "лёту": 2, "тут": 5000}
        counts = mr.Lexicon.counts(Lex(), freq, {"NOUN"})
        self.assertGreater(counts["год"], 1250)
        self.assertLess(counts["лет"], 12)
        self.assertEqual(counts["тут"], 0)        # the adverb takes the form


class ProverbCluesTest(unittest.TestCase):
    def test_a_noun_in_its_dictionary_form_is_left_out(self):
        revealer = clues.Revealer({}, {"дерьмо"})
        proverbs = ["Хлеб всему голова.", "Без труда не вытащишь и рыбку из пруда.",
                    "Век живи — век учись.", "Дерьмо не тонет, хлеб не пахнет."]
        nouns = {"хлеб", "голова", "труд", "пруд", "рыбка", "век"}
        found = mr.proverb_clues(proverbs, nouns, revealer, lambda w: w != "рыбку")
        self.assertEqual(found["хлеб"], ["… всему голова (посл.)"])
        self.assertEqual(found["голова"], ["Хлеб всему … (посл.)"])
        self.assertNotIn("труд", found)           # труда is another form
        self.assertNotIn("век", found)            # the other "век" gives it away
        self.assertEqual(len(found["хлеб"]), 1)   # not from the unsafe proverb


if __name__ == "__main__":
    unittest.main()
