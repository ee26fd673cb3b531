#!/usr/bin/env bash
# Runs every command of the README's command-line section as it is printed there, in a scratch folder
# that stands in for the repository after `bash scripts/run.sh`: build/src/cli/tiefensang-cli is the
# program under test, the home folder holds a game folder ~/SH2 made by hand, and
# build/src/gui/Tiefensang.ini is the settings file that the desktop program's first start leaves.
# Each command must end with 0 and report no error, every file that the program lists as written must
# be there, and the README's own comparison (a diff that says nothing) must be among the commands, so
# that its claim of the same bytes is checked as well.
#
# Usage: readme-commands.sh README CLI WORKDIR
set -euo pipefail

readme=$1
cli=$2
work=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
repo=$work/repo
home=$work/home
mkdir -p "$repo/build/src/cli" "$repo/build/src/gui" "$home"
ln -s "$cli" "$repo/build/src/cli/tiefensang-cli"
game=$home/SH2
mkdir -p "$game/Shell/Scenarios" "$game/Text/English/Messages" "$game/Text/German/Messages"
printf '[Messages]\r\n' >"$game/messages.ini"
printf ';\r\nPath = %s\r\nMission = Tiefensang\r\nTitle = Tiefensang\r\n' "$game" \
  >"$repo/build/src/gui/Tiefensang.ini"

# The section runs from its heading to the next heading of the same level; its commands are the
# lines of its code blocks (indented by four blanks) that are not comments and not sample output.
section=$(awk '/^## A first session with the command line/ { inside = 1; next }
               inside && /^## / { exit }
               inside { print }' "$readme")
[ -n "$section" ] || fail "the README has no command-line section"

commands=()
while IFS= read -r line; do
  command=${line#    }
  case $command in
    tiefensang-cli*) fail "a bare tiefensang-cli, which the README's set-up does not put on the PATH: $command" ;;
    build/src/cli/tiefensang-cli* | cp\ * | diff\ * | cmp\ *) commands+=("$command") ;;
  esac
done < <(printf '%s\n' "$section" | grep '^    [^ ]')
[ "${#commands[@]}" -ge 5 ] || fail "only ${#commands[@]} commands found in the README's section"
printf '%s\n' "${commands[@]}" | grep -q '^diff -r ' || fail "the README compares no remade mission"

for command in "${commands[@]}"; do
  echo "\$ $command"
  status=0
  (cd "$repo" && HOME=$home bash -c "$command") >"$work/out" 2>"$work/err" || status=$?
  cat "$work/out" "$work/err"
  [ "$status" -eq 0 ] || fail "exit code $status: $command"
  if grep -q '^Error: ' "$work/err"; then
    fail "an error: $command"
  fi
  # A mission's line: name, seed, then the files written, relative to the repository's folder or full.
  while IFS=$'\t' read -r -a fields; do
    for path in "${fields[@]:2}"; do
      (cd "$repo" && [ -f "$path" ]) || fail "listed as written but not there: $path"
    done
  done < <(grep -P '^[^\t]+\t[0-9]+\t' "$work/out" || true)
done
echo "${#commands[@]} commands of the README ran as printed"
