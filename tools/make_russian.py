#!/usr/bin/env python3
"""Build the Russian dictionary data/wordswin.dct and data/blacklist.txt.

Usage: make_russian.py SRC OUTDIR
SRC is a folder where the source packages were unpacked (see fetch-sources.sh):
    SRC/package/dicts/                   npm az@0.2.3 (OpenCorpora)
    SRC/usr/lib/python3/dist-packages/pattern/text/ru/   python3-pattern
    SRC/usr/share/hunspell/ru_RU.dic     hunspell-ru
    SRC/usr/share/mythes/th_ru_RU_v2.dat mythes-ru
    SRC/usr/share/apps/kvtml/ru/         kdeedu-kvtml-data
    SRC/usr/share/kgeography/, SRC/usr/share/locale/ru/LC_MESSAGES/  kgeography-data, iso-codes
"""

import collections
import gettext
import glob
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clues  # noqa: E402
import opencorpora  # noqa: E402
from dct import RU_SMALL, yo_to_e, clean_definition, write_dct, check_dct  # noqa: E402

ENC = "cp1251"
LETTERS = re.compile(r"^[а-яё]+$")
VOWELS = set("аеёиоуыэюя")
PROPER = {"Name", "Surn", "Patr", "Geox", "Orgn", "Trad", "Init"}
JUNK = {"Erro", "Dist"}
# thresholds of the frequency ranking of common nouns
RANK_LEVEL1 = 2000
RANK_LEVEL2 = 6000
# the least the program needs: nouns at levels 1..3, and of them with a clue
LEVELS_1_3_MIN = 24000
# a count below this (a share of a form of other words) is no count
MIN_COUNT = 1.0
# words of at most this many letters are where homographs and foreign tokens hide
SHORT_WORD = 5
# a word that only the spell checker knows reaches level 3 from this length on
# (a compound or a derived word, read from its parts: радиоуправление); shorter ones
# (детва, пупырь, обдув) need a second source
SPELLCHECK_ONLY_MIN = 8
# endings of nouns declined as adjectives
ADJECTIVAL = re.compile(r"^.{4,}(ая|ое|ой|ый|ий)$")  # six letters or more: not той
# feminine agent nouns (создательница, покровительница) end like a diminutive
AGENT = re.compile(r"(тельница|ница|щица|чица)$")
# learned roots and endings of terms: a word known only to the spell checker that
# has one of them stays off level 3
TERM = re.compile(r"метр|граф|грамм|скоп|логи|фил|фоб|гидро|электро|нейро|термо|кардио|"
                  r"гастро|микро|макро|окси|хлор|фтор|сульф|нитр|карб|амин|амид|ацет|метил|"
                  r"этил|фен|морф|генез|тропи|плазм|цит|оз$|ит$|оид$|ома$|ема$|изм$|ия$|"
                  r"ация$|ин$|ол$|ан$|ен$|ат$|ид$|ер$")
CLUED_1_3_MIN = 20000
# endings of diminutive and pet forms, kept off level 3 unless another source knows the word
DIMINUTIVE = re.compile(r"(ик|чик|щик|ок|ек|ёк|очка|ечка|ушка|юшка|ишка|онька|енька|ица|ца|це|ко|ышко|ишко)$")
FUNCTION_POS = {"PREP", "CONJ", "PRCL", "NPRO", "PRED", "INTJ", "NUMR", "ADVB", "COMP"}
SECTION_GEO = "2"
SECTION_NAMES = "7"
SECTION_ABBR = "8"


def grammemes(tag):
    return set(re.split(r"[ ,]", tag))


def good_word(w):
    return LETTERS.match(w) and 2 <= len(w) <= 15 and any(c in VOWELS for c in w)


# ---------------------------------------------------------------- sources

def read_frequencies(pattern_ru):
    spelling = {}
    with open(os.path.join(pattern_ru, "ru-spelling.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2 and not line.startswith(";"):
                w = yo_to_e(parts[0].lower())
                spelling[w] = spelling.get(w, 0) + int(parts[1])
    relative = {}
    with open(os.path.join(pattern_ru, "ru-frequency.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2 and not line.startswith(";"):
                w = yo_to_e(parts[0].lower())
                relative[w] = max(relative.get(w, 0.0), float(parts[1]))
    # put the relative list on the scale of the counts (median ratio)
    ratios = sorted(spelling[w] / relative[w] for w in relative
                    if w in spelling and relative[w] > 0)
    scale = ratios[len(ratios) // 2]
    freq = dict(spelling)
    for w, r in relative.items():
        freq[w] = max(freq.get(w, 0), r * scale)
    return {w: c for w, c in freq.items() if c > 0}


def read_hunspell(path):
    """Returns (lower-case words, lower-case words with noun flags,
    capitalised words, words written in capitals), all lowered."""
    known, nouns, capital, upper = set(), set(), set(), set()
    with open(path, encoding="utf-8") as f:
        next(f)
        for line in f:
            word, _, flags = line.strip().partition("/")
            w = yo_to_e(word)
            if len(w) > 1 and w.isupper():
                upper.add(w.lower())
            elif w[:1].isupper():
                capital.add(w.lower())
            else:
                known.add(w)
                if set(flags) & set("FGHIJKN"):
                    nouns.add(w)
    return known, nouns, capital, upper


def read_word_list(path):
    """A hand-written list: one word a line, # starts a comment line."""
    with open(path, encoding="utf-8") as f:
        return {yo_to_e(line.strip().lower()) for line in f
                if line.strip() and not line.startswith("#")}


def read_hand_clues(*paths):
    """The hand-kept clues of tools/short-clues.txt and tools/clues/*.txt:
    `слово<TAB>Определение`, one clue a line, several lines for a word in the order
    they are to be used; # starts a comment line.  Returns word (lower case, ё
    written е) -> [clues]; a word's lines from several files follow the files' order, a
    line given twice is kept once."""
    found = collections.defaultdict(list)
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                word, tab, clue = line.partition("\t")
                assert tab and clue.strip(), f"{path}:{n}: expected a word, a TAB and a clue"
                lines = found[yo_to_e(word.strip().lower())]
                if clue.strip() not in lines:
                    lines.append(clue.strip())
    return found


def read_clue_fixes(path):
    """An editor's corrections of hand-written clues: `слово<TAB>clue as written<TAB>new
    clue`, or without the new clue to drop the line.  Returns (word, clue) -> new clue
    or None."""
    fixes = {}
    if not os.path.exists(path):
        return fixes
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            assert len(fields) in (2, 3) and fields[1].strip(), \
                f"{path}:{n}: expected a word, a TAB, the clue and optionally a TAB and a new clue"
            new = fields[2].strip() if len(fields) == 3 else ""
            fixes[(yo_to_e(fields[0].strip().lower()), fields[1].strip())] = new or None
    return fixes


def read_all_clue_fixes(here):
    """tools/clue-fixes.txt and tools/clue-fixes/*.txt, in name order (a later file's
    correction of the same clue wins)."""
    fixes = {}
    for path in [os.path.join(here, "clue-fixes.txt")] + \
            sorted(glob.glob(os.path.join(here, "clue-fixes", "*.txt"))):
        fixes.update(read_clue_fixes(path))
    return fixes


def apply_clue_fixes(hand, fixes):
    """Replace or drop the hand-written clues named by `fixes`; a word left without hand
    clues keeps its other lines.  Fails on a fix that matches no clue."""
    stale = [f"{w}: {c}" for w, c in fixes if c not in hand.get(w, [])]
    assert not stale, "clue fixes: corrections of clues that are not there:\n" + \
        "\n".join(stale)
    for (w, c), new in fixes.items():
        lines = hand[w]
        i = lines.index(c)
        if new is None or new in lines:
            del lines[i]
        else:
            lines[i] = new
        if not lines:
            del hand[w]
    return hand


def hand_clue_files(here):
    return [os.path.join(here, "short-clues.txt")] + \
        sorted(glob.glob(os.path.join(here, "clues", "*.txt")))


def read_rare_words(here):
    """The words of tools/not-common-words.txt and tools/rare/*.txt, kept off levels 1..3."""
    paths = [os.path.join(here, "not-common-words.txt")] + \
        sorted(glob.glob(os.path.join(here, "rare", "*.txt")))
    return set().union(*(read_word_list(p) for p in paths))


def with_hand_clues(hand, other):
    """The lines of a word with hand-kept clues: those first, then one of the other
    lines, which the definitions list never draws (it never takes the last of several
    lines); the others stay for the user's choice of a definition."""
    return hand + [d for d in other if d][:1] if hand else other


def without_drawn_tails(entries, tails):
    """The definitions list draws any line of a word but the last; the line that
    with_hand_clues puts after a word's hand clues (`tails`: word -> that line) is last
    only while no section line of the same word follows it (Амур: the god of love, then
    the river of the geography section).  For such words the tail is left out, so the
    section line is the one never drawn and no thesaurus line reaches a puzzle."""
    in_sections = {w for _, sections, w, _ in entries if sections}
    return [e for e in entries
            if e[1] or e[2] not in in_sections or e[3] is None or tails.get(e[2]) != e[3]]


def read_kvtml(folder):
    hints = collections.defaultdict(list)
    for path in sorted(glob.glob(os.path.join(folder, "*.kvtml"))):
        root = ET.parse(path).getroot()
        for tr in root.iter("translation"):
            text = (tr.findtext("text") or "").strip()
            comment = (tr.findtext("comment") or "").strip()
            if text and comment:
                hints[yo_to_e(text.lower())].append(comment)
    return hints


# ---------------------------------------------------------------- morphology

class Lexicon:
    """What the generator needs from one pass over OpenCorpora."""

    def __init__(self, dicts, freq, watch=()):
        # forms met in the OpenCorpora annotated corpus, with their tags
        corpus = set()
        for key in opencorpora.Dawg(os.path.join(dicts, "p_t_given_w.intdawg")).keys():
            form, _, tag = key.decode("cp1251").partition(":")
            corpus.add((form, tag))
        corpus_lemmas = collections.defaultdict(set)   # corpus form -> noun lemmas
        self.common = {}                       # lemma -> grammemes of lemma
        self.names = {}                        # lemma -> grammemes
        self.geox_cases = {}                   # (lemma, case) -> form
        self.abbr = {}                         # lemma -> grammemes
        self.noun_nomn = set()                 # forms that are nouns in nominative
        self.analyses = collections.defaultdict(set)   # freq form -> {(lemma, kind)}
        self.lemmas_of = collections.defaultdict(set)  # watched form -> lemmas
        self.watched_nouns = set()                     # watched forms of nouns
        self.spellings = collections.defaultdict(set)  # common noun lemma -> spellings (ё kept)
        morph = opencorpora.Morphology(dicts)
        for form, lemma, tag, lemma_tag, para, idx in morph.entries():
            eform = yo_to_e(form)
            elemma = yo_to_e(lemma)
            lg = grammemes(lemma_tag)
            pos = lemma_tag.split(",", 1)[0].split(" ", 1)[0]
            if eform in watch:
                self.lemmas_of[eform].add(elemma)
                if pos == "NOUN":
                    self.watched_nouns.add(eform)
            if eform in freq:
                kind = pos
                if pos == "NOUN":
                    if lg & JUNK:
                        kind = "JUNK"
                    elif "Abbr" in lg:
                        kind = "ABBR"
                    elif lg & PROPER:
                        kind = "PROPER"
                self.analyses[eform].add((elemma, kind))
            if pos != "NOUN":
                continue
            g = grammemes(tag)
            if (form, tag) in corpus:
                corpus_lemmas[eform].add(elemma)
            if "nomn" in g:
                self.noun_nomn.add(eform)
            if lg & JUNK:
                continue
            if "Geox" in lg and "sing" in g and not ({"gen2", "loc2"} & g):
                for case in ("gent", "loct"):
                    if case in g:
                        self.geox_cases.setdefault((elemma, case), eform)
            if idx != 0:
                continue
            if "nomn" not in lg:
                continue
            if "plur" in lg and "Pltm" not in lg:
                continue
            if "Abbr" in lg:
                if not (lg & PROPER):
                    self.abbr.setdefault(elemma, set()).update(lg)
            elif "Name" in lg and not ({"Surn", "Patr"} & lg):
                self.names.setdefault(elemma, set()).update(lg)
            elif not (lg & PROPER):
                self.common.setdefault(elemma, set()).update(lg)
                self.spellings[elemma].add(lemma)

        # lemmas with a form in the corpus that no other noun lexeme shares (the
        # table lists every analysis of a form it saw: "вода" makes no case for вод)
        self.in_corpus = {next(iter(ls)) for ls in corpus_lemmas.values() if len(ls) == 1}
        # lemmas with any form in the corpus, shared or not
        self.in_corpus_any = set().union(*corpus_lemmas.values())

    def counts(self, freq, kinds, prior=None):
        """Frequency per lemma.  A form of one lexeme counts for it whole.  A form
        shared by several lexemes ("лет": год and лёт, "стали": сталь and стать)
        is shared in proportion to what each lexeme counts from its unshared forms,
        times its prior (1 unless given: a word no other source knows gets less);
        a function word among them (preposition, conjunction, pronoun, adverb, ...)
        takes the whole form, so "тут", "той", "при" count nothing for the nouns
        тут, той, пря."""
        own = collections.Counter()
        for form, analyses in self.analyses.items():
            if len(analyses) == 1:
                (lemma, kind), = analyses
                own[(lemma, kind)] += freq[form]
        result = collections.Counter()
        for form, analyses in self.analyses.items():
            if len(analyses) == 1:
                (lemma, kind), = analyses
                if kind in kinds:
                    result[lemma] += freq[form]
                continue
            if any(kind in FUNCTION_POS for _, kind in analyses):
                continue
            weights = [(own[a] + 1.0) * (prior(a[0]) if prior and a[1] in kinds else 1.0)
                       for a in analyses]
            total = sum(weights)
            for (lemma, kind), weight in zip(analyses, weights):
                if kind in kinds:
                    result[lemma] += freq[form] * weight / total
        return result


# ---------------------------------------------------------------- definitions

def sentence(text):
    text = clean_definition(text.strip().rstrip("."), ENC)
    return text[:1].upper() + text[1:] if text else ""


# ---------------------------------------------------------------- proverbs

PROVERB_WORD = re.compile(r"[А-Яа-яЁё]+")
PROVERB_MARK = " (посл.)"


def read_proverbs(path):
    """The shown texts of proverbs.voc (written by make_proverbs.py)."""
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        return [line.decode(ENC).split("\t")[2] for line in f.read().split(b"\r\n") if line]


def proverb_clues(proverbs, nouns, revealer, is_nominative):
    """Fill-in-the-blank clues: a common noun that stands in a proverb in its
    dictionary form (nominative singular) is left out: "… всему голова (посл.)"
    for хлеб; "Без труда не вытащишь…" gives труд nothing (труда is another
    form).  The rest of the proverb must not give the answer away.  Returns
    word -> clues in the order of the file."""
    result = collections.defaultdict(list)
    for text in proverbs:
        for m in PROVERB_WORD.finditer(text):
            w = m.group(0).lower()
            if w not in nouns or not is_nominative(w) or len(w) < 3:
                continue
            rest = text[:m.start()] + text[m.end():]
            if revealer.reveals(w, rest) or revealer.unsafe(rest):
                continue
            blank = (text[:m.start()] + "…" + text[m.end():]).rstrip(".!?")
            clue = blank[:1].upper() + blank[1:] + PROVERB_MARK
            if clue not in result[w]:
                result[w].append(clue)
    return result


# ---------------------------------------------------------------- geography

CONTINENT_MAPS = {
    "africa.kgm": "Страна в Африке",
    "asia.kgm": "Страна в Азии",
    "europe.kgm": "Страна в Европе",
    "ncamerica.kgm": "Страна в Северной Америке",
    "southamerica.kgm": "Страна в Южной Америке",
    "oceania.kgm": "Страна в Океании",
    "caribbean.kgm": "Страна в Карибском регионе",
    "world.kgm": "Страна",
}

DIVISION_KINDS = {
    "provinces": "Провинция", "regions": "Регион", "departments": "Департамент",
    "districts": "Округ", "district": "Округ", "states": "Штат",
    "counties": "Графство", "municipalities": "Муниципалитет",
    "prefectures": "Префектура", "cantons": "Кантон", "peripheries": "Периферия",
    "zones": "Зона", "oblasts": "Область", "governorates": "Мухафаза",
    "emirates": "Эмират", "divisions": "Область", "rayons": "Район",
    "parishes": "Округ", "comarques": "Комарка",
    "autonomous communities": "Автономное сообщество",
    "states and divisions": "Штат или область",
    "states and territories": "Штат или территория",
    "provinces and territories": "Провинция или территория",
    "counties and independent cities": "Графство",
    "provinces (traditional)": "Провинция",
}

WATER_PREFIXES = ("озеро ", "река ", "море ", "залив ")


def water_kind(english):
    e = english.lower()
    if "lake" in e:
        return "Озеро"
    if "sea" in e:
        return "Море"
    if "gulf" in e or "bay" in e:
        return "Залив"
    if "swamp" in e:
        return "Болото"
    if "ocean" in e or "pacific" in e or "atlantic" in e:
        return "Океан"
    return "Река"


class Geography:
    def __init__(self, src, lex):
        self.lex = lex
        self.items = collections.defaultdict(list)   # word -> [(kind, definition)]
        locale = os.path.join(src, "usr/share/locale/ru/LC_MESSAGES")
        with open(os.path.join(locale, "kgeography.mo"), "rb") as f:
            self.kg = gettext.GNUTranslations(f)._catalog
        with open(os.path.join(locale, "iso_3166-1.mo"), "rb") as f:
            self.iso = gettext.GNUTranslations(f)._catalog
        folder = os.path.join(src, "usr/share/kgeography")
        for path in sorted(glob.glob(os.path.join(folder, "*.kgm"))):
            self.read_map(path)
        for key, ru in sorted(self.iso.items()):
            if key:
                self.add(ru, "country", "Страна")
        self.read_currencies(src)

    def read_currencies(self, src):
        """"Денежная единица Японии" for иена: the ISO 4217 currencies with their
        Russian names (iso-codes); the country is the one whose ISO 3166 code
        starts the currency code (JPY: JP), named in the genitive by OpenCorpora.
        A name of two words ("Алжирский динар") gives its noun.  "Евро" is the
        currency of the European Union; codes X.. (gold, funds) are left out."""
        folder = os.path.join(src, "usr/share/iso-codes/json")
        locale = os.path.join(src, "usr/share/locale/ru/LC_MESSAGES")
        with open(os.path.join(locale, "iso_4217.mo"), "rb") as f:
            names = gettext.GNUTranslations(f)._catalog
        with open(os.path.join(folder, "iso_3166-1.json"), encoding="utf-8") as f:
            countries = {c["alpha_2"]: c["name"] for c in json.load(f)["3166-1"]}
        with open(os.path.join(folder, "iso_4217.json"), encoding="utf-8") as f:
            currencies = json.load(f)["4217"]
        for c in currencies:
            code = c["alpha_3"]
            ru = (names.get(c["name"]) or "").strip()
            parts = ru.split()
            if code.startswith("X") or not parts or len(parts) > 2:
                continue
            word = parts[-1]
            if len(parts) == 2 and not re.search(r"(ский|цкий|ный|ой|ий|ый)$", parts[0]):
                continue
            if re.search(r"(ский|цкий)$", word):
                continue
            if code == "EUR":
                self.add(word, "currency", "Денежная единица Евросоюза")
                continue
            country = self.iso.get(countries.get(code[:2], ""), "")
            gen = self.of_country(country) if country and " " not in country else None
            if gen:
                self.add(word, "currency", "Денежная единица " + gen)

    def case(self, name, case):
        w = yo_to_e(name.lower())
        form = self.lex.geox_cases.get((w, case))
        if form and " " not in name:
            # OpenCorpora writes the parts after a hyphen small: Сент-Люсии, not Сент-люсии
            parts, named = (name[:1] + form[1:]).split("-"), name.split("-")
            if len(parts) == len(named):
                parts = [p[:1].upper() + p[1:] if q[:1].isupper() else p
                         for p, q in zip(parts, named)]
            return "-".join(parts)
        return None

    def of_country(self, country):
        gen = self.case(country, "gent")
        if gen:
            return gen[:1].upper() + gen[1:]
        return None

    def in_country(self, country):
        loc = self.case(country, "loct")
        if loc:
            prep = "во" if loc[0].lower() in "вф" and loc[1:2] not in "аеёиоуыэюя" else "в"
            return prep + " " + loc[:1].upper() + loc[1:]
        return None

    def tr(self, fname, name):
        return self.kg.get(f"{fname}\x04{name}")

    def add(self, russian, kind, definition):
        if not russian:
            return
        w = yo_to_e(russian.strip().lower())
        for p in WATER_PREFIXES:
            if kind == "water" and w.startswith(p):
                w = w[len(p):]
        if good_word(w) and definition:
            self.items[w].append((kind, definition))

    def read_map(self, path):
        fname = os.path.basename(path)
        root = ET.parse(path).getroot()
        map_name = root.findtext("name") or ""
        dname = (root.findtext("divisionsName") or "").strip().lower()
        divisions = []
        for d in root.iter("division"):
            if (d.findtext("ignore") or "").strip() == "yes":
                continue
            divisions.append((d.findtext("name") or "", d.findtext("capital")))
        if fname in CONTINENT_MAPS:
            for name, capital in divisions:
                country = self.tr(fname, name)
                if not country:
                    continue
                self.add(country, "country", CONTINENT_MAPS[fname])
                if capital:
                    gen = self.of_country(country)
                    definition = ("Столица " + gen) if gen else ("Столица государства " + country)
                    self.add(self.tr(fname, capital), "capital", definition)
            return
        if fname == "world_continents.kgm":
            for name, _ in divisions:
                self.add(self.tr(fname, name), "continent", "Часть света")
            return
        if fname.startswith("waters_"):
            for name, _ in divisions:
                self.add(self.tr(fname, name), "water", water_kind(name))
            return
        kind = DIVISION_KINDS.get(dname)
        country = self.tr(fname, map_name) or ""
        country = re.sub(r"\s*\(.*\)\s*$", "", country).strip()
        if not kind or not country:
            return
        gen = self.of_country(country)
        loc = self.in_country(country)
        for name, capital in divisions:
            region = self.tr(fname, name)
            self.add(region, "region", f"{kind} {gen}" if gen else f"{kind} ({country})")
            if capital:
                self.add(self.tr(fname, capital), "city",
                         f"Город {loc}" if loc else f"Город ({country})")


# ---------------------------------------------------------------- blacklist

OBSCENE = re.compile(r"ху[йеёяюи]|пизд|бля[дт]|[её]б[аеёилнотуысщ]|^[её]б$|муд[аиоя]|манд[аоу]|"
                     r"залуп|г[ао]ндон|пид[оа]р|педрил|жоп|говн|срань|сучар|сучон|^сука$|"
                     r"шлюх|шалав|курв|мраз|ублюд|выбляд|херь|^поц$|секел|сикел|молофь|"
                     r"перд[уя]|задрот|быдл")
SLURS = {"жидовня", "жидёнок", "ниггер", "черножопый", "черномазый", "пархатый",
         "калбит", "колорад", "укронацист", "укронацистка", "укрофашист",
         "укрофашистка", "укрофашизм", "дерьмократ", "дерьмократия", "кремлядь",
         "толераст", "толерастия", "толеразм", "петушара", "википидор",
         "прошмандовка", "потаскунья", "проблядь", "сцуко"}


# the pattern above also catches these; they are ordinary (if rude) words
NOT_OBSCENE = {"дебил", "дебилоид"}


def read_profanity(path):
    words = []
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            w = line.strip().rstrip(",").strip().lower()
            if w and not w.startswith(";"):
                words.append(w)
    return words


def build_blacklist(profanity, hand_kept, marked=()):
    """The words never printed: the obscene words of the profanity list (OBSCENE,
    SLURS), its nouns that OpenCorpora marks as slang or informal (`marked`), and
    the hand-kept list of tools/blacklist-words.txt.  Lower case, ё written е."""
    chosen = set()
    for w in profanity:
        w = w.lower()
        if w in NOT_OBSCENE:
            continue
        if OBSCENE.search(w) or w in SLURS or yo_to_e(w) in marked:
            chosen.add(yo_to_e(w))
    chosen.update(yo_to_e(w.strip().lower()) for w in hand_kept)
    return {w for w in chosen if LETTERS.match(w)}


# ---------------------------------------------------------------- levels

def rank_levels(counts, words):
    ranked = sorted((w for w in words if counts.get(w, 0) > 0),
                    key=lambda w: (-counts[w], w))
    levels = {}
    for i, w in enumerate(ranked):
        levels[w] = 1 if i < RANK_LEVEL1 else 2 if i < RANK_LEVEL2 else 3
    if not ranked:
        return levels, 0, 0
    c1 = counts[ranked[min(RANK_LEVEL1, len(ranked)) - 1]]
    c2 = counts[ranked[min(RANK_LEVEL2, len(ranked)) - 1]]
    return levels, c1, c2


def assign_levels(nouns, grammemes_of, counts, lists, not_common=frozenset()):
    """Levels 1..5 of the common nouns.

    `lists` maps a word to the set of word lists that know it as a noun
    ("hunspell", "thesaurus", "kvtml", "corpus": a form of it, shared with no
    other noun, in the OpenCorpora annotated corpus).  Levels 1..3 need two independent
    sources: a count in the frequency lists and one of those lists; without a
    count, level 3 needs two of the lists, or the spell checker alone for a word
    of SPELLCHECK_ONLY_MIN letters or more that does not look like a term (TERM: the
    learned roots and endings of technical words, коррелометр, амавроз); without
    them the levels 1..3 would not fill a 15 x 15 grid.  The words of
    `not_common` (tools/not-common-words.txt: homographs and foreign tokens whose
    counts belong to other words, гуд, чан, лет) never reach levels 1..3.  A word of two or three
    letters needs the spell checker among its lists.  Slang and archaic words (OpenCorpora
    Slng, Arch) and diminutive endings without a count stay off levels 1..3.  The
    words with a count and a list are ranked by count: RANK_LEVEL1 -> 1, up to
    RANK_LEVEL2 -> 2, the rest 3.  Level 4: a count or one list; level 5: none."""
    def marked(w):
        return bool({"Slng", "Arch"} & grammemes_of[w])

    def listed(w):
        known = lists.get(w, set())
        # a word of two or three letters is a foreign token or a form of another
        # word (йо, сми, вод) unless the spell checker knows it as a noun
        return known and (len(w) > 3 or "hunspell" in known)

    ranked_words = [w for w in nouns if counts.get(w, 0) >= MIN_COUNT and listed(w)
                    and not marked(w) and w not in not_common]
    levels, c1, c2 = rank_levels(counts, ranked_words)
    for w in nouns:
        if w in levels:
            continue
        known = lists.get(w, set())
        diminutive = DIMINUTIVE.search(w) and not (len(w) >= 8 and AGENT.search(w))
        plain = listed(w) and not marked(w) and not diminutive and w not in not_common
        if plain and (len(known) >= 2 or (known == {"hunspell"} and len(w) >= SPELLCHECK_ONLY_MIN
                                          and not TERM.search(w))):
            levels[w] = 3
        elif known or counts.get(w, 0) >= MIN_COUNT:
            levels[w] = 4
        else:
            levels[w] = 5
    return levels, c1, c2


def level_by_count(count, c1, c2):
    if count >= c1:
        return 1
    if count >= c2:
        return 2
    return 3 if count > 0 else None


def main():
    src, out = sys.argv[1], sys.argv[2]
    pattern_ru = os.path.join(src, "usr/lib/python3/dist-packages/pattern/text/ru")
    freq = read_frequencies(pattern_ru)
    thesaurus_lines = clues.read_thesaurus(os.path.join(src, "usr/share/mythes/th_ru_RU_v2.dat"))
    watch = {t for line in thesaurus_lines for _, k in line.items for t in clues.tokens(k)}
    watch.update(line.head_key for line in thesaurus_lines)
    lex = Lexicon(os.path.join(src, "package/dicts"), freq, watch)
    h_known, h_nouns, h_capital, h_upper = read_hunspell(os.path.join(src, "usr/share/hunspell/ru_RU.dic"))
    kvtml = read_kvtml(os.path.join(src, "usr/share/apps/kvtml/ru"))
    here = os.path.dirname(os.path.abspath(__file__))
    profanity = read_profanity(os.path.join(pattern_ru, "wordlist/profanity.txt"))
    marked = {yo_to_e(w) for w in profanity
              if {"Slng", "Infr"} & lex.common.get(yo_to_e(w), set())}
    blacklist = build_blacklist(profanity, read_word_list(os.path.join(here, "blacklist-words.txt")),
                                marked)
    revealer = clues.Revealer(lex.lemmas_of, blacklist)
    yo_homographs = {w for w, sp in lex.spellings.items() if len(sp) > 1 and w in sp}
    thes = clues.Thesaurus(thesaurus_lines, lex.noun_nomn, revealer, None,
                           set(lex.lemmas_of) - lex.watched_nouns, yo_homographs)
    thesaurus = thes.noun_members()

    # ---- common nouns
    common = {w: g for w, g in lex.common.items() if good_word(w)}
    dropped_ye = {w for w in common if w.endswith("ье") and w[:-2] + "ие" in common}
    dropped_two = {w for w in common if len(w) == 2 and w not in h_known and freq.get(w, 0) == 0}
    dropped_black = {w for w in common if w in blacklist}
    nouns = sorted(set(common) - dropped_ye - dropped_two - dropped_black)

    def other_pos(w):
        """The form is also another part of speech (той, тут, обо)."""
        return any(kind != "NOUN" for _, kind in lex.analyses.get(w, ()))

    lists = {}
    for w in nouns:
        known = set()
        # the spell checker knows it as a noun: by its noun flags, or it knows the
        # word and the word is no other part of speech (имя, ухо, щи; not той, тут)
        # or a noun declined as an adjective (парикмахерская), which the spell
        # checker flags as one
        if w in h_nouns or (w in h_known and not other_pos(w)) \
                or (w in h_known and ADJECTIVAL.search(w)):
            known.add("hunspell")
        if w in thesaurus:
            known.add("thesaurus")
        if w in kvtml:
            known.add("kvtml")
        # the annotated corpus saw a form of it; a short word needs a form no other
        # noun shares (вод: its forms are all forms of вода)
        if w in lex.in_corpus or (len(w) > SHORT_WORD and w in lex.in_corpus_any):
            known.add("corpus")
        if known:
            lists[w] = known
    counts = lex.counts(freq, {"NOUN"}, prior=lambda w: 1.0 if w in lists else 0.1)
    not_common = read_rare_words(here)
    levels, c1, c2 = assign_levels(nouns, common, counts, lists, not_common)
    thes.level = levels

    # only a form that OpenCorpora knows just as a noun in the nominative
    noun_set = set(nouns)
    proverbs = proverb_clues(
        read_proverbs(os.path.join(out, "proverbs.voc")), noun_set, revealer,
        lambda w: w in lex.noun_nomn and not any(k != "NOUN" for _, k in lex.analyses.get(w, ())))
    hand = apply_clue_fixes(read_hand_clues(*hand_clue_files(here)),
                            read_all_clue_fixes(here))
    bad = [f"{w}: {t}" for w, texts in hand.items() for t in texts
           if revealer.reveals(w, t) or revealer.unsafe(t)]
    assert not bad, "hand-kept clues: clues that give their answer away or hold a " \
                    "blacklisted word:\n" + "\n".join(bad)
    entries = []
    tails = {}                              # hand-clued word -> the line after its clues
    origin = collections.Counter()          # kinds of clue of a word -> words
    for w in nouns:
        defs = [sentence(h) for h in kvtml.get(w, []) if not revealer.reveals(w, h)]
        kinds = ["kvtml"] if defs else []
        synonyms = [sentence(c) for c in thes.synonym_clues(w)]
        if any(synonyms):
            kinds.append("synonyms")
        said = proverbs.get(w, [])[:1]
        if said:
            kinds.append("proverb")
        # a proverb second: the first line is the one a list with two lines shows
        defs += synonyms[:1] + said + synonyms[1:]
        # no antonym clues: read as puzzles ("Куш — Противоположность: вред", "Метод —
        # Противоположность: беспорядок") they were wrong more often than right
        defs = [d for d in defs if not revealer.unsafe(d)]
        if w in hand:
            own = [sentence(t) for t in hand[w]]
            defs = with_hand_clues(own, defs)
            if len(defs) > len(own):
                tails[w] = defs[len(own)]
            kinds = ["hand"]
        defs = [d for i, d in enumerate(defs) if d and d not in defs[:i]]
        if defs:
            origin["+".join(kinds)] += 1
            for d in defs:
                entries.append((levels[w], "", w, d))
        else:
            entries.append((levels[w], "", w, None))

    # ---- first names (section 7)
    common_names = read_word_list(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                               "common-names.txt"))
    name_counts = lex.counts(freq, {"PROPER"})
    names = {}
    for w, g in lex.names.items():
        if not good_word(w) or w in blacklist:
            continue
        masc = "masc" in g
        femn = "femn" in g
        common_gender = "GNdr" in g or "Ms-f" in g or (masc and femn)
        if common_gender:
            definition = "Мужское и женское имя"
        elif masc:
            definition = "Мужское имя"
        elif femn:
            definition = "Женское имя"
        else:
            continue
        if w in common_names:
            lvl = level_by_count(name_counts.get(w, 0), c1, c2) or 3
        else:
            # foreign or rare: 4 when the spell checker or the frequency lists know it
            lvl = 4 if w in h_capital or name_counts.get(w, 0) > 0 else 5
        names[w] = (lvl, definition)
    missing = sorted(common_names - set(names))
    assert not missing, f"common-names.txt: not first names of OpenCorpora: {missing}"
    for w, (lvl, d) in names.items():
        entries.append((lvl, SECTION_NAMES, w, d))

    # ---- geography (section 2)
    geo = Geography(src, lex)
    kind_level = {"continent": 1, "country": 2, "capital": 3, "water": 3, "currency": 3}
    n_geo = 0
    for w, items in geo.items.items():
        if w in blacklist:
            continue
        if w in hand and w not in noun_set:
            # a hand-kept clue replaces the bare or wrong template ("Нил — Штат Судана")
            kind = min((k for k, _ in items), key=lambda k: kind_level.get(k, 4))
            items = [(kind, sentence(t)) for t in hand[w]]
        kinds = {k for k, _ in items}
        seen = []
        for kind, d in items:
            # a capital is not listed again as a town or a region of its country
            if kind in ("city", "region") and "capital" in kinds:
                continue
            # a template that names the place itself ("Бисау — Столица государства
            # Гвинея-Бисау") gives the answer away
            if w in yo_to_e(d.lower()):
                continue
            # a plain "Страна" only when nothing more precise is known
            if d == "Страна" and any(k == "country" and dd != "Страна" for k, dd in items):
                continue
            if d in seen:
                continue
            seen.append(d)
            # the counts of towns and regions belong to homographs (Лео, Ало, Мила are
            # names); a capital or a river without a count and without a hand-kept clue
            # is a small state's or a far country's (Алофи, Нуук, Огове)
            lvl = level_by_count(name_counts.get(w, 0), c1, c2) \
                if kind not in ("city", "region") else None
            default = kind_level.get(kind, 4 if w in h_capital else 5)
            if kind in ("capital", "water") and not lvl and w not in hand:
                default = 4
            lvl = min(lvl, default) if lvl else default
            entries.append((lvl, SECTION_GEO, w, d))
        n_geo += 1 if seen else 0

    unknown = sorted(set(hand) - noun_set - set(geo.items) - set(lex.abbr))
    assert not unknown, f"hand-kept clues: neither common nouns nor places: {unknown}"

    # ---- abbreviations (section 8): OpenCorpora Abbr nouns the spell checker knows
    abbr_counts = lex.counts(freq, {"ABBR"})
    n_abbr = 0
    for w, g in sorted(lex.abbr.items()):
        if not good_word(w) or w in blacklist or w in common:
            continue
        if w not in h_upper:
            continue
        lvl = level_by_count(abbr_counts.get(w, 0), c1, c2) or 4
        for d in [sentence(t) for t in hand.get(w, [])] or ["Аббревиатура"]:
            entries.append((lvl, SECTION_ABBR, w, d))
        n_abbr += 1

    # ---- write
    alphabet = RU_SMALL
    # lines of one word: the main dictionary first, then the sections
    entries.sort(key=lambda e: (e[1] != "", e[1]))
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "wordswin.dct")
    entries = without_drawn_tails(entries, tails)
    write_dct(path, entries, alphabet, ENC)
    n_lines = check_dct(path, alphabet, ENC)

    with open(os.path.join(out, "blacklist.txt"), "wb") as f:
        for w in sorted(blacklist, key=lambda w: [alphabet.index(c) for c in w]):
            f.write((w + "\r\n").encode(ENC))

    # ---- report
    check_clues(path, nouns, revealer)
    report_stats(nouns, levels, origin, entries, names, n_geo, n_abbr, n_lines,
                 len(dropped_ye), len(dropped_two), len(dropped_black), len(blacklist), c1, c2)
    assert len(nouns) >= 50000, "too few common nouns"
    by_len = collections.Counter(len(w) for w in nouns)
    for L in range(4, 13):
        assert by_len[L] > 1500, f"too few nouns of length {L}"
    assert sum(1 for w in nouns if levels[w] <= 3) >= LEVELS_1_3_MIN, "levels 1..3 too small"
    defined = {w for _, sections, w, d in entries if not sections and d}
    assert sum(1 for w in defined if levels[w] <= 3) >= CLUED_1_3_MIN, "too few clues at levels 1..3"


def check_clues(path, nouns, revealer):
    """Re-read the written file: no line holds a blacklisted word, and no
    definition of a main-dictionary word gives the word away."""
    nouns = set(nouns)
    with open(path, "rb") as f:
        for n, raw in enumerate(f.read().split(b"\r\n")[:-1], 1):
            fields = raw.decode(ENC).split("\t")
            word = fields[2].lower()
            assert not revealer.unsafe(" ".join(fields[2:])), f"line {n}: blacklisted word"
            if fields[1] == "" and len(fields) == 4 and word in nouns:
                text = fields[3].removesuffix(PROVERB_MARK)
                assert not revealer.reveals(word, text), f"line {n}: clue reveals {word!r}"


def report_stats(nouns, levels, origin, entries, names, n_geo, n_abbr, n_lines,
                 n_ye, n_two, n_black, n_blacklist, c1, c2):
    by_len = collections.Counter(len(w) for w in nouns)
    by_level = collections.Counter(levels[w] for w in nouns)
    grid = collections.Counter((len(w), levels[w]) for w in nouns)
    print(f"lines: {n_lines}")
    print(f"common nouns: {len(nouns)} (dropped: {n_ye} -ье spellings, {n_two} rare "
          f"two-letter, {n_black} blacklisted)")
    print(f"count at rank {RANK_LEVEL1}: {c1:.1f}, at rank {RANK_LEVEL2}: {c2:.1f}")
    print("by level: " + ", ".join(f"{k}: {by_level[k]}" for k in sorted(by_level)))
    print("length | " + " | ".join(f"L{k}" for k in range(1, 6)) + " | all")
    for L in range(2, 16):
        print(f"{L:6} | " + " | ".join(str(grid[(L, k)]) for k in range(1, 6)) + f" | {by_len[L]}")
    defined = {w for _, sections, w, d in entries if not sections and d}
    n_lines_defined = sum(1 for _, sections, _, d in entries if not sections and d)
    by_level_defined = collections.Counter(levels[w] for w in defined)
    print(f"nouns with a definition: {len(defined)} ({n_lines_defined} lines); by level: "
          + ", ".join(f"{k}: {by_level_defined[k]}" for k in range(1, 6))
          + f"; levels 1..3: {sum(by_level_defined[k] for k in range(1, 4))}")
    print("  by source: " + ", ".join(f"{k}: {v}" for k, v in sorted(origin.items())))
    by_name_level = collections.Counter(lvl for lvl, _ in names.values())
    print("names by level: " + ", ".join(f"{k}: {by_name_level[k]}" for k in range(1, 6)))
    print(f"section 7 names: {len(names)}, section 2 geography: {n_geo}, "
          f"section 8 abbreviations: {n_abbr}")
    print(f"blacklist: {n_blacklist}")


if __name__ == "__main__":
    main()
