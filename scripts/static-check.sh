#!/usr/bin/env bash
# Static checks of the program sources: clang-tidy (bug-prone patterns, the clang static analyzer,
# performance, naming; the checks are in .clang-tidy) on every translation unit under src/, and
# cppcheck on the same files. Any finding fails the script; a finding that is deliberately kept
# carries a NOLINT or cppcheck-suppress comment with its reason at the line.
#
# Usage: scripts/static-check.sh [BUILD-DIR] [PATH-REGEX]
#   BUILD-DIR   a configured build with compile_commands.json (default: build, configured if missing)
#   PATH-REGEX  which sources clang-tidy looks at (default: everything under src/)
# JOBS sets how many files are checked at once (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
jobs="${JOBS:-$(nproc)}"
paths="${2:-$PWD/src/}"

scripts/install-deps.sh clang-tidy cppcheck

if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Generated sources (Qt's moc and uic) must exist before their users can be parsed.
cmake --build "$build" -j "$jobs" >/dev/null

# The checks and the naming rules are in .clang-tidy, where clang-tidy finds them for every source,
# as an editor's clang-tidy does.
echo "== clang-tidy"
log="$build/clang-tidy.log"
status=0
run-clang-tidy-14 -p "$build" -quiet -j "$jobs" \
  -header-filter="$PWD/src/.*" "$paths" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
grep -vE '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^clang-tidy-14 |^Running clang-tidy|^Enabled checks' \
  "$log" || true
if [ "$status" -ne 0 ] || grep -qE ': (warning|error): ' "$log"; then
  echo "clang-tidy found problems (above)" >&2
  exit 1
fi

echo "== cppcheck"
mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h')
cppcheck --std=c++20 --language=c++ --enable=warning,performance,portability --inline-suppr \
  --error-exitcode=1 --quiet -j "$jobs" -I src/core "${sources[@]}"
echo "Static checks: clean"
