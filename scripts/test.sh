#!/usr/bin/env bash
# Builds Tiefensang from nothing and runs every test: a plain build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows build under Wine, a short run of
# every fuzzer, the static checks, then the format check. TIEFENSANG_FUZZ_SECONDS sets the fuzzers'
# run time (0 skips them).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh libbenchmark-dev clang-14 libclang-rt-14-dev clang-tidy cppcheck

jobs=$(nproc)
stage() {
  echo "== $1 (at $SECONDS s)"
}

stage "Plain build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIEFENSANG_WERROR=ON -DTIEFENSANG_BENCH=ON
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

stage "Sanitizer build and tests"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIEFENSANG_WERROR=ON -DTIEFENSANG_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

stage "Windows build and tests under Wine"
scripts/windows-test.sh

fuzz_seconds="${TIEFENSANG_FUZZ_SECONDS:-20}"
if [ "$fuzz_seconds" -gt 0 ]; then
  stage "Fuzzing, $fuzz_seconds s per target"
  scripts/fuzz.sh --seconds "$fuzz_seconds"
fi

stage "Static checks"
scripts/static-check.sh build

stage "Format check"
scripts/check-format.sh
echo "All passed in $SECONDS s"
