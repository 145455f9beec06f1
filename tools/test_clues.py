#!/usr/bin/env python3
"""Checks of the thesaurus clues on a small thesaurus written here.
Run: python3 tools/test_clues.py"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clues  # noqa: E402

THESAURUS = """\ufeffUTF-8
дом|2
(синоним)|здание|изба|хата|хижина|землянка|лачуга|мазанка|терем|чертог|загородный дом
(синоним)|барак|шалаш|шатер|палатка
изба|2
(синоним)|дом|хата|хижина|лачуга|избушка
(синоним)|барак|шалаш|шатер|палатка
палатка|2
(синоним)|дом|изба|хата|хижина|лачуга
(синоним)|барак|шалаш|шатер
строить|1
(синоним)|возводить|хата|сооружать
стол|2
(синоним)|еда|пища|кушанье
(синоним)|лакомство
еда|1
(синоним)|пища|стол
ведро|1
(синоним)|бадья|ушат
вёдро|1
(синоним)|погода|ясность
ночь|2
(синоним)|тьма|мрак
(антоним)|день
ключ|2
(синоним)|родник|источник
(синоним)|отмычка
кран|1
(сходный термин)|ключ|вентиль
гулена|1
(синоним)|шлюха|повеса
скупой|2
(синоним)|скаредный|скупец|скряга|жадина
(синоним)|жадный|скупец|прижимистый
"""

NOUNS = {"дом", "здание", "изба", "хата", "хижина", "землянка", "лачуга", "мазанка", "терем",
         "чертог", "барак", "шалаш", "шатер", "палатка", "избушка", "стол", "еда", "пища",
         "кушанье", "лакомство", "ведро", "бадья", "ушат", "погода", "ясность", "ночь", "тьма",
         "мрак", "день", "ключ", "родник", "источник", "отмычка", "кран", "вентиль", "гулена",
         "шлюха", "повеса", "скупец", "скряга", "жадина"}
# forms of lexemes that do not start like their lemma
LEMMAS = {"дни": {"день"}}
# words that are never nouns
NOT_NOUNS = {"скаредный", "жадный", "прижимистый", "возводить", "сооружать", "строить",
             "скупой"}


def thesaurus():
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "th.dat")
        with open(path, "w", encoding="utf-8") as f:
            f.write(THESAURUS)
        lines = clues.read_thesaurus(path)
    revealer = clues.Revealer(LEMMAS)
    th = clues.Thesaurus(lines, NOUNS, revealer, None, NOT_NOUNS)
    th.lines = lines
    return th, revealer


class RevealerTest(unittest.TestCase):
    def test_blacklisted_words_and_their_forms(self):
        revealer = clues.Revealer({"шлюхи": {"шлюха"}}, {"шлюха"})
        self.assertTrue(revealer.unsafe("Гулящая, шлюха"))
        self.assertTrue(revealer.unsafe("Шлюхи"))          # a form of a listed word
        self.assertFalse(revealer.unsafe("Шлюпка"))

    def test_words_that_give_the_answer_away(self):
        revealer = clues.Revealer(LEMMAS)
        cases = [
            # answer, clue, reveals
            ("дом", "Домик, хата", True),              # contains the answer
            ("дом", "Загородный дом", True),           # one word of several
            ("ураган", "Урагановый ветер", True),
            ("лиственница", "Листва, дерево", True),   # the same five letters
            ("изба", "Избушка", True),                 # short answer: three letters
            ("дверь", "Дверца", True),                 # five letters: four
            ("день", "Сутки, дни", True),              # a form of the answer's lexeme
            ("дом", "Хата, изба", False),
            ("ом", "Единица", False),
            ("лиственница", "Листок", False),          # only four letters shared
            ("ёлка", "Ель, пихта", False),
            ("елка", "Ёлка лесная", True),             # ё is read as е
            ("рвота", "Блевота", True),                # the root: four letters
            ("набег", "Забег, нападение", True),
            ("образование", "Формирование", False),    # only a common ending
        ]
        for answer, text, expected in cases:
            with self.subTest(answer=answer, text=text):
                self.assertEqual(revealer.reveals(answer, text), expected)


class ThesaurusTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.th, cls.revealer = thesaurus()

    def test_lines_of_one_or_two_synonyms_found_in_more_lines_first(self):
        # хата stands in the lines of изба and палатка; the line of дом is too long
        # to read as synonyms; the headword изба leads, избушка stands in one line
        self.assertEqual(self.th.synonym_clues("хата"),
                         ["Изба, дом", "Хижина, лачуга", "Избушка"])

    def test_copy_of_a_neighbouring_group_is_not_the_word_s_own(self):
        # палатка holds a copy of the group of дом and изба, which no copy lists it
        # in: only its own group clues it, and дом and изба are no synonyms of it
        self.assertEqual(self.th.synonym_clues("палатка"), ["Барак, шалаш", "Шатер"])

    def test_loose_one_way_sense_is_left_out(self):
        # лакомство stands alone in a line of стол and does not list стол; еда and
        # пища stand with стол in two lines
        self.assertEqual(self.th.synonym_clues("стол"), ["Еда, пища", "Кушанье"])
        # отмычка: only a one-item line of ключ, one way
        self.assertEqual(self.th.synonym_clues("отмычка"), [])

    def test_headword_of_another_part_of_speech_is_left_out(self):
        # under the adjective скупой: its line with three nouns serves, without it
        self.assertEqual(self.th.synonym_clues("жадина"), ["Скупец, скряга"])

    def test_yo_spelling_of_another_word_gives_no_clue(self):
        # вёдро (fair weather) is another word than ведро (a pail)
        self.assertEqual(self.th.synonym_clues("ведро"),
                         ["Бадья, ушат", "Погода, ясность"])
        th = clues.Thesaurus(self.th.lines, NOUNS, self.revealer, None, NOT_NOUNS, {"ведро"})
        self.assertEqual(th.synonym_clues("ведро"), ["Бадья, ушат"])

    def test_similar_terms_only_without_synonym_lines(self):
        self.assertEqual(self.th.synonym_clues("вентиль"), ["Кран, ключ"])
        self.assertEqual(self.th.synonym_clues("родник"), ["Ключ, источник"])

    def test_antonyms_both_ways(self):
        self.assertEqual(self.th.antonym_clue("день"), "Противоположность: ночь")
        self.assertEqual(self.th.antonym_clue("ночь"), "Противоположность: день")
        self.assertEqual(self.th.antonym_clue("мрак"), "")

    def test_no_clue_reveals_its_answer_or_holds_a_blacklisted_word(self):
        revealer = clues.Revealer(LEMMAS, {"шлюха"})
        th = clues.Thesaurus(self.th.lines, NOUNS, revealer, None, NOT_NOUNS)
        self.assertEqual(th.synonym_clues("гулена"), ["Повеса"])
        for word in NOUNS:
            for text in th.synonym_clues(word) + [th.antonym_clue(word)]:
                with self.subTest(word=word, text=text):
                    self.assertFalse(revealer.reveals(word, text))
                    self.assertFalse(revealer.unsafe(text))
                    self.assertLessEqual(len(text.split(", ")), clues.ITEMS_PER_LINE)


if __name__ == "__main__":
    unittest.main()
