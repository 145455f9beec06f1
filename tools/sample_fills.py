#!/usr/bin/env python3
"""Fill generated crosswords with the command-line program and list their answers and
clues, as an editor reads them.

Usage: sample_fills.py CLI HOME [--seeds 1-10] [--size N] [--attempts N]
                       [--defined-only] [--timeout 60] [--quiet]
Without --size and --attempts each seed runs the default job (`fill`: a classic
15 x 15, up to three generated patterns); `--attempts 1` tells how many generated
patterns fill at the first try.
CLI is the zagadnik-cli executable, HOME the folder with cross.cfg and the data.
Prints every answer with its clue (unless --quiet), then the number of grids filled,
of answers, and of answers with a clue.
"""

import argparse
import re
import subprocess
import sys

ROW = re.compile(r"^(\S+)\s+(\d+)\.\s?(.*)$")


def run(cli, home, seed, size, defined_only, timeout, attempts):
    """The default job (`fill`: a classic 15 x 15, three patterns tried) unless a
    size or a number of patterns is given."""
    args = [cli, "--home", home, "--seed", str(seed)]
    args += ["--defined-only"] if defined_only else []
    args.append("fill")
    if size or attempts:
        args += ["--type", "cross", "--height", str(size or 15), "--width", str(size or 15),
                 "--attempts", str(attempts or 3)]
    args += ["--timeout", str(timeout)]
    p = subprocess.run(args, capture_output=True, text=True)
    answers = []
    if p.returncode == 0:
        for line in p.stdout.splitlines():
            m = ROW.match(line)
            if m:
                answers.append((m.group(1), m.group(3).strip()))
    return p.returncode, answers


def seeds_of(text):
    a, _, b = text.partition("-")
    return range(int(a), int(b or a) + 1)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("cli")
    ap.add_argument("home")
    ap.add_argument("--seeds", default="1-10")
    ap.add_argument("--size", type=int, default=0)
    ap.add_argument("--defined-only", action="store_true")
    ap.add_argument("--timeout", type=int, default=60)
    ap.add_argument("--attempts", type=int, default=0)
    ap.add_argument("--quiet", action="store_true")
    o = ap.parse_args()
    grids = filled = total = defined = 0
    for seed in seeds_of(o.seeds):
        grids += 1
        rc, answers = run(o.cli, o.home, seed, o.size, o.defined_only, o.timeout, o.attempts)
        if rc != 0:
            print(f"seed {seed}: not filled (exit {rc})")
            continue
        filled += 1
        total += len(answers)
        defined += sum(1 for _, d in answers if d)
        if not o.quiet:
            print(f"--- seed {seed}")
            for w, d in answers:
                print(f"{w}\t{d}")
    share = 100.0 * defined / total if total else 0.0
    print(f"grids: {grids}, filled: {filled}, answers: {total}, with a clue: {defined} "
          f"({share:.1f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
