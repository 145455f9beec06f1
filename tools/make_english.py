#!/usr/bin/env python3
"""Build the English dictionary data/english.dct (WordNet nouns with glosses)
and the benchmark word list bench/data/english150k.dct.

Usage: make_english.py SRC DATA_OUT BENCH_OUT
SRC holds the unpacked packages wordnet-base, python3-pattern,
wamerican-large and wamerican-huge (see fetch-sources.sh).
"""

import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dct import EN_SMALL, clean_definition, write_dct, check_dct  # noqa: E402

ENC = "cp1252"
WORD = re.compile(r"^[a-z]{2,15}$")
RANK_LEVEL1 = 2000
RANK_LEVEL2 = 6000
LOCATION_LEXFILE = 15          # noun.location
SECTION_GEO = "2"


def read_index(path):
    """lemma -> (sense count, tagged sense count, synset offsets)"""
    index = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith(" "):
                continue
            parts = line.split()
            lemma, p_cnt = parts[0], int(parts[3])
            rest = parts[4 + p_cnt:]
            sense_cnt, tagsense_cnt = int(rest[0]), int(rest[1])
            index[lemma] = (sense_cnt, tagsense_cnt, rest[2:2 + sense_cnt])
    return index


def read_data(path):
    """offset -> (lexfile number, [words as written], gloss, instance): instance
    is set for a synset of one person, place or thing (an "@i" pointer to the
    class it is an instance of: Bush, Lincoln, Thames)"""
    data = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith(" "):
                continue
            head, _, gloss = line.partition("|")
            parts = head.split()
            w_cnt = int(parts[3], 16)
            words = [parts[4 + 2 * i] for i in range(w_cnt)]
            data[parts[0]] = (int(parts[1]), words, gloss.strip(), " @i " in head)
    return data


def first_definition(gloss):
    """The gloss without its quoted examples."""
    text = re.split(r';\s*"', gloss, maxsplit=1)[0]
    text = re.sub(r'\s*"[^"]*"\s*', " ", text)
    text = text.strip().strip(";").strip()
    return text


def mentions(text, word):
    return re.search(r"\b" + re.escape(word), text.replace("-", " "), re.IGNORECASE) is not None


def read_counts(pattern_en):
    counts = collections.Counter()
    with open(os.path.join(pattern_en, "en-spelling.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2 and not line.startswith(";") and parts[1].isdigit():
                counts[parts[0].lower()] += int(parts[1])
    return counts


def plural_forms(word, exceptions):
    forms = {word + "s", word + "es"}
    if word.endswith("y"):
        forms.add(word[:-1] + "ies")
    forms.update(exceptions.get(word, ()))
    return forms


def read_exceptions(path):
    exc = collections.defaultdict(set)
    with open(path, encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            for base in parts[1:]:
                exc[base].add(parts[0])
    return exc


def build_dictionary(src):
    wn = os.path.join(src, "usr/share/wordnet")
    index = read_index(os.path.join(wn, "index.noun"))
    data = read_data(os.path.join(wn, "data.noun"))
    exceptions = read_exceptions(os.path.join(wn, "noun.exc"))
    counts = read_counts(os.path.join(src, "usr/lib/python3/dist-packages/pattern/text/en"))

    common, places = {}, {}
    masked = 0
    for lemma, (sense_cnt, tagged, offsets) in index.items():
        if not WORD.match(lemma):
            continue
        senses = [data[o] for o in offsets]
        # how the word is written in each sense
        written = [next(w for w in words if w.lower() == lemma) for _, words, _, _ in senses]
        proper = all(w[:1].isupper() for w in written)
        acronym = all(w.isupper() and len(w) > 1 for w in written)
        if acronym:
            continue
        # a common noun is glossed by its common senses only: not by a person or
        # place of the same name (bush: not "George Walker Bush")
        glosses = [first_definition(g) for (_, _, g, instance), w in zip(senses, written)
                   if proper or not (instance or w[:1].isupper())]
        names = {lemma} | plural_forms(lemma, exceptions)
        definition = next((g for g in glosses if not any(mentions(g, n) for n in names)), None)
        if definition is None:
            masked += 1
        elif definition:
            definition = clean_definition(definition[:1].upper() + definition[1:], ENC)
        if proper:
            if senses[0][0] == LOCATION_LEXFILE:
                places[lemma] = (sense_cnt, tagged, definition)
            continue
        common[lemma] = (sense_cnt, tagged, definition)

    # the plain form is shared with the other parts of speech of the word in
    # proportion to their sense-tagged counts ("above" is rarely a noun)
    other = {}
    for pos in ("verb", "adj", "adv"):
        for lemma, (sense_cnt, tagged, _) in read_index(os.path.join(wn, "index." + pos)).items():
            if lemma in common:
                n, t = other.get(lemma, (0, 0))
                other[lemma] = (n + 1, t + tagged)
    freq = {}
    for w, (_, tagged, _) in common.items():
        n_other, t_other = other.get(w, (0, 0))
        if t_other + tagged > 0:
            share = tagged / (tagged + t_other)
        else:
            share = 1 / (1 + n_other)
        freq[w] = counts[w] * share + sum(counts[f] for f in plural_forms(w, exceptions) if f not in common)
    ranked = sorted((w for w in common if freq[w] > 0), key=lambda w: (-freq[w], w))
    levels = {}
    for i, w in enumerate(ranked):
        levels[w] = 1 if i < RANK_LEVEL1 else 2 if i < RANK_LEVEL2 else 3
    for w, (sense_cnt, tagged, _) in common.items():
        if w not in levels:
            # tagged senses: the word occurs in the sense-tagged corpus of WordNet
            levels[w] = 3 if tagged > 0 else 4 if sense_cnt > 1 else 5

    entries = [(levels[w], "", w, d) for w, (_, _, d) in common.items()]
    for w, (sense_cnt, tagged, d) in places.items():
        lvl = 2 if tagged > 0 else 3 if sense_cnt > 1 else 4
        entries.append((lvl, SECTION_GEO, w, d))
    entries.sort(key=lambda e: e[1] != "")
    return entries, common, levels, places, masked


def build_wordlist(src, extra):
    words = set(extra)
    for name in ("american-english-large", "american-english-huge"):
        path = os.path.join(src, "usr/share/dict", name)
        with open(path, encoding="utf-8") as f:
            listed = {w.strip() for w in f if WORD.match(w.strip())}
        if name.endswith("large"):
            words |= listed
        else:
            large_and_wordnet = len(words)
            huge = listed
    # from the huge list only words the part-of-speech lexicon of the
    # pattern library has also seen in running text
    lexicon = set()
    path = os.path.join(src, "usr/lib/python3/dist-packages/pattern/text/en/en-lexicon.txt")
    with open(path, encoding="utf-8") as f:
        for line in f:
            w = line.split(" ", 1)[0]
            if WORD.match(w):
                lexicon.add(w)
    words |= huge & lexicon
    return sorted(words), large_and_wordnet


def wordnet_lemmas(src):
    lemmas = set()
    for pos in ("noun", "verb", "adj", "adv"):
        with open(os.path.join(src, "usr/share/wordnet", "index." + pos), encoding="latin-1") as f:
            for line in f:
                w = line.split(" ", 1)[0]
                if not line.startswith(" ") and WORD.match(w):
                    lemmas.add(w)
    return lemmas


def main():
    src, data_out, bench_out = sys.argv[1:4]
    entries, common, levels, places, masked = build_dictionary(src)
    os.makedirs(data_out, exist_ok=True)
    path = os.path.join(data_out, "english.dct")
    write_dct(path, entries, EN_SMALL, ENC)
    n_lines = check_dct(path, EN_SMALL, ENC)

    words, base = build_wordlist(src, wordnet_lemmas(src))
    os.makedirs(bench_out, exist_ok=True)
    bench = os.path.join(bench_out, "english150k.dct")
    write_dct(bench, [(1, "", w, None) for w in words], EN_SMALL, ENC)
    check_dct(bench, EN_SMALL, ENC)

    by_len = collections.Counter(len(w) for w in common)
    by_level = collections.Counter(levels.values())
    defined = sum(1 for e in entries if e[3])
    print(f"english.dct lines: {n_lines}, common nouns: {len(common)}, "
          f"places (section 2): {len(places)}, with definition: {defined}, "
          f"glosses all naming the answer (no definition): {masked}")
    print("by level: " + ", ".join(f"{k}: {by_level[k]}" for k in sorted(by_level)))
    print("by length: " + ", ".join(f"{k}: {by_len[k]}" for k in sorted(by_len)))
    print(f"english150k.dct: {len(words)} words ({base} from wamerican-large and WordNet)")
    assert len(common) > 35000
    assert 130000 <= len(words) <= 170000


if __name__ == "__main__":
    main()
