#!/usr/bin/env bash
# Runs the whole Windows click-through (tests/windows/click-through.sh, then the German one,
# tests/windows/click-through-de.sh) ROUNDS times in a row while the machine is busy: a CPU burner on
# every processor, and the Windows command line making missions again and again under Wine in a
# prefix of its own. A click-through that waits for luck fails here where a quiet machine lets it
# pass. Every round's output lands in build-windows/soak/round-N.log (a failed round's screenshot and
# Wine's output beside it); the last line says how many rounds passed, and the script fails unless
# all did.
# Usage: scripts/soak-windows-desktop.sh [--quiet-machine] ROUNDS
#   --quiet-machine  no load: the rounds alone, to compare
set -euo pipefail
cd "$(dirname "$0")/.."

load=1
if [ "${1:-}" = "--quiet-machine" ]; then
  load=0
  shift
fi
rounds=${1:?Usage: scripts/soak-windows-desktop.sh [--quiet-machine] ROUNDS}

scripts/install-deps.sh wine wine64 wine64-preloader fonts-wine xvfb xdotool x11-utils imagemagick unzip g++-mingw-w64-x86-64
out=$PWD/build-windows/soak
mkdir -p "$out"
rm -f "$out"/round-*
# A copy of its own, as another pass may make the package again meanwhile.
cp "$(scripts/package-windows.sh | tail -1)" "$out/package.zip"
zip_file=$out/package.zip

# shellcheck source=tests/windows/find-wine.sh
source tests/windows/find-wine.sh
other_prefix=$out/other-prefix
load_pids=()
stop_load() {
  local pid
  for pid in "${load_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  WINEPREFIX=$other_prefix "$wineserver" -k 2>/dev/null || true
}
trap stop_load EXIT

if [ "$load" -eq 1 ]; then
  burners=$(nproc)
  echo "== Load: $burners CPU burners, and the command line making missions under Wine in $other_prefix"
  for _ in $(seq "$burners"); do
    bash -c 'while :; do :; done' &
    load_pids+=($!)
  done
  # The second Wine program: the packaged command line, unpacked into a prefix of its own, writing
  # batch after batch of missions into a folder there.
  mkdir -p "$other_prefix"
  (
    export WINEPREFIX=$other_prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
    unset DISPLAY
    "$wine" wineboot --init >/dev/null 2>&1 </dev/null || true
    rm -rf "$other_prefix/drive_c/Tiefensang"
    unzip -q -o "$zip_file" -d "$other_prefix/drive_c"
    while :; do
      "$wine" 'C:\Tiefensang\tiefensang-cli.exe' --output 'C:\Missions' --mission-dir 'C:\Missions' \
        --count 50 >/dev/null 2>&1 </dev/null || true
    done
  ) &
  load_pids+=($!)
fi

# Wine's errors and the program's debugger output into each run's program.log (the click-throughs
# keep Wine quiet by default), so that a failed round says what Wine saw.
export CLICK_THROUGH_WINEDEBUG=${CLICK_THROUGH_WINEDEBUG:-fixme-all,+debugstr}
# A failed round's screenshot and program output, kept beside its log: the next round starts afresh.
keep_failure() {
  local round=$1 run
  for run in click-through click-through-de; do
    for file in failure.png program.log; do
      if [ -f "$out/$run/$file" ]; then
        cp "$out/$run/$file" "$out/round-$round-$run-$file"
      fi
    done
  done
}

passed=0
started=$SECONDS
for round in $(seq "$rounds"); do
  log=$out/round-$round.log
  round_started=$SECONDS
  if timeout 300 tests/windows/click-through.sh "$zip_file" "$out/click-through" >"$log" 2>&1 &&
    timeout 300 tests/windows/click-through-de.sh "$zip_file" "$out/click-through-de" >>"$log" 2>&1; then
    passed=$((passed + 1))
    echo "Round $round: passed in $((SECONDS - round_started)) s"
  else
    echo "Round $round: FAILED after $((SECONDS - round_started)) s: $(grep -m1 '^FAILED' "$log" || tail -1 "$log")"
    keep_failure "$round"
  fi
done
echo "$passed of $rounds rounds passed in $((SECONDS - started)) s ($([ "$load" -eq 1 ] && echo "under load" || echo "quiet machine"))"
[ "$passed" -eq "$rounds" ]
