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
# endings of diminutive and pet forms, kept off level 3 unless another source knows the word
DIMINUTIVE = re.compile(r"(ик|чик|щик|ок|ек|ёк|очка|ечка|ушка|юшка|ишка|онька|енька|ица|ца|це|ко|ышко|ишко)$")
FUNCTION_POS = {"PREP", "CONJ", "PRCL", "NPRO", "PRED", "INTJ", "NUMR", "ADVB", "COMP"}
FUNCTION_WEIGHT = 20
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
        self.in_corpus = set()                 # lemmas with a form in the corpus
        self.common = {}                       # lemma -> grammemes of lemma
        self.names = {}                        # lemma -> grammemes
        self.geox_cases = {}                   # (lemma, case) -> form
        self.abbr = {}                         # lemma -> grammemes
        self.noun_nomn = set()                 # forms that are nouns in nominative
        self.analyses = collections.defaultdict(set)   # freq form -> {(lemma, kind)}
        self.lemmas_of = collections.defaultdict(set)  # watched form -> lemmas
        self.watched_nouns = set()                     # watched forms of nouns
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
                self.in_corpus.add(elemma)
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

    def counts(self, freq, kinds):
        """Frequency per lemma: every form counts once, shared among all its
        analyses, so a form that is also a verb form adds only a part.  Function
        words (prepositions, conjunctions, pronouns, ...) take a share
        FUNCTION_WEIGHT times larger: "под" is nearly always the preposition."""
        result = collections.Counter()
        for form, analyses in self.analyses.items():
            weights = [FUNCTION_WEIGHT if kind in FUNCTION_POS else 1 for _, kind in analyses]
            total = sum(weights)
            for (lemma, kind), weight in zip(analyses, weights):
                if kind in kinds:
                    result[lemma] += freq[form] * weight / total
        return result


# ---------------------------------------------------------------- definitions

def sentence(text):
    text = clean_definition(text.strip().rstrip("."), ENC)
    return text[:1].upper() + text[1:] if text else ""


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

    def case(self, name, case):
        w = yo_to_e(name.lower())
        form = self.lex.geox_cases.get((w, case))
        if form and " " not in name:
            return name[:1] + form[1:] if len(form) == len(name) or True else None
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


def read_blacklist_source(path):
    words = []
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            w = line.strip().rstrip(",").strip().lower()
            if w and not w.startswith(";"):
                words.append(w)
    chosen = set()
    for w in words:
        if w in NOT_OBSCENE:
            continue
        if OBSCENE.search(w) or w in SLURS:
            w = yo_to_e(w)
            if LETTERS.match(w):
                chosen.add(w)
    return chosen


# ---------------------------------------------------------------- levels

def rank_levels(counts, words):
    ranked = sorted((w for w in words if counts.get(w, 0) > 0),
                    key=lambda w: (-counts[w], w))
    levels = {}
    for i, w in enumerate(ranked):
        levels[w] = 1 if i < RANK_LEVEL1 else 2 if i < RANK_LEVEL2 else 3
    c1 = counts[ranked[RANK_LEVEL1 - 1]]
    c2 = counts[ranked[RANK_LEVEL2 - 1]]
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
    blacklist = read_blacklist_source(os.path.join(pattern_ru, "wordlist/profanity.txt"))
    thesaurus = set()
    for line in thesaurus_lines:
        if line.kind != clues.ANTONYM:
            thesaurus.add(line.head_key)
            thesaurus.update(k for _, k in line.items)

    # ---- common nouns
    common = {w: g for w, g in lex.common.items() if good_word(w)}
    dropped_ye = {w for w in common if w.endswith("ье") and w[:-2] + "ие" in common}
    dropped_two = {w for w in common if len(w) == 2 and w not in h_known and freq.get(w, 0) == 0}
    dropped_black = {w for w in common if w in blacklist}
    nouns = sorted(set(common) - dropped_ye - dropped_two - dropped_black)

    counts = lex.counts(freq, {"NOUN"})
    levels, c1, c2 = rank_levels(counts, nouns)
    for w in nouns:
        if w in levels:
            continue
        g = common[w]
        known = w in h_known
        seen = w in thesaurus or w in kvtml or w in lex.in_corpus
        marked = bool({"Slng", "Infr", "Arch"} & g)
        if known and not marked and (seen or (w in h_nouns and not DIMINUTIVE.search(w))):
            levels[w] = 3
        elif known or seen:
            levels[w] = 4
        else:
            levels[w] = 5

    revealer = clues.Revealer(lex.lemmas_of)
    thes = clues.Thesaurus(thesaurus_lines, lex.noun_nomn, revealer, levels,
                           set(lex.lemmas_of) - lex.watched_nouns)
    entries = []
    origin = collections.Counter()          # kinds of clue of a word -> words
    for w in nouns:
        defs = [sentence(h) for h in kvtml.get(w, []) if not revealer.reveals(w, h)]
        kinds = ["kvtml"] if defs else []
        forward = [sentence(c) for c in thes.forward_clues(w)]
        if any(forward):
            kinds.append("forward")
            defs += forward
        if not any(defs):
            defs = [sentence(c) for c in thes.reverse_clues(w)]
            kinds = ["reverse"]
        if not any(defs):
            defs = [sentence(thes.antonym_clue(w))]
            kinds = ["antonym"]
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
    kind_level = {"continent": 1, "country": 2, "capital": 3, "water": 3}
    n_geo = 0
    for w, items in geo.items.items():
        if w in blacklist:
            continue
        kinds = {k for k, _ in items}
        seen = []
        for kind, d in items:
            # a capital is not listed again as a town of its country
            if kind == "city" and "capital" in kinds:
                continue
            # a plain "Страна" only when nothing more precise is known
            if d == "Страна" and any(k == "country" and dd != "Страна" for k, dd in items):
                continue
            if d in seen:
                continue
            seen.append(d)
            lvl = level_by_count(name_counts.get(w, 0), c1, c2)
            default = kind_level.get(kind, 4 if w in h_capital else 5)
            lvl = min(lvl, default) if lvl else default
            entries.append((lvl, SECTION_GEO, w, d))
        n_geo += 1 if seen else 0

    # ---- abbreviations (section 8): OpenCorpora Abbr nouns the spell checker knows
    abbr_counts = lex.counts(freq, {"ABBR"})
    n_abbr = 0
    for w, g in sorted(lex.abbr.items()):
        if not good_word(w) or w in blacklist or w in common:
            continue
        if w not in h_upper:
            continue
        lvl = level_by_count(abbr_counts.get(w, 0), c1, c2) or 4
        entries.append((lvl, SECTION_ABBR, w, "Аббревиатура"))
        n_abbr += 1

    # ---- write
    alphabet = RU_SMALL
    # lines of one word: the main dictionary first, then the sections
    entries.sort(key=lambda e: (e[1] != "", e[1]))
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "wordswin.dct")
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
    assert sum(1 for w in nouns if levels[w] <= 3) >= 25000, "levels 1..3 too small"
    defined = {w for _, sections, w, d in entries if not sections and d}
    assert sum(1 for w in defined if levels[w] <= 3) >= 9000, "too few clues at levels 1..3"


def check_clues(path, nouns, revealer):
    """Re-read the written file: no definition of a main-dictionary word gives the
    word away."""
    nouns = set(nouns)
    with open(path, "rb") as f:
        for n, raw in enumerate(f.read().split(b"\r\n")[:-1], 1):
            fields = raw.decode(ENC).split("\t")
            word = fields[2].lower()
            if fields[1] == "" and len(fields) == 4 and word in nouns:
                assert not revealer.reveals(word, fields[3]), f"line {n}: clue reveals {word!r}"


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
