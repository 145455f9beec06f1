#!/usr/bin/env bash
# Whole-process fill times of the command-line tool on generated classic patterns, one run per
# seed: median, 90th percentile and worst time, and how many runs were filled, proven to have no
# fill, or timed out.
#   bench/cli_fill_times.sh CLI SIZE [FIRST_SEED LAST_SEED] [TIMEOUT] [-- EXTRA ARGS]
# CLI is the zagadnik-cli binary; the shipped data/ is the home. JOBS=N runs N seeds at a time
# (default 1: the figures are times of a loaded machine otherwise).
set -euo pipefail
cli=$1 size=$2 first=${3:-1} last=${4:-100} timeout=${5:-20}
shift $(( $# < 5 ? $# : 5 ))
[ "${1:-}" = "--" ] && shift
extra=("$@")
home=$(cd "$(dirname "$0")/.." && pwd)/data
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export cli size timeout home out
run_seed() {
  local seed=$1 start end code=0
  start=$(date +%s.%N)
  "$cli" --home "$home" --seed "$seed" fill --type cross --height "$size" --width "$size" \
    --timeout "$timeout" --attempts 1 "${@:2}" >/dev/null 2>"$out/err.$seed" || code=$?
  end=$(date +%s.%N)
  local kind=other
  if [ "$code" = 0 ]; then kind=filled
  elif [ "$code" = 3 ]; then kind=timeout
  elif grep -q "нельзя заполнить" "$out/err.$seed"; then kind=impossible
  fi
  echo "$seed $(echo "$end - $start" | bc) $kind" >"$out/time.$seed"
}
export -f run_seed
seq "$first" "$last" | xargs -P "${JOBS:-1}" -I{} bash -c 'run_seed {} "$@"' _ "${extra[@]}"
cat "$out"/time.* | sort -n >"$out/all"
[ -n "${VERBOSE:-}" ] && cat "$out/all"
kinds=$(awk '{ k[$3]++ } END { printf "filled=%d impossible=%d timeout=%d other=%d", k["filled"], k["impossible"], k["timeout"], k["other"] }' "$out/all")
awk '{ print $2 }' "$out/all" | sort -g | awk -v size="$size" -v kinds="$kinds" '
  { t[NR] = $1 }
  END {
    n = NR
    median = n % 2 ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
    p = int(0.9 * n); if (p < 0.9 * n) p++
    printf "%dx%d seeds=%d median=%.3fs p90=%.3fs worst=%.3fs %s\n", size, size, n, median, t[p], t[n], kinds
  }'
