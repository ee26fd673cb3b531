#!/usr/bin/env bash
# Installs the Debian package on this machine as a player would (`apt-get install ./tiefensang_...deb`),
# starts the command line and the desktop program from /usr/bin, and removes the package again. The
# desktop program runs on a virtual X display with a home folder of its own: as an installed program it
# keeps its settings in ~/.config/Tiefensang, so a settings file there with a game folder brings up the
# main window straight away; Escape closes it, and Close rewrites that settings file. A screenshot of
# the window lands in build-package/installed.png. Needs root (apt-get).
# Usage: scripts/linux-package-test.sh [BUILD_DIR]   (BUILD_DIR as for scripts/package-linux.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh xvfb xdotool x11-utils imagemagick
package=$(scripts/package-linux.sh "${1:-}" | tail -n 1)
out=$root/build-package

source "$root/tests/support/waits.sh"
apt() {
  # Another install on the machine holds dpkg's lock for a while; apt waits for it.
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@"
}

if dpkg-query -W -f='${Status}' tiefensang 2>/dev/null | grep -q "install ok installed"; then
  fail "a Tiefensang package is installed already; this test installs and removes its own"
fi

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
  if dpkg-query -W -f='${Status}' tiefensang 2>/dev/null | grep -q "install ok installed"; then
    apt purge tiefensang >/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "-- Installing $(basename "$package")"
(cd "$(dirname "$package")" && apt install "./$(basename "$package")") >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  fail "apt-get install refused the package"
}
for file in /usr/bin/tiefensang /usr/bin/tiefensang-cli /usr/share/tiefensang/Help.htm /usr/share/tiefensang/Hilfe.htm \
  /usr/share/applications/tiefensang.desktop /usr/share/icons/hicolor/scalable/apps/tiefensang.svg; do
  [ -f "$file" ] || fail "the package did not install $file"
done

echo "-- tiefensang-cli --version"
version=$(/usr/bin/tiefensang-cli --version)
expected="tiefensang-cli $(dpkg-query -W -f='${Version}' tiefensang)"
[ "$version" = "$expected" ] || fail "tiefensang-cli --version said \"$version\", not \"$expected\""

echo "-- The desktop program on a virtual display"
home=$work/home
game=$home/SH2
mkdir -p "$home/.config/Tiefensang" "$game/Shell/Scenarios" "$game/Text/English/Messages" \
  "$game/Text/German/Messages"
printf '[Messages]\r\n' >"$game/messages.ini"
settings=$home/.config/Tiefensang/Tiefensang.ini
printf ';\r\nPath = %s\r\nMission = Tiefensang\r\nTitle = Tiefensang\r\n' "$game" >"$settings"

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display"

(cd "$home" && exec env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  QT_QPA_PLATFORM=xcb /usr/bin/tiefensang >"$work/program.log" 2>&1) &
program_pid=$!
main_window() {
  window=$(xdotool search --onlyvisible --name '^Tiefensang$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
wait_for "main window of /usr/bin/tiefensang" 60 main_window
import -window root "$out/installed.png"
program_ended() {
  ! kill -0 "$program_pid" 2>/dev/null
}
# The program gives no sign that its window takes keys yet (Qt may still be mapping it, and a window
# found a moment ago may have been replaced), so Escape goes to the focused window through XTEST, and
# again while the program still runs, until it ends or the bound runs out.
escape_ends_program() {
  if main_window; then
    xdotool windowfocus --sync "$window" >/dev/null 2>&1 && xdotool key Escape >/dev/null 2>&1
  fi
  local checks
  for checks in $(seq 20); do
    program_ended && return 0
    sleep 0.1
  done
  return 1
}
wait_for "end of the program after Escape" 60 escape_ends_program
wait "$program_pid" || fail "the desktop program ended with $?: $(cat "$work/program.log")"
program_pid=""
grep -q "^; Last random choices" "$settings" || fail "Close did not write $settings"

echo "-- Removing the package"
apt purge tiefensang >/dev/null
[ ! -e /usr/bin/tiefensang ] || fail "removing the package left /usr/bin/tiefensang"
echo "Linux package installed, started and removed: $(basename "$package")"
