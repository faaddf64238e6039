#!/usr/bin/env bash
# Builds Tessera and its benchmarks in Release (into build-bench/) and prints one
# table: figure, Tessera, floor, ratio. Every ratio compares two programs or two
# cases measured in the same run, alternately, as medians.
# Usage: scripts/bench.sh [--runs N] [--instructions]
#   --runs N         runs of each program (default 25)
#   --instructions   also count the instructions of one run of each program
#                    under callgrind (needs valgrind; slow, but unmoved by load)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$here/build-bench"
runs=25
ratio_args=()
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --instructions) ratio_args+=(--instructions); shift ;;
    *) echo "usage: scripts/bench.sh [--runs N] [--instructions]" >&2; exit 2 ;;
  esac
done

log="$(mktemp)"
if ! "$here/scripts/build.sh" "$dir" Release -DTESSERA_BUILD_TESTS=OFF -DTESSERA_BUILD_BENCH=ON >"$log" 2>&1; then
  cat "$log" >&2
  echo "bench.sh: the Release build failed" >&2
  exit 1
fi
rm -f "$log"

table="$(mktemp)"
trap 'rm -f "$table"' EXIT
{
  printf 'figure\tTessera\tfloor\tratio\n'
  "$dir/bench/bench_ratios" --runs "$runs" "${ratio_args[@]}"
  "$dir/bench/bench_inprocess" --runs "$runs"
  # Google Benchmark programs: their time per iteration, no floor.
  for b in "$dir"/bench/bench_*; do
    case "$(basename "$b")" in
      bench_ratios|bench_inprocess|bench_tessera_start|bench_floor_window|bench_floor_core) continue ;;
    esac
    [ -f "$b" ] && [ -x "$b" ] || continue
    "$b" --benchmark_format=csv 2>/dev/null | awk -F, -v prog="$(basename "$b")" '
      NR > 1 && $1 != "" { gsub(/"/, "", $1); printf "%s %s\t%.1f %s\t-\t-\n", prog, $1, $4, $5 }'
  done
} >"$table"

echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1); load average $(cut -d' ' -f1-3 /proc/loadavg)"
column -t -s $'\t' "$table"
