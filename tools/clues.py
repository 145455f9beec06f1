"""Clue texts for Russian nouns from the mythes-ru thesaurus.

The thesaurus lists, under a headword, lines of synonyms ("(синоним)"), of similar
terms ("(сходный термин)") and of antonyms ("(антоним)").  Three kinds of clue come
from it:

- synonyms: clue lines of one or two synonyms each, from the short lines that
  hold the word (its own, and those of other headwords that list it), after the
  copies of neighbouring groups and one-way loose senses are left out (see
  `Thesaurus.synonym_clues`);
- antonym: "Противоположность: день" for ночь, used only when nothing else is there.

A clue never reveals its answer: no word of a clue contains the answer, starts with
the same five letters (fewer for short answers), shares a root with it (a piece of
the answer's length less one, four to six letters), or is a form of the answer's
lexeme; and no word of a clue is blacklisted (see `Revealer`).
"""

import collections
import re

from dct import yo_to_e

SYNONYM = "(синоним)"
SIMILAR = "(сходный термин)"
ANTONYM = "(антоним)"
KINDS = (SYNONYM, SIMILAR, ANTONYM)
MAX_LINES = 3            # clue lines per word
MAX_ANTONYMS = 1
MAX_GROUP = 8            # items of a line that still reads as synonyms, not a list of kinds
TIGHT_GROUP = 5          # a line this short is read as a list of synonyms
ITEMS_PER_LINE = 2       # synonyms of one clue line
SIMILAR_SHARE = 0.6      # lines sharing this share of their items copy one group
TOKEN = re.compile(r"[а-яё]+")
SUFFIX = re.compile(r"(ние|ость|ство|ствие|тель|ция|ник|щик|чик|ист|изм|ка|ок|ец)$")


def key(text):
    return yo_to_e(text.strip().lower())


class Line:
    """One thesaurus line: its headword, its kind and its items (display text,
    key) in the order of the file."""
    __slots__ = ("head", "head_key", "kind", "items")

    def __init__(self, head, kind, items):
        self.head = head.strip()
        self.head_key = key(head)
        self.kind = kind
        seen, self.items = set(), []
        for s in items:
            s = s.strip()
            k = key(s)
            if s and k not in seen:
                seen.add(k)
                self.items.append((s, k))

    def members(self):
        """Keys of the headword and the items."""
        return {self.head_key} | {k for _, k in self.items}


def read_thesaurus(path):
    """All synonym, similar-term and antonym lines of a mythes .dat file."""
    result = []
    with open(path, encoding="utf-8-sig") as f:
        next(f)                                   # the encoding line
        lines = iter(f)
        for line in lines:
            head, _, n = line.rstrip("\n").rpartition("|")
            if not n.isdigit():
                continue
            for _ in range(int(n)):
                parts = next(lines).rstrip("\n").split("|")
                if parts[0] in KINDS:
                    result.append(Line(head, parts[0], parts[1:]))
    return result


def tokens(text):
    return TOKEN.findall(key(text))


class Revealer:
    """Tells whether a text gives its answer away, or holds a word that is never
    printed.  lemmas_of maps a word form (lower case, ё as е) to the lemmas it is
    a form of; blacklist holds lemmas (lower case, ё as е)."""

    def __init__(self, lemmas_of, blacklist=()):
        self.lemmas_of = lemmas_of
        self.blacklist = set(blacklist)

    @staticmethod
    def prefix_length(answer):
        """Letters a clue word may not share with the start of the answer: five,
        fewer for short answers (изба/избушка, дверь/дверца)."""
        return max(3, min(5, len(answer) - 1))

    @staticmethod
    def root_length(answer):
        """Letters a clue word may not share anywhere with the answer (набег/забег,
        рвота/блевота): the answer's length less one, at least four, at most six."""
        return max(4, min(6, len(answer) - 1))

    def word_reveals(self, answer, token):
        n = self.prefix_length(answer)
        if (answer in token or (len(token) >= n and token[:n] == answer[:n])
                or answer in self.lemmas_of.get(token, ())):
            return True
        r = self.root_length(answer)
        if len(answer) <= r:
            return False
        for i in range(len(answer) - r + 1):
            piece = answer[i:i + r]
            if piece not in token:
                continue
            # a common ending is not a root (образование / формирование)
            if i == len(answer) - r and token.endswith(piece) and SUFFIX.search(piece):
                continue
            return True
        return False

    def reveals(self, answer, text):
        return any(self.word_reveals(answer, t) for t in tokens(text))

    def unsafe(self, text):
        """A word of the text, or the lemma of one, is blacklisted."""
        return any(t in self.blacklist or self.blacklist & set(self.lemmas_of.get(t, ()))
                   for t in tokens(text))


def capitalised(text):
    return text[:1].upper() + text[1:]


class Thesaurus:
    """The lines of the thesaurus indexed for the three kinds of clue.

    noun_nomn: word forms that are nouns in the nominative; a single-word item
    is a clue item only when it is one.  not_nouns: forms the morphology knows only
as other parts of speech.  Only lines of nouns (`nounish`) serve
    synonym (from other headwords) and antonym clues."""

    def __init__(self, lines, noun_nomn, revealer, level=None, not_nouns=None,
                 yo_homographs=()):
        self.noun_nomn = noun_nomn
        self.yo_homographs = set(yo_homographs)   # е-spellings of two nouns (ведро, вёдро)
        self.not_nouns = not_nouns         # forms that are never nouns (None: all but noun_nomn)
        self.revealer = revealer
        self.level = level or {}
        self.forward = collections.defaultdict(list)    # head -> synonym lines, then similar
        self.antonyms = collections.defaultdict(list)   # word -> [(display, key)]
        self.noun_lines = []                            # lines that can clue their members
        self.member_of = collections.defaultdict(list)  # item key -> indexes of noun_lines
        self.foreign = self._find_foreign(lines)
        for line in lines:
            if line.kind == ANTONYM:
                continue
            self.forward[line.head_key].append(line)
        for head in self.forward:
            self.forward[head].sort(key=lambda l: l.kind != SYNONYM)
        # the items of each headword's own short synonym lines
        self.own_items = collections.defaultdict(set)
        for head, head_lines in self.forward.items():
            for line in head_lines:
                if line.kind == SYNONYM and id(line) not in self.foreign \
                        and len(line.items) <= MAX_GROUP:
                    self.own_items[head].update(k for _, k in line.items)
        for line in lines:
            if not self.nounish(line):
                continue
            if line.kind == ANTONYM:
                for disp, k in line.items:
                    if " " in k or "-" in k or k not in noun_nomn:
                        continue
                    self.add_antonym(line.head_key, disp, k)
                    self.add_antonym(k, line.head, line.head_key)
                continue
            index = len(self.noun_lines)
            self.noun_lines.append(line)
            for _, k in line.items:
                if k != line.head_key:
                    self.member_of[k].append(index)

    def add_antonym(self, word, disp, k):
        if k != word and k not in (a for _, a in self.antonyms[word]):
            self.antonyms[word].append((disp, k))

    def nounish(self, line):
        """A line of nouns: it has no fewer nouns in the nominative than words that
        are never nouns (words the morphology does not know and other forms of
        nouns count for neither).  Under a headword that is not a noun (скупой:
        скупец, скряга, жадина) two nouns are needed, and the headword itself never
        stands in a clue."""
        single = [k for _, k in line.items if " " not in k and "-" not in k]
        nouns = sum(k in self.noun_nomn for k in single)
        others = sum(k not in self.noun_nomn if self.not_nouns is None else k in self.not_nouns
                     for k in single)
        if not nouns or nouns < others:
            return False
        return line.head_key in self.noun_nomn or (line.kind != ANTONYM and nouns >= 2)

    def clue_item(self, answer, disp, k):
        """Whether an item may stand in a clue of answer; returns (ok, is a noun)."""
        if self.revealer.reveals(answer, k):
            return False, False
        if " " in k or "-" in k:
            return True, False
        return k in self.noun_nomn, k in self.noun_nomn

    # ---------------------------------------------------------------- groups

    def _find_foreign(self, lines):
        """The thesaurus copies a group of words under every member's headword, and
        also under the headwords of neighbouring groups (the line of дом, изба,
        хата ... stands under палатка too).  A line is foreign to its headword when
        other headwords hold the same group (SIMILAR_SHARE of its items) and none
        of those copies lists the headword: палатка is not one of the дом group."""
        syn = [l for l in lines if l.kind != ANTONYM]
        by_member = collections.defaultdict(list)
        for i, line in enumerate(syn):
            for _, k in line.items:
                by_member[k].append(i)
        foreign = set()
        for i, line in enumerate(syn):
            items = {k for _, k in line.items}
            if len(items) < 2:
                continue
            counts = collections.Counter()
            for k in items:
                counts.update(j for j in by_member[k] if j != i)
            copies = [syn[j] for j, n in counts.items()
                      if syn[j].head_key != line.head_key
                      and n + (syn[j].head_key in items) >= SIMILAR_SHARE * len(items)]
            if copies and not any(line.head_key in c.members() for c in copies):
                foreign.add(id(line))
        return foreign

    def mutual(self, a, b):
        return b in self.own_items.get(a, ()) and a in self.own_items.get(b, ())

    def noun_members(self):
        """Keys that stand in a line of nouns, as headword or item."""
        result = set()
        for line in self.noun_lines:
            result |= line.members()
        return result

    def synonym_clues(self, word):
        """Clue lines of one or two synonyms each, at most MAX_LINES, the best
        first.  The synonyms come from the short lines (at most MAX_GROUP items)
        that hold the word: its own lines, unless foreign to it, and the lines of
        other headwords that list it (their headword too, unless the line is
        foreign to that headword).  A synonym found in more lines comes first;
        then common words (levels 1..3), single words before phrases, the order
        of the thesaurus.  Items that give the answer away or hold a blacklisted
        word are left out; a clue line needs a noun."""
        def usable(line):
            if len(line.items) > MAX_GROUP:
                return False
            # a line of the ё-spelling of a word that also exists without ё (вёдро
            # beside ведро) is another word's
            if word in self.yo_homographs:
                shown = line.head if line.head_key == word else \
                    next((d for d, k in line.items if k == word), "")
                if "ё" in shown.lower():
                    return False
            return True

        own = [l for l in self.forward.get(word, []) if id(l) not in self.foreign and usable(l)]
        other = [self.noun_lines[i] for i in self.member_of.get(word, ())]
        other = [l for l in other if l.head_key != word and usable(l)]
        sources = [l for l in own + other if l.kind == SYNONYM]
        if not sources:
            sources = [l for l in own + other if l.kind == SIMILAR]
        score, disp_of, order, tight = collections.Counter(), {}, {}, set()
        for line in sources:
            cands = [(d, k) for d, k in line.items if k != word]
            if line.head_key != word and id(line) not in self.foreign \
                    and line.head_key in self.noun_nomn:
                cands.insert(0, (line.head, line.head_key))
            for d, k in cands:
                if 2 <= len(line.items) <= TIGHT_GROUP:
                    tight.add(k)
                score[k] += 1
                disp_of.setdefault(k, d)
                order.setdefault(k, len(order))
        ranked = sorted(score, key=lambda k: (-score[k], self.level.get(k, 9) > 3,
                                              " " in k or "-" in k, order[k]))
        # a synonym the thesaurus gives once, one way, in a long line is often
        # another meaning (архиепископ: привидение); it must stand with the word in
        # two lines, or in one of two to TIGHT_GROUP items (a line of one item is as
        # often a loose sense: пошлина: извинение), or each of the two
        # must list the other under its own headword
        ranked = [k for k in ranked
                  if score[k] >= 2 or k in tight or self.mutual(word, k)]
        kept = []
        for k in ranked:
            ok, noun = self.clue_item(word, disp_of[k], k)
            if ok and not self.revealer.unsafe(k):
                kept.append((disp_of[k], noun))
        clues = []
        while kept and len(clues) < MAX_LINES:
            group, kept = kept[:ITEMS_PER_LINE], kept[ITEMS_PER_LINE:]
            # a phrase only beside a noun
            if not any(noun for _, noun in group):
                continue
            clues.append(capitalised(", ".join(d for d, _ in group)))
        return clues

    # ---------------------------------------------------------------- antonyms

    def antonym_clue(self, word):
        kept = [disp for disp, k in self.antonyms.get(word, ())
                if not self.revealer.reveals(word, k) and not self.revealer.unsafe(k)]
        kept = kept[:MAX_ANTONYMS]
        return "Противоположность: " + ", ".join(kept) if kept else ""
