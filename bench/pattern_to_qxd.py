#!/usr/bin/env python3
"""A text pattern ('.' a letter cell, '#' a block) as a batch problem for the Qxw filler: one line
per entry (every run of two or more cells across or down), naming its cells by number."""
import sys

rows = [line.rstrip("\r\n") for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
height, width = len(rows), max(len(r) for r in rows)


def letter(x, y):
    return 0 <= y < height and 0 <= x < len(rows[y]) and rows[y][x] == "."


ids = {}
for y in range(height):
    for x in range(width):
        if letter(x, y):
            ids[(x, y)] = len(ids)
for dx, dy in ((1, 0), (0, 1)):
    for y in range(height):
        for x in range(width):
            if letter(x, y) and not letter(x - dx, y - dy) and letter(x + dx, y + dy):
                cells = []
                while letter(x + dx * len(cells), y + dy * len(cells)):
                    cells.append(ids[(x + dx * len(cells), y + dy * len(cells))])
                print(" ".join("%03d" % c for c in cells))
