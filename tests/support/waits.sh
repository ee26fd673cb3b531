# shellcheck shell=bash
# Shell helpers of the tests that drive programs: end with a message, and wait for a state with a bound.
# Sourced, not run.

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# Polls a command every tenth of a second until it succeeds or the seconds have passed, and says how
# long it took (a wait that grows shows in the log before it fails).
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds)) waited_from=$SECONDS
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "no $what within $seconds s"
    fi
    sleep 0.1
  done
  echo "   $what: $((SECONDS - waited_from)) s"
}
# Polls a command like wait_for, but only says whether it succeeded within the seconds.
wait_for_seconds() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      return 1
    fi
    sleep 0.1
  done
}
# repeat_until WHAT ACTION COMMAND...: for an effect that the program gives no sign of being ready
# for. Runs ACTION, then polls COMMAND for some seconds; while it fails, again, four times at most.
repeat_until() {
  local what=$1 action=$2 tries=1
  shift 2
  until "$action" && wait_for_seconds 8 "$@"; do
    if [ "$tries" -ge 4 ]; then
      fail "no $what after $tries tries"
    fi
    tries=$((tries + 1))
  done
  echo "   $what: after $tries tries"
}
