#!/usr/bin/env bash
# Builds Tiefensang from nothing and runs every test: a plain build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows build under Wine, then the format check.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

echo "== Plain build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIEFENSANG_WERROR=ON
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Sanitizer build and tests"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIEFENSANG_WERROR=ON -DTIEFENSANG_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== Windows build and tests under Wine"
scripts/windows-test.sh

echo "== Format check"
scripts/check-format.sh
