#!/usr/bin/env bash
# Clicks through the Windows desktop program once in German, as a German player meets it: Wine takes
# the language from the locale (LANG=de_DE.UTF-8, and LC_ALL the same, since Wine reads LC_ALL first
# and this machine need not have the German locale generated), and the program follows Windows'
# language. The main window shows its German rows and button pictures, the options dialog is titled
# "Optionen" and its controls speak German, a message box and the question are German, the files are
# those of an English run, and the settings file gets no Language line. Screenshots of each window
# land in WORK_DIR/screenshots.
# Every wait polls for its state, as in tests/windows/click-through.sh, whose probe it builds too.
# Usage: tests/windows/click-through-de.sh PACKAGE_ZIP WORK_DIR
set -euo pipefail

package=$(realpath "$1")
mkdir -p "$2"
work=$(realpath "$2")

wine=$(command -v wine64 || command -v wine || true)
[ -n "$wine" ] || {
  echo "Wine is not installed" >&2
  exit 1
}
wineserver=$(command -v wineserver || echo "${wine%/*}/wineserver")
for tool in Xvfb xdotool xwininfo import convert unzip iconv x86_64-w64-mingw32-g++; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  }
done

started=$SECONDS
start_limit=90
answer_limit=30
step() {
  echo "-- $1 (at $((SECONDS - started)) s)"
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds)) waited_from=$SECONDS
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no $what within $seconds s"
    sleep 0.1
  done
  echo "   $what: $((SECONDS - waited_from)) s"
}

probe_source=$(dirname "$(realpath "$0")")/WindowProbe.cpp
probe_exe=$work/window-probe.exe
if [ ! -f "$probe_exe" ] || [ "$probe_source" -nt "$probe_exe" ]; then
  x86_64-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -municode -static \
    -o "$probe_exe" "$probe_source" -luser32
fi

prefix=$work/wine-prefix
if [ -e "$prefix" ] && [ ! -O "$prefix" ]; then
  rm -rf "$prefix"
fi
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=${CLICK_THROUGH_WINEDEBUG:--all} WINEDLLOVERRIDES='mscoree='
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
unset LANGUAGE LC_MESSAGES WAYLAND_DISPLAY

xvfb_pid=""
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  sleep 0.5
  local process
  for process in /proc/[0-9]*; do
    # Wine's processes of this prefix; the X server, which has the prefix in its environment too,
    # is ended below.
    if [ "${process#/proc/}" != "$xvfb_pid" ] &&
      tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$prefix"; then
      kill -9 "${process#/proc/}" 2>/dev/null || true
    fi
  done
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

mkdir -p "$prefix"
"$wineserver" -p >/dev/null 2>&1 </dev/null || true
if [ ! -f "$prefix/system.reg" ]; then
  step "Wine prefix"
  DISPLAY='' "$wine" wineboot --init >"$work/wineboot.log" 2>&1 </dev/null
fi
for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
  if [ -f "/usr/share/wine/fonts/$font" ]; then
    cp -f "/usr/share/wine/fonts/$font" "$prefix/drive_c/windows/Fonts/"
  fi
done

step "Unpacking $(basename "$package")"
drive_c=$prefix/drive_c
rm -rf "$drive_c/Tiefensang"
unzip -q "$package" -d "$drive_c"
program_dir=$drive_c/Tiefensang
settings=$program_dir/Tiefensang.ini
game="$drive_c/Spiele/Silent Hunter II"
rm -rf "$drive_c/Spiele"
mkdir -p "$game/Shell/Scenarios" "$game/Text/English/Messages" "$game/Text/German/Messages"
: >"$game/messages.ini"
printf 'Path = C:\\Spiele\\Silent Hunter II\r\n' >"$settings"
shots=$work/screenshots
rm -rf "$shots"
mkdir -p "$shots"

step "X display"
rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for "X display" "$answer_limit" test -s "$work/display"
DISPLAY=:$(cat "$work/display")
export DISPLAY

visible_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1
}
window_shown() {
  [ -n "$(visible_window "$1")" ]
}
window_gone() {
  [ -z "$(visible_window "$1")" ]
}
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
screenshot() {
  import -window root "$shots/screen.png"
  read -r x y w h <<<"$2"
  convert "$shots/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/$1.png"
  rm -f "$shots/screen.png"
}
start_program() {
  (cd "$work" && exec "$wine" explorer /desktop=click-through-de,1024x768 "C:\\Tiefensang\\tiefensang.exe" \
    >>"$work/program.log" 2>&1 </dev/null) &
}
program_running() {
  local process
  for process in /proc/[0-9]*; do
    if [ "$(tr '\0' '\n' 2>/dev/null <"$process/cmdline" | head -1)" = 'C:\Tiefensang\tiefensang.exe' ] &&
      tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$prefix"; then
      return 0
    fi
  done
  return 1
}
program_ended() {
  ! program_running
}
# What Wine says of the foreground window: its title, the control with the focus, the controls' texts.
foreground() {
  "$wine" "$probe_exe" click-through-de "$@" 2>/dev/null </dev/null | tr -d '\r'
}
# wait_says TITLE FOCUS [ID TEXT]...: waits until the foreground window has that title and focus and
# its controls say those texts (so that the keys that follow reach it).
wait_says() {
  local title=$1 focus=$2 ids=() expected
  shift 2
  expected="$title"$'\t'"$focus"
  while [ $# -ge 2 ]; do
    ids+=("$1")
    expected+=$'\t'"$2"
    shift 2
  done
  says() {
    [ "$(foreground "${ids[@]}")" = "$expected" ]
  }
  local deadline=$((SECONDS + answer_limit))
  until says; do
    [ "$SECONDS" -lt "$deadline" ] || fail "Wine's foreground says '$(foreground "${ids[@]}" | tr '\t' '|')', not '${expected//$'\t'/|}'"
    sleep 0.1
  done
  echo "   $title says what it should"
}
settings_has() {
  [ -f "$settings" ] && iconv -f WINDOWS-1252 -t UTF-8 "$settings" | tr -d '\r' | grep -qxF "$1"
}
button() {
  echo "$((main_x + 513)) $((main_y + 240 + 32 * $1 + 17))"
}
click() {
  # shellcheck disable=SC2046
  xdotool mousemove $(button "$1") click 1
}

step "The main window in German"
start_program
wait_for "main window" "$start_limit" window_shown '^Tiefensang$'
main=$(visible_window '^Tiefensang$')
read -r main_x main_y main_w main_h <<<"$(window_geometry "$main")"
wait_says Tiefensang 0
screenshot main-window-de "$main_x $main_y $main_w $main_h"

step "Erzeugen writes the mission"
click 3
mission_written() {
  [ -s "$game/Shell/Scenarios/Tiefensang.sdf" ] && [ -s "$program_dir/Tiefensang.mis" ]
}
wait_for "scenario and mission files" "$answer_limit" mission_written
sleep 0.3 # the status line repaints; the screenshot is only for looking at
screenshot main-window-generated-de "$main_x $main_y $main_w $main_h"
head -c 200 "$program_dir/Tiefensang.mis" | grep -q 'Tiefensang' || fail "the mission file is not the program's own"

step "The options window is titled Optionen and speaks German"
wait_says Tiefensang 0
click 1
wait_for "Optionen" "$answer_limit" window_shown '^Optionen$'
wait_says Optionen 1 1 "Schließen" 201 "Datei" 203 "Titel" 205 "Spielverzeichnis:" 208 "Deutsche Funktexte" \
  209 "Dieser Ordner enthält Silent Hunter II (messages.ini)." 210 "Startwert" 213 "Sprache"
screenshot options-de "$(window_geometry "$(visible_window '^Optionen$')")"
xdotool key Escape
wait_for "Optionen to hide" "$answer_limit" window_gone '^Optionen$'

step "A message box in German: Hilfe with no help page"
mv "$program_dir/Help.htm" "$program_dir/Help.htm.away"
mv "$program_dir/Hilfe.htm" "$program_dir/Hilfe.htm.away"
wait_says Tiefensang 0
click 0
wait_for "Fehler" "$answer_limit" window_shown '^Fehler$'
wait_says Fehler 1
# The German page is looked for first, then the English one.
box_text=$(foreground 65535 | cut -f3)
[[ "$box_text" == "Kein Browser gefunden"*"Die Hilfeseite Hilfe.htm fehlt. Gesucht wurde in:"*'C:\Tiefensang\Hilfe.htm'*'C:\Tiefensang\Help.htm'* ]] ||
  fail "the box says: $box_text"
screenshot message-box-de "$(window_geometry "$(visible_window '^Fehler$')")"
xdotool key Return
wait_for "the box to close" "$answer_limit" window_gone '^Fehler$'
mv "$program_dir/Help.htm.away" "$program_dir/Help.htm"
mv "$program_dir/Hilfe.htm.away" "$program_dir/Hilfe.htm"

step "Schließen saves the settings, in the program's own English words"
wait_says Tiefensang 0
click 4
wait_for "the program to end" "$answer_limit" program_ended
settings_has "Scope = Medium" || fail "the settings file lost its English values: $(cat "$settings")"
if iconv -f WINDOWS-1252 -t UTF-8 "$settings" | grep -q '^Language'; then
  fail "the settings file got a Language line nobody chose: $(cat "$settings")"
fi

step "The question in German: no game in the folder"
rm "$game/messages.ini"
start_program
wait_for "Optionen" "$start_limit" window_shown '^Optionen$'
wait_says Optionen 1
xdotool key Return
wait_for "the question" "$answer_limit" window_shown '^Tiefensang$'
wait_says Tiefensang 7
screenshot question-de "$(window_geometry "$(visible_window '^Tiefensang$')")"
# "Tiefensang beenden" ends the program; its first letter is its key.
xdotool key t
wait_for "the program to end" "$answer_limit" program_ended

echo "German click-through passed in $((SECONDS - started)) s; screenshots in $shots"
