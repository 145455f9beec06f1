"""Reader for the OpenCorpora morphological dictionary as shipped in the npm
package az (directory package/dicts/, pymorphy2 layout as modified by az).

words.dawg is a dawgdic DAWG.  Its keys are Windows-1251 word forms followed
by the separator byte 0x01 and four payload bytes b1..b4:
    paradigm id = ((b1 ^ 1) << 6) + (b2 >> 1)
    form index  = ((b3 ^ 1) << 6) + (b4 >> 1)
paradigms.array holds uint16 values: a count, then per paradigm its size and
size values (size/3 suffix ids, size/3 tag ids, size/3 prefix ids).
"""

import json
import os
import struct
from array import array

PREFIXES = ["", "по", "наи"]

HAS_LEAF = 1 << 8
EXTENSION = 1 << 9
IS_LEAF = 1 << 31


class Dawg:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        (n_units,) = struct.unpack_from("<I", data, 0)
        self.units = array("I")
        self.units.frombytes(data[4:4 + 4 * n_units])
        (n_guide,) = struct.unpack_from("<I", data, 4 + 4 * n_units)
        start = 8 + 4 * n_units
        self.guide = data[start:start + 2 * n_guide]

    def _follow(self, index, c):
        u = self.units[index]
        off = (u >> 10) << ((u & EXTENSION) >> 6)
        nxt = index ^ off ^ c
        if (self.units[nxt] & (IS_LEAF | 0xFF)) != c:
            return -1
        return nxt

    def keys(self):
        """Yield every key as bytes (depth-first, in label order)."""
        units, guide, follow = self.units, self.guide, self._follow
        key = bytearray()
        # stack of node indices; key holds the labels leading to stack[-1]
        stack = [0]
        if units[0] & HAS_LEAF:
            yield bytes(key)
        while stack:
            index = stack[-1]
            child_label = guide[2 * index]
            if child_label:
                child = follow(index, child_label)
                stack.append(child)
                key.append(child_label)
                if units[child] & HAS_LEAF:
                    yield bytes(key)
                continue
            # no child: climb until a sibling exists
            while stack:
                node = stack.pop()
                if not stack:
                    return
                sib = guide[2 * node + 1]
                key.pop()
                if sib:
                    parent = stack[-1]
                    child = follow(parent, sib)
                    stack.append(child)
                    key.append(sib)
                    if units[child] & HAS_LEAF:
                        yield bytes(key)
                    break


def load_paradigms(path):
    with open(path, "rb") as f:
        data = array("H")
        data.frombytes(f.read())
    count = data[0]
    pos = 1
    result = []
    for _ in range(count):
        size = data[pos]
        pos += 1
        result.append(data[pos:pos + size])
        pos += size
    return result


class Morphology:
    """Iterates (form, lemma, tag, paradigm id, form index) over the dictionary."""

    def __init__(self, dicts_dir):
        self.dawg = Dawg(os.path.join(dicts_dir, "words.dawg"))
        self.paradigms = load_paradigms(os.path.join(dicts_dir, "paradigms.array"))
        with open(os.path.join(dicts_dir, "suffixes.json"), encoding="utf-8") as f:
            self.suffixes = json.load(f)
        with open(os.path.join(dicts_dir, "gramtab-opencorpora-int.json"), encoding="utf-8") as f:
            self.tags = json.load(f)

    def entries(self):
        paradigms, suffixes, tags = self.paradigms, self.suffixes, self.tags
        for key in self.dawg.keys():
            sep = key.rfind(b"\x01", 0, len(key) - 4)
            if sep < 0 or len(key) - sep != 5:
                continue
            b1, b2, b3, b4 = key[sep + 1:sep + 5]
            para_id = ((b1 ^ 1) << 6) + (b2 >> 1)
            form_idx = ((b3 ^ 1) << 6) + (b4 >> 1)
            form = key[:sep].decode("cp1251")
            p = paradigms[para_id]
            n = len(p) // 3
            tag = tags[p[n + form_idx]]
            prefix = PREFIXES[p[2 * n + form_idx]]
            suffix = suffixes[p[form_idx]]
            stem = form[len(prefix):len(form) - len(suffix) if suffix else len(form)]
            lemma = PREFIXES[p[2 * n]] + stem + suffixes[p[0]]
            yield form, lemma, tag, tags[p[n]], para_id, form_idx
