#!/usr/bin/env bash
# Writes PNG pictures of the desktop program into DIR as a user walks through it (fixed seed):
# a filled 15 x 15 crossword with its definitions, grid files, zoom, every grid type with its
# fill, scanword arrows, the menus and the small windows; prints every message the program
# gives; whole-screen pictures of several windows at once (a fill running, dialogs over the tool
# windows, a start from an empty folder). Runs under a virtual X server with a window manager;
# the repository's data/ is not written to.
set -euo pipefail
# With a second argument SCENE ("editing", "preview" or "scanword") only that group of pictures
# is taken.
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 DIR [SCENE]" >&2
  exit 2
fi
scene="${2:-}"
repo="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$1"
out="$(cd "$1" && pwd)"
build="$repo/build/screenshots"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAGADNIK_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target zagadnik zagadnik-cli -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cp -r "$repo/data/." "$home/"
cd "$home"
# The puzzles whose printed picture the preview shows (fixed seeds; a word whose dictionary line
# has no definition leaves its question cell or box empty): a scanword of 15 x 20 with its questions in their cells, a classic
# 15 x 15 with its answer key, both cyclocrosswords and a linear crossword with its boxes.
if [ -z "$scene" ] || [ "$scene" = "preview" ]; then
  cli="$build/src/cli/zagadnik-cli"
  mkdir -p preview-grids
  {
    "$cli" --seed 5 layout --height 20 --width 15 --seconds 20 -o preview-grids/scan-layout.cro &&
      "$cli" --seed 5 fill --grid preview-grids/scan-layout.cro --timeout 120 \
        -o preview-grids/scancross-15x20.cro
    rm -f preview-grids/scan-layout.cro
    "$cli" --seed 5 fill -o preview-grids/cross-15x15.cro
    "$cli" --seed 5 fill --type cicross6 --timeout 60 -o preview-grids/cicross6.cro
    "$cli" --seed 5 fill --type cicross4 --timeout 60 -o preview-grids/cicross4.cro
    "$cli" --seed 3 fill --type crossLineClass --timeout 60 -o preview-grids/crossLineClass.cro
  } >/dev/null || echo "a preview grid could not be filled" >&2
fi
# A window manager places and decorates the windows as on a user's desktop, so the whole-screen
# pictures show what covers what.
xvfb-run -a -s "-screen 0 1400x1000x24" bash -c '
  if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 &
    sleep 1
  else
    echo "openbox is not installed: windows are shown without a window manager" >&2
  fi
  if [ -n "$2" ]; then "$0" --screenshots "$1" --scene "$2"; else "$0" --screenshots "$1"; fi' \
  "$build/src/app/zagadnik" "$out" "$scene"
