#!/usr/bin/env bash
# Whole-process times of the command-line fill on the newspaper-style 15 x 15 patterns of
# bench/data (every letter crossed, 76-78 entries) with the English list, and of the Qxw filler
# (`qxw -b`, when installed) on the same patterns and list, side by side.
#   bench/newspaper_bench.sh CLI [FIRST_SEED LAST_SEED] [TIMEOUT] [-- EXTRA CLI ARGS]
# Prints one line per pattern and program: median, min and max seconds over the seeds (Qxw's
# batch fill has no seed: it runs as many times; NO_PEER=1 leaves it out), and how many runs
# filled the grid.
set -euo pipefail
cli=$1 first=${2:-1} last=${3:-5} timeout=${4:-60}
shift $(( $# < 4 ? $# : 4 ))
[ "${1:-}" = "--" ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
qxw=$(command -v qxw || echo /usr/games/qxw)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A home of the program with the English alphabet (language 1), levels 1..5 and the list.
home=$work/home
mkdir -p "$home"
cp "$root"/data/{language.dat,blacklist.txt,limitword.txt,proverbs.voc} "$home"/
ln -s "$root/bench/data/english150k.dct" "$home/wordswin.dct"
awk 'NR == 1 { print "1\r"; next } NR == 2 { print "1\r"; next } NR == 3 { print "5\r"; next } { print }' \
  "$root/data/cross.cfg" >"$home/cross.cfg"
# Qxw reads a plain list, one word a line.
cut -f3 "$root/bench/data/english150k.dct" | tr -d '\r' >"$work/words.txt"

summary() {  # name, then "seconds filled" lines on stdin
  sort -g | awk -v name="$1" '{ t[NR] = $1; ok += $2 } END {
    m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "%-28s runs=%d median=%.3fs min=%.3fs max=%.3fs filled=%d\n", name, NR, m, t[1], t[NR], ok }'
}
now() { date +%s.%N; }

for pattern in "$root"/bench/data/newspaper*.txt; do
  name=$(basename "$pattern" .txt)
  for seed in $(seq "$first" "$last"); do
    start=$(now)
    code=0
    "$cli" --home "$home" --seed "$seed" fill --pattern "$pattern" --timeout "$timeout" "$@" \
      >/dev/null 2>"$work/err" || code=$?
    echo "$(echo "$(now) - $start" | bc) $([ "$code" = 0 ] && echo 1 || echo 0)"
  done | summary "$name zagadnik-cli"
  if [ -x "$qxw" ] && [ -z "${NO_PEER:-}" ]; then
    python3 "$root/bench/pattern_to_qxd.py" "$pattern" >"$work/$name.qxd"
    for seed in $(seq "$first" "$last"); do
      start=$(now)
      code=0
      timeout "$timeout" "$qxw" -b -d "$work/words.txt" "$work/$name.qxd" >"$work/out" 2>&1 || code=$?
      echo "$(echo "$(now) - $start" | bc) $([ "$code" = 0 ] && grep -q '^W0 ' "$work/out" && echo 1 || echo 0)"
    done | summary "$name qxw -b"
  fi
done
