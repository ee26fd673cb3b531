#!/usr/bin/env bash
# Builds Tiefensang from nothing and runs every test: a plain build, its Debian package installed,
# started and removed again, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then under ThreadSanitizer (all but the desktop program), then the
# Windows build under Wine, the Windows package with its desktop program clicked through, a short run
# of every fuzzer, the static checks, then the format check. TIEFENSANG_FUZZ_SECONDS sets the fuzzers'
# run time (0 skips them). Every pass builds into a folder of its own (build-test/, build-sanitize/,
# build-tsan/, build-windows/, build-fuzz/), so build/, the folder of scripts/run.sh, keeps its own
# options.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh libbenchmark-dev clang-14 libclang-rt-14-dev clang-tidy cppcheck

jobs=${JOBS:-$(nproc)}
stage() {
  echo "== $1 (at $SECONDS s)"
}

stage "Plain build and tests"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIEFENSANG_WERROR=ON -DTIEFENSANG_BENCH=ON
cmake --build build-test -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs"

stage "Linux package installed from the plain build, started and removed"
scripts/linux-package-test.sh build-test

stage "Sanitizer build and tests"
# A unity build halves this pass on two cores; the plain build above keeps one translation unit per
# file, so a header that a file forgets to include still shows there.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIEFENSANG_WERROR=ON -DTIEFENSANG_SANITIZE=ON \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
cmake --build build-sanitize -j "$jobs"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

stage "Thread-sanitizer build and tests"
# The batch's threads, and everything else that runs beside them. Qt is not built with ThreadSanitizer,
# so its threads would only bring false reports: the desktop program stays out of this pass.
# Optimised, as ThreadSanitizer is meant to be used: at -O0 the long generator tests take minutes.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIEFENSANG_WERROR=ON -DTIEFENSANG_TSAN=ON \
  -DTIEFENSANG_GUI=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure -j "$jobs"

stage "Windows build and tests under Wine"
scripts/windows-test.sh

stage "Windows package and desktop program clicked through under Wine"
scripts/windows-desktop-test.sh

# The fuzzers run one process at a time, so they run beside the static checks.
fuzz_seconds="${TIEFENSANG_FUZZ_SECONDS:-20}"
fuzz_pid=""
if [ "$fuzz_seconds" -gt 0 ]; then
  stage "Fuzzing, $fuzz_seconds s per target, beside the static checks"
  scripts/fuzz.sh --build-only
  scripts/fuzz.sh --no-build --seconds "$fuzz_seconds" >build-fuzz/fuzzing.log 2>&1 &
  fuzz_pid=$!
fi

# clang-tidy over every source of the Linux build, read through the sanitizer build's unity files
# (one file at a time takes some seven processor-seconds each, five times as long in all; that is what
# scripts/static-check.sh does alone, clean as well), with cppcheck over every file; then over the
# Windows program and the Windows side of the files that have one, from the MinGW build.
stage "Static checks"
scripts/static-check.sh build-sanitize
windows_sources=$({
  echo src/win32/
  grep -rl --include='*.cpp' _WIN32 src | grep -v '^src/win32/'
} | sed "s|^|$PWD/|" | paste -sd'|')
scripts/static-check.sh --clang-tidy-only build-windows/tiefensang "($windows_sources)"

if [ -n "$fuzz_pid" ]; then
  stage "Fuzzing results"
  fuzz_status=0
  wait "$fuzz_pid" || fuzz_status=$?
  cat build-fuzz/fuzzing.log
  if [ "$fuzz_status" -ne 0 ]; then
    exit "$fuzz_status"
  fi
fi

stage "Format check"
scripts/check-format.sh
echo "All passed in $SECONDS s"
