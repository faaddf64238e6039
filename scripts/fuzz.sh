#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer),
# writes their seed corpora with the program's own writers and runs each target.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# SECONDS_PER_TARGET defaults to 20. The corpora grow in build-fuzz/corpus/<target>,
# so a later run goes on from there; crashes land in build-fuzz/findings/ and make
# the script fail.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
shift || true
all=(xml pargen varfile settings lng csv bank version)
targets=("$@")
if ((${#targets[@]} == 0)); then targets=("${all[@]}"); fi

build="${TESSERA_FUZZ_BUILD:-$here/build-fuzz}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSERA_FUZZ=ON -DTESSERA_BUILD_TESTS=OFF -DTESSERA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target fuzz_all

seeds="$build/seeds"
rm -rf "$seeds"
"$build/fuzz/fuzz_seeds" "$seeds"
mkdir -p "$build/findings"

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
failed=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  # The bank target must see files up to one byte past the largest bank.
  max_len=65536
  if [ "$t" = bank ]; then max_len=140000; fi
  echo "== fuzz_$t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" "$corpus" "$seeds/$t" -dict="$seeds/tessera.dict" -max_total_time="$seconds" \
      -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/findings/$t-" \
      -print_final_stats=1 2> "$build/fuzz-$t.log"; then
    failed=1
    tail -n 60 "$build/fuzz-$t.log"
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz-$t.log" | tr '\n' ' '
    echo
  fi
done
exit "$failed"
