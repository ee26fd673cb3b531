#!/usr/bin/env bash
# A run of the Linux build and a run of the Windows build under Wine see each other's lock on one
# game directory: while a holder of one build keeps the lock, a run of the other says that the
# directory is busy and changes nothing; once the holder lets go, the run writes its mission. Every
# wait is for a file or a process, never for a time.
# Usage: tests/windows/shared-lock.sh LINUX_CLI LINUX_HOLDER WINDOWS_CLI WINDOWS_HOLDER WINE_RUNNER WORK_DIR
set -euo pipefail

linux_cli=$1
linux_holder=$2
windows_cli=$3
windows_holder=$4
wine=$5
work=$6

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
cd "$work"
# The game directory, laid out by a first run.
"$linux_cli" --output game --mission-dir missions --seed 1 >/dev/null

snapshot() {
  find game missions -type f ! -name Tiefensang.lock -exec md5sum {} + | sort
}

# Waits until the file exists, while the process runs; at most a minute.
wait_for() {
  local file=$1 process=$2
  for _ in $(seq 6000); do
    if [ -e "$file" ]; then
      return 0
    fi
    if ! kill -0 "$process" 2>/dev/null; then
      return 1
    fi
    sleep 0.01
  done
  return 1
}

# held_against NAME HOLDER... -- RUN...: the run, made while the holder keeps the lock, is refused.
held_against() {
  local name=$1
  shift
  local holder=()
  while [ "$1" != -- ]; do
    holder+=("$1")
    shift
  done
  shift
  rm -f ready release
  "${holder[@]}" game ready release &
  local process=$!
  if wait_for ready "$process"; then
    local before status=0
    before=$(snapshot)
    "$@" --output game --mission-dir missions --seed 2 >"$name.out" 2>"$name.err" || status=$?
    if [ "$status" != 1 ] || ! grep -q "The game directory is busy" "$name.err"; then
      fail "$name: a run while the other build holds the lock ended with $status: $(cat "$name.err")"
    fi
    if [ "$(snapshot)" != "$before" ]; then
      fail "$name: a run changed the files while the other build held the lock"
    fi
  else
    fail "$name: the holder did not take the lock"
  fi
  touch release
  wait "$process" || fail "$name: the holder ended with $?"
  if ! "$@" --output game --mission-dir missions --seed 3 >"$name.after.out" 2>"$name.after.err"; then
    fail "$name: the run after the holder let go failed: $(cat "$name.after.err")"
  fi
}

held_against windows-holds-linux-runs "$wine" "$windows_holder" -- "$linux_cli"
held_against linux-holds-windows-runs "$linux_holder" -- "$wine" "$windows_cli"

if [ "$failures" -gt 0 ]; then
  echo "Shared lock: $failures check(s) failed" >&2
  exit 1
fi
echo "Shared lock: the Linux and the Windows build see each other's lock"
