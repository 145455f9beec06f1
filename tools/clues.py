"""Clue texts for Russian nouns from the mythes-ru thesaurus.

The thesaurus lists, under a headword, lines of synonyms ("(синоним)"), of similar
terms ("(сходный термин)") and of antonyms ("(антоним)").  Three kinds of clue come
from it:

- forward: a headword is clued by the items of its own lines;
- reverse: a word that stands in the line of headword X is clued by X and the
  line's other items that are closest to it (изба in the line of дом gives
  "Дом, хата, хижина");
- antonym: "Противоположность: день" for ночь, used only when nothing else is there.

A clue never reveals its answer: no word of a clue contains the answer, starts with
the same five letters (fewer for short answers), or is a form of the answer's lexeme
(see `Revealer`).
"""

import collections
import re

from dct import yo_to_e

SYNONYM = "(синоним)"
SIMILAR = "(сходный термин)"
ANTONYM = "(антоним)"
KINDS = (SYNONYM, SIMILAR, ANTONYM)
MAX_ITEMS = 5            # items of a forward clue
MAX_REVERSE_ITEMS = 4    # items of a reverse clue: the headword and three more
MAX_LINES = 3            # clue lines per word
MAX_ANTONYMS = 1
TOKEN = re.compile(r"[а-яё]+")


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
    """Tells whether a text gives its answer away.  lemmas_of maps a word form
    (lower case, ё as е) to the lemmas it is a form of."""

    def __init__(self, lemmas_of):
        self.lemmas_of = lemmas_of

    @staticmethod
    def prefix_length(answer):
        """Letters a clue word may not share with the start of the answer: five,
        fewer for short answers (изба/избушка, дверь/дверца)."""
        return max(3, min(5, len(answer) - 1))

    def word_reveals(self, answer, token):
        n = self.prefix_length(answer)
        return (answer in token or (len(token) >= n and token[:n] == answer[:n])
                or answer in self.lemmas_of.get(token, ()))

    def reveals(self, answer, text):
        return any(self.word_reveals(answer, t) for t in tokens(text))


def capitalised(text):
    return text[:1].upper() + text[1:]


class Thesaurus:
    """The lines of the thesaurus indexed for the three kinds of clue.

    noun_nomn: word forms that are nouns in the nominative; a single-word item
    is a clue item only when it is one.  not_nouns: forms the morphology knows only
as other parts of speech.  Only lines of nouns (`nounish`) serve
    reverse and antonym clues."""

    def __init__(self, lines, noun_nomn, revealer, level=None, not_nouns=None):
        self.noun_nomn = noun_nomn
        self.not_nouns = not_nouns         # forms that are never nouns (None: all but noun_nomn)
        self.revealer = revealer
        self.level = level or {}
        self.forward = collections.defaultdict(list)    # head -> synonym lines, then similar
        self.antonyms = collections.defaultdict(list)   # word -> [(display, key)]
        self.noun_lines = []                            # lines usable for reverse clues
        self.member_of = collections.defaultdict(list)  # item key -> indexes of noun_lines
        for line in lines:
            if line.kind == ANTONYM:
                continue
            self.forward[line.head_key].append(line)
        for head in self.forward:
            self.forward[head].sort(key=lambda l: l.kind != SYNONYM)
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
        # how often two words stand in one line (the headword counts as a member)
        self.together = collections.defaultdict(collections.Counter)
        for line in self.noun_lines:
            members = line.members()
            for m in members:
                if m in self.member_of:
                    self.together[m].update(members)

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

    # ---------------------------------------------------------------- forward

    def forward_clues(self, word):
        """The headword's own lines: synonym lines (up to three), else one
        similar-term line; a line counts when a single-word noun is left."""
        lines = self.forward.get(word, [])
        syn = [l for l in lines if l.kind == SYNONYM]
        clues = self._forward(word, syn, MAX_LINES)
        if not clues:
            clues = self._forward(word, [l for l in lines if l.kind == SIMILAR], 1)
        return clues

    def _forward(self, word, lines, limit):
        clues = []
        for line in lines:
            kept, has_noun = [], False
            for disp, k in line.items:
                ok, noun = self.clue_item(word, disp, k)
                if ok:
                    kept.append(disp)
                    has_noun = has_noun or noun
            if not has_noun:
                continue
            text = capitalised(", ".join(kept[:MAX_ITEMS]))
            if text not in clues:
                clues.append(text)
            if len(clues) >= limit:
                break
        return clues

    # ---------------------------------------------------------------- reverse

    def reverse_clues(self, word):
        """Clues from the lines of other headwords that list the word.  Lines
        that share most of their members are one meaning and give one clue;
        similar-term lines are used only when no synonym line lists the word."""
        sources = [self.noun_lines[i] for i in self.member_of.get(word, ())]
        sources = [l for l in sources if l.head_key != word]
        syn = [l for l in sources if l.kind == SYNONYM]
        sources = syn or [l for l in sources if l.kind == SIMILAR]
        sources.sort(key=lambda l: self.level.get(l.head_key, 9))   # stable: file order next
        clusters = []                       # [lines, member set]
        for line in sources:
            members = line.members() - {word}
            for cluster in clusters:
                common = len(members & cluster[1])
                if common * 2 >= min(len(members), len(cluster[1])):
                    cluster[0].append(line)
                    cluster[1] |= members
                    break
            else:
                clusters.append([[line], set(members)])
        clues, taken = [], []
        for lines, _ in clusters:
            text = self._reverse_text(word, lines)
            items = set(tokens(text))
            # a line that repeats half of an earlier one adds no meaning
            if not text or any(2 * len(items & t) >= min(len(items), len(t)) for t in taken):
                continue
            clues.append(text)
            taken.append(items)
            if len(clues) >= MAX_LINES:
                break
        return clues

    def _reverse_text(self, word, lines):
        together = self.together.get(word, {})
        heads, candidates = [], {}
        for line in lines:
            if line.head_key in self.noun_nomn:
                heads.append((line.head, line.head_key))
            position = next(i for i, (_, k) in enumerate(line.items) if k == word)
            for i, (disp, k) in enumerate(line.items):
                if k == word:
                    continue
                n, distance, d = candidates.get(k, (0, 99, disp))
                candidates[k] = (n + 1, min(distance, abs(i - position)), d)
        kept, seen, has_noun = [], set(), False

        def take(disp, k):
            nonlocal has_noun
            if k in seen or len(kept) >= MAX_REVERSE_ITEMS:
                return
            seen.add(k)
            ok, noun = self.clue_item(word, disp, k)
            if ok:
                kept.append(disp)
                has_noun = has_noun or noun

        for disp, k in heads[:2]:
            take(disp, k)
        ranked = sorted(candidates.items(), key=lambda c: (
            -c[1][0],                                   # in more lines of this meaning
            -together.get(c[0], 0),                     # with the word in more lines overall
            " " in c[0] or "-" in c[0],                 # single words first
            self.level.get(c[0], 9) > 3,                # common words first
            c[1][1]))                                   # nearest to the word in its line
        for k, (_, _, disp) in ranked:
            take(disp, k)
        if not has_noun:
            return ""
        return capitalised(", ".join(kept))

    # ---------------------------------------------------------------- antonyms

    def antonym_clue(self, word):
        kept = [disp for disp, k in self.antonyms.get(word, ())
                if not self.revealer.reveals(word, k)][:MAX_ANTONYMS]
        return "Противоположность: " + ", ".join(kept) if kept else ""
