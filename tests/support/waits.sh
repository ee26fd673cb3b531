# Shell helpers of the tests that drive programs: end with a message, and wait for a state with a bound.
# Sourced, not run.

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# Polls a command every tenth of a second until it succeeds or the seconds have passed.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "no $what within $seconds s"
    fi
    sleep 0.1
  done
}
