#!/usr/bin/env bash
# Runs the program. Without a display, or with --cli ARGS, runs the command-line tool (its
# default job when no ARGS are given). The program's home directory is a copy of data/ in the
# user's data folder, made on the first run; the repository's data/ is never written to.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/setup-deps.sh"

build="$repo/build/release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAGADNIK_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

home="${XDG_DATA_HOME:-$HOME/.local/share}/zagadnik"
if [ ! -d "$home" ]; then
  mkdir -p "$home"
  cp -r "$repo/data/." "$home/"
fi
# A home made before the picture base shipped gets it; a base of the user's own stays.
if [ ! -e "$home/DB.dat" ] && [ ! -e "$home/DB.pic" ]; then
  cp "$repo/data/DB.dat" "$repo/data/DB.pic" "$home/"
fi
cd "$home"

cli=0
if [ "${1:-}" = "--cli" ]; then
  cli=1
  shift
elif [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cli=1
fi

if [ "$cli" = 1 ]; then
  exec "$build/src/cli/zagadnik-cli" --home "$home" "$@"
fi
exec "$build/src/app/zagadnik" "$@"
