#!/usr/bin/env bash
# The Windows desktop program at the pixel densities of Windows' display scales, under Wine: for each
# LogPixels of 96, 144 and 192 (100, 150 and 200 %) the main window must measure 622 x 438, 933 x 657
# and 1244 x 876, laid out from the one description scaled by its density, with the artwork rendered
# for that scale. A screenshot of the main window and of the options dialog per scale lands in
# WORK_DIR/screenshots (main-window-144.png, options-dialog-144.png, ...), to look at whether every
# label is whole.
# Usage: tests/windows/scales.sh PACKAGE_ZIP WORK_DIR
set -euo pipefail

package=$(realpath "$1")
mkdir -p "$2"
work=$(realpath "$2")
# shellcheck source=tests/windows/find-wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/find-wine.sh"

source "$(dirname "${BASH_SOURCE[0]}")/../support/waits.sh"
# shellcheck source=tests/windows/x-windows.sh
source "$(dirname "${BASH_SOURCE[0]}")/x-windows.sh"

prefix=$work/wine-prefix
if [ -e "$prefix" ] && [ ! -O "$prefix" ]; then
  rm -rf "$prefix"
fi
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
xvfb_pid=""
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

mkdir -p "$prefix"
if [ ! -f "$prefix/system.reg" ]; then
  DISPLAY='' "$wine" wineboot --init >"$work/wineboot.log" 2>&1 </dev/null
fi
for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
  if [ -f "/usr/share/wine/fonts/$font" ]; then
    cp -f "/usr/share/wine/fonts/$font" "$prefix/drive_c/windows/Fonts/"
  fi
done
drive_c=$prefix/drive_c
rm -rf "$drive_c/Tiefensang"
unzip -q "$package" -d "$drive_c"
game=$drive_c/Games/SH2
mkdir -p "$game/Shell/Scenarios" "$game/Text/English/Messages" "$game/Text/German/Messages"
: >"$game/messages.ini"
shots=$work/screenshots
rm -rf "$shots"
mkdir -p "$shots"

rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for "X display" 30 test -s "$work/display"
DISPLAY=:$(cat "$work/display")
export DISPLAY

prefix_idle() {
  ! "$wineserver" -k0 2>/dev/null
}

for dpi in 96 144 192; do
  echo "-- LogPixels $dpi"
  # Wine reads the density when a process starts; its server goes first, so that none keeps the old.
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 </dev/null
  "$wine" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 </dev/null
  "$wineserver" -w 2>/dev/null || true
  printf ';\r\nPath = C:\\Games\\SH2\r\n' >"$drive_c/Tiefensang/Tiefensang.ini"
  ("$wine" explorer /desktop=scales,1600x1200 'C:\Tiefensang\tiefensang.exe' >>"$work/program.log" 2>&1 </dev/null) &
  wait_for "main window at LogPixels $dpi" 60 window_shown '^Tiefensang$'
  main=$(visible_window '^Tiefensang$')
  read -r x y w h <<<"$(window_geometry "$main")"
  expected_w=$((622 * dpi / 96))
  expected_h=$((438 * dpi / 96))
  [ "$w $h" = "$expected_w $expected_h" ] ||
    fail "at LogPixels $dpi the main window measures $w x $h, not $expected_w x $expected_h"
  # Painted once it is shown; the picture is for looking at.
  xdotool mousemove $((x + w - 5)) $((y + 5))
  screenshot "main-window-$dpi" "$x $y $w $h"
  # The Options button, in the window's own scaled pixels. A click that comes before the window
  # takes clicks is lost, and nothing outside says when it does: the click comes again until the
  # dialog shows (once it is up, the main window takes no click), a few times at most.
  tries=0
  until xdotool mousemove $((x + (456 + 57) * dpi / 96)) $((y + (272 + 17) * dpi / 96)) click 1 &&
    wait_for_seconds 8 window_shown '^Options$'; do
    tries=$((tries + 1))
    [ "$tries" -lt 4 ] || fail "no options dialog at LogPixels $dpi after $tries clicks on Options"
  done
  screenshot "options-dialog-$dpi" "$(window_geometry "$(visible_window '^Options$')")"
  echo "   main window $w x $h"
done
echo "Scales passed; screenshots in $shots"
