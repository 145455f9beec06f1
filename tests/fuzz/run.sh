#!/bin/sh
# Builds the fuzz targets of the file readers with clang and libFuzzer (outside the main CMake
# build, which stays on g++) and runs each for a while on its seed corpus.
#
#   tests/fuzz/run.sh                  build, then run every target for 60 s
#   tests/fuzz/run.sh 300              ... for 300 s each
#   tests/fuzz/run.sh 300 grid_file    ... only the named targets
#   FUZZ_BUILD_ONLY=1 tests/fuzz/run.sh
#
# Needs clang-14 and libclang-rt-14-dev. Output goes to build/fuzz (override with FUZZ_OUT):
# bin/ the targets, corpus/<target>/ the growing corpora, crashes/<target>/ failing inputs.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build/fuzz}
# The targets write every input to a scratch file: keep those in memory when possible.
[ -d /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
cxx=${CXX_FUZZ:-clang++-14}
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-"settings_file alphabet dictionary word_lists grid_file text_pattern"}

flags="-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined
  -fno-sanitize-recover=undefined -I$root/src -DZAGADNIK_DATA=\"$root/data\""

mkdir -p "$out/obj" "$out/bin"
objects=""
for src in "$root"/src/base/*.cpp "$root"/src/model/*.cpp "$root"/src/dictionary/*.cpp \
           "$root"/src/words/grid_file.cpp "$root"/src/generators/text_pattern.cpp; do
  obj="$out/obj/$(basename "$(dirname "$src")")_$(basename "$src" .cpp).o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find "$root/src" -name '*.h' -newer "$obj")" ]; then
    echo "compile $src"
    $cxx $flags -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
  fi
  objects="$objects $obj"
done

for t in $targets; do
  echo "link ${t}_fuzzer"
  $cxx $flags -fsanitize=fuzzer "$here/${t}_fuzzer.cpp" $objects -o "$out/bin/${t}_fuzzer"
done
[ "${FUZZ_BUILD_ONLY:-}" = 1 ] && exit 0

# Seed corpora: small valid files of each kind, from data/ and the test fixtures.
seed() {
  dir="$out/corpus/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do
    [ -f "$f" ] && head -c 4000 "$f" >"$dir/seed-$(basename "$f")"
  done
  return 0
}
seed settings_file "$root/data/cross.cfg"
seed alphabet "$root/data/language.dat" "$root/tests/fixtures/language_small.dat"
seed dictionary "$root/data/wordswin.dct" "$root/data/english.dct" "$root/tests/fixtures/fill_tiny.dct"
seed word_lists "$root/data/proverbs.voc" "$root/data/blacklist.txt" "$root/data/limitword.txt"
seed grid_file "$here"/seeds/*.cro
seed text_pattern "$here"/seeds/*.pattern

status=0
for t in $targets; do
  mkdir -p "$out/crashes/$t"
  echo "run ${t}_fuzzer for ${seconds}s"
  # The dictionary loader reads whole files; larger inputs only slow the search down.
  "$out/bin/${t}_fuzzer" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$out/crashes/$t/" \
    "$out/corpus/$t" 2>"$out/$t.log" || status=1
  grep -E "stat::number_of_executed_units|SUMMARY|ERROR" "$out/$t.log" || true
done
exit $status
