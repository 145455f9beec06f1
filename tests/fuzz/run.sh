#!/bin/sh
# Builds the fuzz targets of every reader of outside input with clang and libFuzzer (outside the
# main CMake build, which stays on g++), with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs each for a while over its kept corpus.
#
#   tests/fuzz/run.sh                  build, then run every target for 60 s
#   tests/fuzz/run.sh 20               ... for 20 s each (what scripts/test.sh runs)
#   tests/fuzz/run.sh 1800 grid_file   ... only the named targets
#   FUZZ_RUNS=1000000 tests/fuzz/run.sh 1800 dictionary   ... stop at a million inputs
#   FUZZ_KEEP=1 tests/fuzz/run.sh 1800 ...   then merge what was found, minimised, into the
#                                            kept corpus tests/fuzz/corpus/<target>
#   FUZZ_BUILD_ONLY=1 tests/fuzz/run.sh
#
# Needs clang-14 and libclang-rt-14-dev (scripts/setup-deps.sh). Output goes to build/fuzz
# (override with FUZZ_OUT): bin/ the targets, corpus/<target>/ the working corpora (seeded from
# the kept corpus, the seeds and the shipped data, never cut), crashes/<target>/ failing inputs,
# <target>.log the run. A crash, a leak or a failed property makes the script fail.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build/fuzz}
jobs=${FUZZ_JOBS:-4}
# The targets write every input to a scratch file: keep those in memory when possible.
[ -d /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
cxx=${CXX_FUZZ:-clang++-14}
seconds=${1:-60}
[ $# -gt 0 ] && shift
all="settings_file alphabet dictionary word_lists grid_file text_pattern cli_args pipeline converter picture_base"
targets=${*:-$all}

flags="-std=c++20 -g -O1 -pthread -fno-omit-frame-pointer -fsanitize=address,undefined
  -fno-sanitize-recover=undefined -I$root/src -DZAGADNIK_DATA=\"$root/data\"
  -DZAGADNIK_FUZZ=\"$here\""

mkdir -p "$out/obj" "$out/bin"
# The core (no Qt) and the command line's argument reader and fill limits.
sources=$(ls "$root"/src/base/*.cpp "$root"/src/model/*.cpp "$root"/src/dictionary/*.cpp \
  "$root"/src/words/*.cpp "$root"/src/generators/*.cpp "$root"/src/fill/*.cpp \
  "$root"/src/cli/arguments.cpp "$root"/src/cli/fill_limits.cpp)
newest_header=$(find "$root/src" -name '*.h' -newer "$out/obj/.stamp" 2>/dev/null | head -n 1 || true)
[ -f "$out/obj/.stamp" ] || newest_header=all
stale=""
for src in $sources; do
  obj="$out/obj/$(basename "$(dirname "$src")")_$(basename "$src" .cpp).o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$newest_header" ]; then stale="$stale $src"; fi
done
if [ -n "$stale" ]; then
  echo "compile $(echo "$stale" | wc -w) sources"
  # shellcheck disable=SC2086
  printf '%s\n' $stale | xargs -P "$jobs" -I{} sh -c \
    'src={}; obj="$0/obj/$(basename "$(dirname "$src")")_$(basename "$src" .cpp).o"; '"$cxx"' '"$(echo $flags)"' -fsanitize=fuzzer-no-link -c "$src" -o "$obj"' "$out"
fi
touch "$out/obj/.stamp"
objects=""
for src in $sources; do objects="$objects $out/obj/$(basename "$(dirname "$src")")_$(basename "$src" .cpp).o"; done

for t in $targets; do
  echo "link ${t}_fuzzer"
  # shellcheck disable=SC2086
  $cxx $flags -fsanitize=fuzzer "$here/${t}_fuzzer.cpp" $objects -o "$out/bin/${t}_fuzzer"
done
[ "${FUZZ_BUILD_ONLY:-}" = 1 ] && exit 0

# Seeds: small valid files of each kind, whole.
seed() {
  dir="$out/corpus/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do
    [ -f "$f" ] && cp "$f" "$dir/seed-$(basename "$f")"
  done
  return 0
}
seed settings_file "$root/data/cross.cfg"
seed alphabet "$root/data/language.dat" "$root/tests/fixtures/language_small.dat"
seed dictionary "$root/tests/fixtures/fill_tiny.dct" "$here/pipeline.dct"
seed word_lists "$root/data/proverbs.voc" "$root/data/blacklist.txt" "$root/data/limitword.txt"
seed grid_file "$here"/seeds/*.cro
seed text_pattern "$here"/seeds/*.pattern
seed pipeline "$here"/seeds/*.cro
seed cli_args
seed converter "$here"/seeds/*.convert
seed picture_base "$root/data/DB.dat" "$here"/seeds/*.dat

max_len() {
  case $1 in
    word_lists | dictionary | grid_file | converter) echo 65536 ;;  # the proverbs file is 36 KB
    pipeline) echo 16384 ;;
    cli_args) echo 4096 ;;
    *) echo 8192 ;;  # language.dat 2 KB, cross.cfg 0.5 KB, patterns
  esac
}

status=0
for t in $targets; do
  mkdir -p "$out/crashes/$t" "$here/corpus/$t"
  echo "run ${t}_fuzzer for ${seconds}s"
  runs=""
  [ -n "${FUZZ_RUNS:-}" ] && runs="-runs=$FUZZ_RUNS"
  # stdout closed: the argument reader prints the help text.
  # shellcheck disable=SC2086
  "$out/bin/${t}_fuzzer" -max_total_time="$seconds" $runs -max_len="$(max_len "$t")" \
    -rss_limit_mb=2048 -timeout=20 -close_fd_mask=1 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$t/" "$out/corpus/$t" "$here/corpus/$t" \
    2>"$out/$t.log" || status=1
  grep -E "stat::number_of_executed_units|SUMMARY|ERROR|property failed" "$out/$t.log" || true
  grep -E "^#[0-9]+ +DONE" "$out/$t.log" | tail -n 1 || true
  if [ "${FUZZ_KEEP:-}" = 1 ]; then
    mkdir -p "$out/merged/$t"
    rm -f "$out/merged/$t"/*
    "$out/bin/${t}_fuzzer" -merge=1 -max_len="$(max_len "$t")" -close_fd_mask=1 \
      "$out/merged/$t" "$here/corpus/$t" "$out/corpus/$t" 2>>"$out/$t.log"
    rm -f "$here/corpus/$t"/*
    cp "$out/merged/$t"/* "$here/corpus/$t/"
    echo "kept $(ls "$here/corpus/$t" | wc -l) inputs in tests/fuzz/corpus/$t"
  fi
done
exit $status
