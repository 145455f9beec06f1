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
        # word: (count, lists, expected level)
        table = {
            "вода": (900, {"hunspell", "thesaurus"}, 1),
            "гвоздь": (40, {"hunspell"}, 1),          # ranked among the few counted words
            "шпага": (0, {"hunspell", "corpus"}, 3),  # two lists, no count
            "радиоуправление": (0, {"hunspell"}, 3),  # long: read from its parts
            "коррелометр": (0, {"hunspell"}, 4),      # one list, looks like a term
            "амавроз": (0, {"hunspell"}, 4),
            "пупырь": (0, {"hunspell"}, 4),           # short, the spell checker alone
            "ака": (700, {"corpus"}, 4),              # count, but short, unknown to hunspell
            "чан": (5, {"hunspell"}, 4),              # a count that belongs to a name
            "гуд": (300, {"hunspell", "corpus"}, 4),  # a foreign token
            "избушка": (0, {"hunspell", "thesaurus"}, 4),  # a diminutive without a count
            "мент": (800, {"hunspell"}, 4),           # slang
            "зи": (0, set(), 5),
        }
        nouns = list(table)
        grammemes = {w: plain for w in nouns}
        grammemes["мент"] = {"NOUN", "Slng"}
        counts = {w: c for w, (c, _, _) in table.items() if c}
        lists = {w: known for w, (_, known, _) in table.items() if known}
        levels, _, _ = mr.assign_levels(nouns, grammemes, counts, lists,
                                        not_common={"чан", "гуд"})
        for w, (_, _, expected) in table.items():
            self.assertEqual(levels[w], expected, w)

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


class HandCluesTest(unittest.TestCase):
    def test_hand_clues_come_first_and_the_definitions_list_draws_only_them(self):
        # hand clues, other lines -> lines written (the list never draws the last one)
        table = [
            (["Хвойное дерево"], ["Пихта, сосна", "Ёлка"], ["Хвойное дерево", "Пихта, сосна"]),
            (["Рыба", "Хищник"], ["Щука"], ["Рыба", "Хищник", "Щука"]),
            (["Нота"], [], ["Нота"]),
            ([], ["Пихта, сосна", "Ёлка"], ["Пихта, сосна", "Ёлка"]),
        ]
        for hand, other, expected in table:
            self.assertEqual(mr.with_hand_clues(hand, other), expected, hand)

    def test_the_line_after_hand_clues_goes_when_a_section_line_follows_it(self):
        entries = [(3, "", "амур", "Римский бог любви"), (3, "", "амур", "Красавец, адонис"),
                   (3, "2", "амур", "Река на Дальнем Востоке"),
                   (2, "", "кот", "Домашний мурлыка"), (2, "", "кот", "Котище"),
                   (2, "", "роза", "Цветок с шипами"), (4, "7", "роза", "Женское имя")]
        tails = {"амур": "Красавец, адонис", "кот": "Котище"}
        self.assertEqual(mr.without_drawn_tails(entries, tails),
                         [e for e in entries if e[3] != "Красавец, адонис"])

    def test_a_clue_line_needs_a_word_and_a_tab(self):
        import tempfile
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
            f.write("# comment\nЁж\tКолючий зверёк\nёж\tЛесной житель\nкот без табуляции\n")
        try:
            with self.assertRaisesRegex(AssertionError, ":4:"):
                mr.read_hand_clues(f.name)
        finally:
            os.unlink(f.name)
        with open(f.name, "w", encoding="utf-8") as g:
            g.write("Ёж\tКолючий зверёк\nёж\tЛесной житель\n")
        try:
            self.assertEqual(dict(mr.read_hand_clues(f.name)),
                             {"еж": ["Колючий зверёк", "Лесной житель"]})
        finally:
            os.unlink(f.name)

    def test_clue_files_of_the_clues_folder_follow_the_short_list_in_name_order(self):
        import tempfile
        with tempfile.TemporaryDirectory() as here:
            os.mkdir(os.path.join(here, "clues"))
            os.mkdir(os.path.join(here, "rare"))
            files = {"short-clues.txt": "кот\tДомашний мурлыка\n",
                     "clues/b.txt": "кот\tЛовец мышей\nпес\tДруг человека\nкот\tУсатый зверь\n",
                     "clues/a.txt": "# comment\nкот\tУсатый зверь\n",
                     "not-common-words.txt": "гуд\n",
                     "rare/x.txt": "# comment\nНуцеллус\n"}
            for name, text in files.items():
                with open(os.path.join(here, name), "w", encoding="utf-8") as f:
                    f.write(text)
            hand = mr.read_hand_clues(*mr.hand_clue_files(here))
            self.assertEqual(hand["кот"], ["Домашний мурлыка", "Усатый зверь", "Ловец мышей"])
            self.assertEqual(hand["пес"], ["Друг человека"])
            self.assertEqual(mr.read_rare_words(here), {"гуд", "нуцеллус"})
            os.mkdir(os.path.join(here, "clue-fixes"))
            for name, text in {"clue-fixes.txt": "кот\tЛовец мышей\tОхотник на мышей\n"
                                                 "пес\tДруг человека\n",
                               "clue-fixes/z.txt": "кот\tЛовец мышей\tГроза мышей\n"}.items():
                with open(os.path.join(here, name), "w", encoding="utf-8") as f:
                    f.write(text)
            self.assertEqual(mr.read_all_clue_fixes(here),
                             {("кот", "Ловец мышей"): "Гроза мышей", ("пес", "Друг человека"): None})

    def test_an_editors_fix_replaces_or_drops_a_clue_and_a_stale_fix_fails(self):
        import tempfile
        hand = {"шкафчик": ["Небольшой шкаф в раздевалке"],
                "узелок": ["Маленький узел", "Завязанный платок с вещами"],
                "сливка": ["Мелкая слива"]}
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
            f.write("# comment\n"
                    "шкафчик\tНебольшой шкаф в раздевалке\tЗапираемая ячейка в раздевалке\n"
                    "узелок\tМаленький узел\n"
                    "сливка\tМелкая слива\n")
        try:
            fixed = mr.apply_clue_fixes({w: list(c) for w, c in hand.items()},
                                        mr.read_clue_fixes(f.name))
            self.assertEqual(fixed, {"шкафчик": ["Запираемая ячейка в раздевалке"],
                                     "узелок": ["Завязанный платок с вещами"]})
            with self.assertRaisesRegex(AssertionError, "сливка: Мелкая слива"):
                mr.apply_clue_fixes(fixed, mr.read_clue_fixes(f.name))
        finally:
            os.unlink(f.name)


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
