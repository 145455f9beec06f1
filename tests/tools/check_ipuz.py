#!/usr/bin/env python3
"""Checks an ipuz file against the grid file it was made from, reading both on its own.

    check_ipuz.py PUZZLE.ipuz GRID.cro

Every field an ipuz 2 crossword needs (version, kind, dimensions, puzzle, solution, clues) must be
present and well formed; the solution must be the grid's letters (as capitals) in its used
rectangle, the numbers those of the word starts read row by row, and the clues the grid file's
definitions for those numbers. Exit status 0 when all holds, 1 with the faults on stderr.
"""
import json
import sys


def fail(faults):
    for f in faults:
        print("ipuz: " + f, file=sys.stderr)
    sys.exit(1)


def expected_from_grid(cro):
    double = cro["type"] == "crossTwo"
    cells = {}
    for c in cro["cells"]:
        if c["kind"] > 0:
            text = c["letter"] + (c["letter2"] if double else "")
            cells[(c["x"], c["y"])] = text.upper()
    xs = [x for x, _ in cells]
    ys = [y for _, y in cells]
    left, top = min(xs), min(ys)
    width, height = max(xs) - left + 1, max(ys) - top + 1
    solution = [[cells.get((left + i, top + j), "#") for i in range(width)] for j in range(height)]
    numbers = [[0] * width for _ in range(height)]
    starts = {"Across": [], "Down": []}
    n = 0
    for j in range(height):
        for i in range(width):
            x, y = left + i, top + j
            if (x, y) not in cells:
                continue
            across = (x + 1, y) in cells and (x - 1, y) not in cells and (not double or x <= 29)
            down = (x, y + 1) in cells and (x, y - 1) not in cells
            if across or down:
                n += 1
                numbers[j][i] = n
                if across:
                    starts["Across"].append(n)
                if down:
                    starts["Down"].append(n)
    texts = {("G" if d["dir"] == "G" else "H", d["number"]): d["definition"] for d in cro["definitions"]}
    clues = {
        "Across": [[k, texts[("G", k)]] for k in starts["Across"]],
        "Down": [[k, texts[("H", k)]] for k in starts["Down"]],
    }
    return width, height, solution, numbers, clues


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        puz = json.load(f)
    with open(sys.argv[2], encoding="utf-8") as f:
        cro = json.load(f)
    faults = []

    for field in ("version", "kind", "dimensions", "puzzle", "solution", "clues"):
        if field not in puz:
            faults.append("no field " + field)
    if faults:
        fail(faults)
    if puz["version"] != "http://ipuz.org/v2":
        faults.append("version is %r" % puz["version"])
    kinds = puz["kind"]
    if not isinstance(kinds, list) or not any(
            isinstance(k, str) and k.startswith("http://ipuz.org/crossword") for k in kinds):
        faults.append("kind %r names no crossword" % (kinds,))
    dims = puz["dimensions"]
    if not (isinstance(dims, dict) and isinstance(dims.get("width"), int) and isinstance(dims.get("height"), int)
            and dims["width"] > 0 and dims["height"] > 0):
        fail(faults + ["dimensions %r are not two positive whole numbers" % (dims,)])
    w, h = dims["width"], dims["height"]
    block = puz.get("block", "#")
    empty = puz.get("empty", 0)

    def rows_ok(name, matrix, cell_ok):
        if not isinstance(matrix, list) or len(matrix) != h:
            faults.append("%s has %s rows, not %d" % (name, len(matrix) if isinstance(matrix, list) else "no", h))
            return False
        for j, row in enumerate(matrix):
            if not isinstance(row, list) or len(row) != w:
                faults.append("%s row %d is not %d cells long" % (name, j + 1, w))
                return False
            for i, cell in enumerate(row):
                if not cell_ok(cell):
                    faults.append("%s cell (%d, %d) = %r is not valid" % (name, i + 1, j + 1, cell))
                    return False
        return True

    def puzzle_cell(c):
        if isinstance(c, dict):
            c = c.get("cell", empty)
        return c == block or c == empty or c is None or (isinstance(c, int) and not isinstance(c, bool) and c > 0) \
            or (isinstance(c, str) and c.isdigit())

    def solution_cell(c):
        if isinstance(c, dict):
            c = c.get("value")
        return c is None or (isinstance(c, str) and len(c) > 0)

    clues = puz["clues"]
    if not isinstance(clues, dict) or not clues:
        faults.append("clues is not a non-empty object")
    else:
        for direction, items in clues.items():
            if direction.split(":")[0] not in ("Across", "Down", "Diagonal", "Zones", "Clues"):
                faults.append("clue direction %r is unknown" % direction)
            if not isinstance(items, list):
                faults.append("clues %s are not a list" % direction)
                continue
            for item in items:
                good = (isinstance(item, list) and len(item) == 2 and isinstance(item[1], str)) or \
                       (isinstance(item, dict) and "clue" in item) or isinstance(item, str)
                if not good:
                    faults.append("clue %r of %s is not valid" % (item, direction))
    if not (rows_ok("puzzle", puz["puzzle"], puzzle_cell) and rows_ok("solution", puz["solution"], solution_cell)):
        fail(faults)
    if faults:
        fail(faults)

    # The grid file's own reading.
    ew, eh, solution, numbers, expected_clues = expected_from_grid(cro)
    if (w, h) != (ew, eh):
        fail(["dimensions %dx%d, the grid uses %dx%d" % (w, h, ew, eh)])
    for j in range(h):
        for i in range(w):
            got = puz["solution"][j][i]
            got_block = puz["puzzle"][j][i] == block
            if solution[j][i] == "#":
                if not got_block or got != block:
                    faults.append("cell (%d, %d) should be a block" % (i + 1, j + 1))
                continue
            if got != solution[j][i]:
                faults.append("solution (%d, %d) is %r, the grid has %r" % (i + 1, j + 1, got, solution[j][i]))
            number = puz["puzzle"][j][i]
            if number == empty:
                number = 0
            if int(number) != numbers[j][i]:
                faults.append("number at (%d, %d) is %r, should be %d" % (i + 1, j + 1, number, numbers[j][i]))
    for direction in ("Across", "Down"):
        got = [list(c) for c in clues.get(direction, [])]
        if got != expected_clues[direction]:
            faults.append("clues %s are %r, the grid file has %r" % (direction, got, expected_clues[direction]))
    if faults:
        fail(faults)
    print("ipuz ok: %dx%d, %d across, %d down" % (w, h, len(clues["Across"]), len(clues["Down"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
