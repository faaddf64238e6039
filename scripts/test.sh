#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build,
# once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
jobs="$(nproc)"

echo "== Build and test"
"$here/scripts/build.sh" "$here/build-test" Debug -DTESSERA_BUILD_BENCH=ON
ctest --test-dir "$here/build-test" --output-on-failure -j "$jobs"

echo "== Build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
"$here/scripts/build.sh" "$here/build-asan" Debug -DTESSERA_SANITIZE=ON -DTESSERA_BUILD_BENCH=OFF
# Qt keeps some allocations until the process ends; leak detection is off for them.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build-asan" --output-on-failure -j "$jobs"

echo "== Fuzz every reader of outside input for a short while (clang, libFuzzer, ASan, UBSan)"
# 8 targets x 25 s; the corpora stay in build-fuzz/corpus for the next run.
TESSERA_FUZZ_BUILD="$here/build-fuzz" "$here/scripts/fuzz.sh" 25

echo "== The Windows code, checked with the mingw-w64 cross compiler"
"$here/scripts/windows-check.sh" "$here/build-test"

# Installing a package needs root; CI runs as root.
if [ "$(id -u)" -eq 0 ]; then
  echo "== The Debian package: build, validate, install, use as a new user, remove"
  "$here/scripts/package-check.sh"
else
  echo "== The Debian package check needs root: skipped (run scripts/package-check.sh as root)"
fi
