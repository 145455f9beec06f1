#!/usr/bin/env python3
"""Build the picture base data/DB.dat + data/DB.pic: the country flags of iso-flags-svg, each
named by the country's Russian name in small letters, for the countries the geography section
of the dictionary holds, so a scanword whose answer is a country can show its flag.

Usage: make_flags.py SRC DATA
    SRC/usr/share/iso-flags-svg/country-4x3/    iso-flags-svg (public domain)
    SRC/usr/share/iso-codes/json/iso_3166-1.json, SRC/usr/share/locale/ru/LC_MESSAGES/iso_3166-1.mo
                                                 iso-codes (the Russian country names)
    DATA/wordswin.dct                            the dictionary (section 2, "География")
Writes DATA/DB.dat and DATA/DB.pic.

A flag stays an SVG when it is at most SVG_LIMIT bytes once comments, metadata and spare white
space are taken out and draws the same in every SVG reader (plain_svg); a bigger one (a coat of arms drawn in thousands of path points), or one with clipping or a viewBox of other
proportions than its size, is drawn
by rsvg-convert (librsvg2-bin) into a PNG of PNG_SIZE, which prints sharp in a question cell.

The index format and its check value are those of src/words/picture_base.cpp.
"""

import gettext
import json
import os
import re
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dct import yo_to_e  # noqa: E402

SVG_LIMIT = 6_000
PNG_SIZE = (160, 120)
MAX_NAME = 20
RECORD = 28
SECTION_GEO = "2"
# The one-word names of countries that the ISO list names in several words (or not at all in
# Russian); used only where the dictionary holds the word.
SHORT_NAMES = {
    "RU": "россия", "GB": "великобритания", "VA": "ватикан", "BN": "бруней", "TR": "турция",
    "SY": "сирия", "LA": "лаос",
}


def check_value(count):
    """The check record's size field for a base of `count` pictures."""
    return (count * 7919 + 0x5A47) % 2147483647


def index_bytes(names, sizes):
    out = bytearray()
    for name, size in zip(names, sizes):
        raw = name.encode("cp1251")
        assert 1 <= len(raw) <= MAX_NAME and size > 0
        stored = raw + b" "  # the stored name carries one more character, which readers drop
        out += bytes([len(stored)]) + stored.ljust(23, b"\0") + struct.pack("<i", size)
    out += bytes(24) + struct.pack("<i", check_value(len(names)))
    return bytes(out)


def geography_words(dct_path):
    words = set()
    with open(dct_path, encoding="cp1251") as f:
        for line in f:
            parts = line.rstrip("\r\n").split("\t")
            if len(parts) >= 3 and SECTION_GEO in parts[1]:
                words.add(parts[2].lower())
    return words


def minify_svg(text):
    text = re.sub(r"<\?xml[^>]*\?>", "", text)
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    text = re.sub(r"<metadata.*?</metadata>", "", text, flags=re.S)
    text = re.sub(r">\s+<", "><", text)
    text = re.sub(r"[ \t\r\n]+", " ", text)
    return text.strip()


def plain_svg(text):
    """Whether a small SVG draws the same in every SVG Tiny reader (Qt SVG among them): no
    clipping paths, masks, patterns or filters, and a viewBox, when there is one, of the same
    proportions as the width and height (else readers place it differently)."""
    if re.search(r"clip-?path|<mask|<pattern|<filter|mask=", text):
        return False
    root = re.search(r"<svg\b[^>]*>", text)
    if not root:
        return False
    tag = root.group(0)
    size = [re.search(rf'\b{k}="([0-9.]+)"', tag) for k in ("width", "height")]
    box = re.search(r'viewBox="([-0-9.e ]+)"', tag)
    if box and all(size):
        bw, bh = [float(v) for v in box.group(1).split()[2:4]]
        w, h = float(size[0].group(1)), float(size[1].group(1))
        return bw > 0 and bh > 0 and abs(bw / bh - w / h) < 0.01 * (w / h)
    return True


def as_png(svg_path):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "flag.png")
        subprocess.run(["rsvg-convert", "-w", str(PNG_SIZE[0]), "-h", str(PNG_SIZE[1]),
                        "-o", out, svg_path], check=True)
        with open(out, "rb") as f:
            return f.read()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    src, data = sys.argv[1], sys.argv[2]
    flags = os.path.join(src, "usr/share/iso-flags-svg/country-4x3")
    with open(os.path.join(src, "usr/share/iso-codes/json/iso_3166-1.json"), encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    with open(os.path.join(src, "usr/share/locale/ru/LC_MESSAGES/iso_3166-1.mo"), "rb") as f:
        russian = gettext.GNUTranslations(f)._catalog
    geo = geography_words(os.path.join(data, "wordswin.dct"))

    chosen = {}  # name -> (code, bytes)
    for c in sorted(countries, key=lambda c: c["alpha_2"]):
        path = os.path.join(flags, c["alpha_2"].lower() + ".svg")
        if not os.path.exists(path):
            continue
        # the common name first ("Россия" rather than "Российская Федерация")
        candidates = [russian.get(c[k]) for k in ("common_name", "name") if c.get(k)]
        candidates.append(SHORT_NAMES.get(c["alpha_2"]))
        for ru in candidates:
            if not ru:
                continue
            name = yo_to_e(ru.strip().lower())
            if name in geo and len(name) <= MAX_NAME and name not in chosen:
                with open(path, encoding="utf-8") as f:
                    svg = minify_svg(f.read()).encode("utf-8")
                picture = svg if len(svg) <= SVG_LIMIT and plain_svg(svg.decode("utf-8")) else as_png(path)
                chosen[name] = (c["alpha_2"], picture)
                break

    if len(chosen) < 150:
        sys.exit(f"make_flags: only {len(chosen)} countries matched the dictionary")
    names = sorted(chosen)
    pictures = [chosen[n][1] for n in names]
    with open(os.path.join(data, "DB.pic"), "wb") as f:
        f.write(b"".join(pictures))
    with open(os.path.join(data, "DB.dat"), "wb") as f:
        f.write(index_bytes(names, [len(p) for p in pictures]))
    n_png = sum(1 for p in pictures if p.startswith(b"\x89PNG"))
    print(f"flags: {len(names)} pictures ({len(names) - n_png} SVG, {n_png} PNG), "
          f"DB.pic {sum(map(len, pictures))} bytes")


if __name__ == "__main__":
    main()
