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
дом|3
(синоним)|здание|изба|хата|хижина|землянка|лачуга|загородный дом
(синоним)|барак|будка|шалаш|чум|шатер|юрта
(сходный термин)|жилище|семейство
изба|1
(синоним)|дом|хата|хижина|избушка|лачуга
жилье|1
(сходный термин)|хата|кров
строить|1
(синоним)|возводить|хата|сооружать
юрта|1
(синоним)|кибитка|чум|шатер
ночь|2
(синоним)|тьма|мрак
(антоним)|день
ключ|2
(синоним)|родник|источник
(синоним)|отмычка
кран|1
(сходный термин)|ключ|вентиль
глаз|1
(синоним)|око|буркала|глазища
скупой|2
(синоним)|скаредный|скупец|скряга|жадина
(синоним)|жадный|скупец|прижимистый
"""

NOUNS = {"дом", "здание", "изба", "хата", "хижина", "землянка", "лачуга", "барак", "будка",
         "шалаш", "чум", "шатер", "юрта", "жилище", "семейство", "избушка", "жилье", "кров",
         "кибитка", "ночь", "тьма", "мрак", "день", "ключ", "родник", "источник",
         "отмычка", "кран", "вентиль", "скупец", "скряга", "жадина", "глаз", "око"}
# forms of lexemes that do not start like their lemma
LEMMAS = {"дни": {"день"}}
# words that are never nouns; буркала is unknown, глазища is a noun but not nominative
NOT_NOUNS = {"скаредный", "жадный", "прижимистый", "возводить", "сооружать", "строить",
             "скупой"}


def thesaurus():
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "th.dat")
        with open(path, "w", encoding="utf-8") as f:
            f.write(THESAURUS)
        lines = clues.read_thesaurus(path)
    revealer = clues.Revealer(LEMMAS)
    return clues.Thesaurus(lines, NOUNS, revealer, {"дом": 1, "изба": 2}, NOT_NOUNS), revealer


class RevealerTest(unittest.TestCase):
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
        ]
        for answer, text, expected in cases:
            with self.subTest(answer=answer, text=text):
                self.assertEqual(revealer.reveals(answer, text), expected)


class ThesaurusTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.th, cls.revealer = thesaurus()

    def test_forward_clue_drops_revealing_items_and_prefers_synonyms(self):
        # "избушка" shares "изб" with the answer, "дом" stays
        self.assertEqual(self.th.forward_clues("изба"), ["Дом, хата, хижина, лачуга"])
        # "загородный дом" names the answer; the similar-term line is not used
        self.assertEqual(self.th.forward_clues("дом"), [
            "Здание, изба, хата, хижина, землянка", "Барак, будка, шалаш, чум, шатер"])
        # only a similar-term line: it is used
        self.assertEqual(self.th.forward_clues("кран"), ["Ключ, вентиль"])

    def test_reverse_clue_leads_with_the_headwords(self):
        # дом and изба list хата in lines of one meaning: one clue, both headwords first;
        # the verb line of "строить" and the similar term of "жилье" are not used
        self.assertEqual(self.th.reverse_clues("хата"), ["Дом, изба, хижина, лачуга"])

    def test_reverse_clue_takes_the_closest_members(self):
        # чум stands in the lines of дом and юрта (one meaning): the two headwords,
        # then шатер, which is in both lines, then шалаш, its neighbour in the line of дом
        self.assertEqual(self.th.reverse_clues("чум"), ["Дом, юрта, шатер, шалаш"])

    def test_headword_of_another_part_of_speech_is_left_out(self):
        # under the adjective скупой: a line with two nouns besides the answer serves,
        # a line with one noun among adjectives does not
        self.assertEqual(self.th.reverse_clues("жадина"), ["Скряга, скупец"])
        self.assertEqual(self.th.reverse_clues("скряга"), ["Скупец, жадина"])
        self.assertEqual(self.th.reverse_clues("скупец"), ["Скряга, жадина"])

    def test_unknown_words_and_other_noun_forms_do_not_count_against_a_line(self):
        # буркала (unknown) and глазища (not nominative) do not make the line of глаз
        # a line of other words
        self.assertEqual(self.th.reverse_clues("око"), ["Глаз"])

    def test_similar_terms_only_without_synonym_lines(self):
        self.assertEqual(self.th.reverse_clues("кров"), ["Жилье, хата"])
        self.assertEqual(self.th.reverse_clues("вентиль"), ["Кран, ключ"])

    def test_separate_meanings_give_separate_lines(self):
        self.assertEqual(self.th.reverse_clues("родник"), ["Ключ, источник"])
        self.assertEqual(self.th.reverse_clues("отмычка"), ["Ключ"])

    def test_antonyms_both_ways(self):
        self.assertEqual(self.th.antonym_clue("день"), "Противоположность: ночь")
        self.assertEqual(self.th.antonym_clue("ночь"), "Противоположность: день")
        self.assertEqual(self.th.antonym_clue("мрак"), "")

    def test_no_clue_reveals_its_answer(self):
        for word in NOUNS:
            for text in (self.th.forward_clues(word) + self.th.reverse_clues(word)
                         + [self.th.antonym_clue(word)]):
                with self.subTest(word=word, text=text):
                    self.assertFalse(self.revealer.reveals(word, text))
                    self.assertLessEqual(len(text.split(", ")), clues.MAX_ITEMS)


if __name__ == "__main__":
    unittest.main()
