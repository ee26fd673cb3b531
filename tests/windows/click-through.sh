#!/usr/bin/env bash
# Clicks through the Windows desktop program as a player would, under Wine on a virtual X display,
# with the programs unpacked from the Windows package: the first start shows the options dialog, whose
# Close asks while no game directory is chosen (Enter answers "Choose a folder", the default); a game directory chosen in its tree
# by keyboard and Close bring up the main window; the arrows step an option with any mouse button and
# write the settings file; dragging the picture moves the window; Generate writes the scenario, both
# message files and the mission file (beside the settings file, not in the folder it was started in); Help with its page missing says so; Defaults and Close save and
# end the program. A second start goes straight to the main window, with the dialog in the stored
# directory and its German radio switch saved on Close; without the game there, "End Tiefensang" in the question ends the program without saving.
# Screenshots of the windows land in WORK_DIR/screenshots.
# Usage: tests/windows/click-through.sh PACKAGE_ZIP WORK_DIR
# CLICK_THROUGH_WINEDEBUG gives Wine's debug channels (for example +timestamp,+process); the programs'
# output goes to WORK_DIR/program.log.
set -euo pipefail

package=$(realpath "$1")
mkdir -p "$2"
work=$(realpath "$2")

wine=$(command -v wine64 || command -v wine || true)
if [ -z "$wine" ]; then
  echo "Wine is not installed" >&2
  exit 1
fi
wineserver=$(command -v wineserver || echo "${wine%/*}/wineserver")
for tool in Xvfb xdotool xwininfo import convert unzip iconv; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  }
done

started=$SECONDS
step() {
  echo "-- $1 (at $((SECONDS - started)) s)"
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Polls a command every tenth of a second until it succeeds or the seconds have passed.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  local waited_from=$SECONDS
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "no $what within $seconds s"
    fi
    sleep 0.1
  done
  echo "   $what: $((SECONDS - waited_from)) s"
}

# A prefix of its own, never the user's. Wine refuses a prefix that belongs to someone else. The web
# browser part stays on: without it Wine has no program for .htm files at all.
prefix=$work/wine-prefix
if [ -e "$prefix" ] && [ ! -O "$prefix" ]; then
  rm -rf "$prefix"
fi
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=${CLICK_THROUGH_WINEDEBUG:--all} WINEDLLOVERRIDES='mscoree='
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY

# The processes of this prefix: Wine's own services, the desktop and the program.
prefix_processes() {
  local process
  for process in /proc/[0-9]*; do
    if tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$prefix"; then
      echo "${process#/proc/}"
    fi
  done
}
xvfb_pid=""
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  # A process that lost its server can stay behind; nothing of this prefix outlives the test.
  sleep 0.5
  local leftover
  leftover=$(prefix_processes)
  if [ -n "$leftover" ]; then
    # shellcheck disable=SC2086
    kill -9 $leftover 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# One Wine server for the whole run, so that each start of the program finds it running.
mkdir -p "$prefix"
"$wineserver" -p >/dev/null 2>&1 </dev/null || true
if [ ! -f "$prefix/system.reg" ]; then
  step "Wine prefix"
  # Without a display, so that no installer offers itself.
  DISPLAY='' "$wine" wineboot --init >"$work/wineboot.log" 2>&1 </dev/null
fi
# Wine's own fonts, so that message boxes and captions draw as on Windows (the caption's glyphs
# come from Marlett).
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
[ -f "$program_dir/tiefensang.exe" ] || fail "the package holds no Tiefensang/tiefensang.exe"

# A game directory with a blank and a letter beyond ASCII in its path.
game_name='Spiele für U-Boote'
game="$drive_c/$game_name/Silent Hunter II"
game_windows="C:\\$game_name\\Silent Hunter II"
rm -rf "${drive_c:?}/$game_name"
mkdir -p "$game/Shell/Scenarios" "$game/Text/English/Messages" "$game/Text/German/Messages"
: >"$game/messages.ini"
# The folder the program is started in, which gets no file: the mission file goes beside the settings.
started_in=$work/started-in
rm -rf "$started_in"
mkdir -p "$started_in"
shots=$work/screenshots
rm -rf "$shots"
mkdir -p "$shots"

# The rows stand in the choice table's order, which the command line lists.
step "Option rows from the packaged command line"
DISPLAY='' "$wine" "C:\\Tiefensang\\tiefensang-cli.exe" --list-options >"$work/options.txt" 2>&1 </dev/null ||
  fail "the packaged command line did not list its options: $(cat "$work/options.txt")"
scope_row=$(tr -d '\r' <"$work/options.txt" | grep '^--' | grep -n '(Scope)$' | cut -d: -f1)
[ -n "$scope_row" ] || fail "no Scope option in: $(cat "$work/options.txt")"
scope_row=$((scope_row - 1))

step "X display"
rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for "X display" 10 test -s "$work/display"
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
# Where a window stands on the screen: "X Y WIDTH HEIGHT". In Wine's virtual desktop xwininfo gives
# the true position (xdotool's doubles it).
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
screenshot() {
  local name=$1 geometry=$2
  import -window root "$shots/screen.png"
  read -r x y w h <<<"$geometry"
  convert "$shots/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/$name.png"
  rm -f "$shots/screen.png"
}
settings_has() {
  [ -f "$settings" ] && iconv -f WINDOWS-1252 -t UTF-8 "$settings" | tr -d '\r' | grep -qxF "$1"
}

start_program() {
  (cd "$started_in" && exec "$wine" explorer /desktop=click-through,1024x768 "C:\\Tiefensang\\tiefensang.exe" \
    >>"$work/program.log" 2>&1 </dev/null) &
}
# Whether tiefensang.exe runs in this prefix. The Wine desktop around it ends some seconds after it
# (more in a new prefix), so the program itself is looked for.
program_running() {
  local process
  for process in /proc/[0-9]*; do
    if [ "$(tr '\0' '\n' <"$process/cmdline" 2>/dev/null | head -1)" = 'C:\Tiefensang\tiefensang.exe' ] &&
      tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$prefix"; then
      return 0
    fi
  done
  return 1
}
program_ended() {
  ! program_running
}
wait_for_end() {
  wait_for "the program to end" 15 program_ended
}

step "First start: the options dialog comes first"
start_program
wait_for "options dialog" 30 window_shown '^Options$'
window_gone '^Tiefensang$' || fail "the main window is shown before the options dialog"
[ ! -e "$settings" ] || fail "a settings file exists before anything was chosen"
dialog=$(visible_window '^Options$')

step "Close without a game directory asks; Enter answers No and the dialog stays"
xdotool key Return
wait_for "question box" 10 window_shown '^Tiefensang$'
screenshot question "$(window_geometry "$(visible_window '^Tiefensang$')")"
xdotool key Return
wait_for "the question to close" 10 window_gone '^Tiefensang$'
window_shown '^Options$' || fail "the options dialog closed after No"

step "Choosing the game directory in the tree by keyboard"
# From Close through the two boxes and the drive chooser into the tree; the letters find the folder,
# Right opens it and goes down to its first folder.
xdotool key Tab Tab Tab Tab
xdotool type --delay 50 'sp'
xdotool key Right Right
sleep 0.3 # the tree repaints its selection; the screenshot is only for looking at
screenshot options-dialog "$(window_geometry "$dialog")"
xdotool key Return
wait_for "main window after Close" 15 window_shown '^Tiefensang$'
wait_for "the options dialog to hide" 10 window_gone '^Options$'
main=$(visible_window '^Tiefensang$')
read -r main_x main_y main_w main_h <<<"$(window_geometry "$main")"
[ "$main_w $main_h" = "622 438" ] || fail "the main window measures $main_w x $main_h"

# Clicks a point of the main window, in its own pixels.
click_at() {
  local x=$1 y=$2 button=${3:-1}
  xdotool mousemove $((main_x + x)) $((main_y + y)) click "$button"
}
row_top=$((120 + 22 * scope_row))
up_arrow="264 $((row_top + 11))"
down_arrow="280 $((row_top + 11))"
button() {
  echo "513 $((240 + 32 * $1 + 17))"
}

step "Arrows: release of any mouse button steps the option and writes the settings"
sleep 0.3
screenshot main-window "$main_x $main_y $main_w $main_h"
# shellcheck disable=SC2086
click_at $down_arrow 1
wait_for "Scope = Large in the settings file" 10 settings_has "Scope = Large"
settings_has "Path = $game_windows" || fail "the settings file names another game directory: $(cat "$settings")"
# shellcheck disable=SC2086
click_at $down_arrow 3
wait_for "Scope = Huge after a right-button release" 10 settings_has "Scope = Huge"
# shellcheck disable=SC2086
click_at $up_arrow 2
wait_for "Scope = Large after a middle-button release" 10 settings_has "Scope = Large"
# A double click is two clicks: down from Large to Huge and round to Small, then up round to Huge
# and back to Large.
double_click_at() {
  xdotool mousemove $((main_x + $1)) $((main_y + $2)) click --repeat 2 --delay 80 1
}
# shellcheck disable=SC2086
double_click_at $down_arrow
wait_for "Scope = Small after a double click down" 10 settings_has "Scope = Small"
# shellcheck disable=SC2086
double_click_at $up_arrow
wait_for "Scope = Large after a double click up" 10 settings_has "Scope = Large"

step "Dragging the picture moves the window"
xdotool mousemove $((main_x + 400)) $((main_y + 60)) mousedown 1
for offset in 10 20 30 40; do
  sleep 0.05
  xdotool mousemove $((main_x + 400 + offset)) $((main_y + 60 + offset / 2))
done
sleep 0.1
xdotool mouseup 1
moved_to() {
  [ "$(window_geometry "$main" | cut -d' ' -f1-2)" = "$1" ]
}
wait_for "the window 40 right and 20 down" 5 moved_to "$((main_x + 40)) $((main_y + 20))"
read -r main_x main_y main_w main_h <<<"$(window_geometry "$main")"

step "Keys: the arrow's row has the focus; Tab moves it, the step keys step its option"
# The arrows above gave the Scope row the focus. Tab and Shift+Tab go to the next row and back.
xdotool key Tab shift+Tab Next
wait_for "Scope = Huge after Page Down" 10 settings_has "Scope = Huge"
xdotool key Up
wait_for "Scope = Large after Up" 10 settings_has "Scope = Large"
sleep 0.3
screenshot main-window-focus "$main_x $main_y $main_w $main_h"

step "Generate writes the scenario, both message files and the mission file"
sdf=$game/Shell/Scenarios/Tiefensang.sdf
messages_written() {
  compgen -G "$game/Text/English/Messages/*.msg" >/dev/null && compgen -G "$game/Text/German/Messages/*.msg" >/dev/null
}
mission_written() {
  [ -s "$sdf" ] && messages_written && [ -s "$program_dir/Tiefensang.mis" ]
}
# shellcheck disable=SC2046
click_at $(button 3)
wait_for "scenario, message and mission files" 30 mission_written
[ -z "$(ls -A "$started_in")" ] || fail "the program wrote into the folder it was started in: $(ls -A "$started_in")"
sleep 0.3
screenshot main-window-generated "$main_x $main_y $main_w $main_h"

step "The status line has a tooltip (the seed of the mission, and the way to its map)"
visible_windows() {
  xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l
}
windows_before=$(visible_windows)
more_windows() {
  [ "$(visible_windows)" -gt "$windows_before" ]
}
xdotool mousemove $((main_x + 336)) $((main_y + 410))
wait_for "the status line's tooltip" 10 more_windows
sleep 0.2
screenshot status-tooltip "$main_x $main_y $main_w $((main_h + 60))"
screenshot status-tooltip "$main_x $main_y $main_w $((main_h + 60))"
xdotool mousemove $((main_x + 560)) $((main_y + 60))

step "Help with the help page missing"
mv "$program_dir/Help.htm" "$program_dir/Help.htm.away"
# shellcheck disable=SC2046
click_at $(button 0)
wait_for "error box" 10 window_shown '^Error$'
screenshot help-missing "$main_x $main_y $main_w $main_h"
xdotool key Return
wait_for "the error box to close" 10 window_gone '^Error$'
xdotool key F1
wait_for "error box after F1" 10 window_shown '^Error$'
xdotool key Return
wait_for "the error box to close" 10 window_gone '^Error$'
mv "$program_dir/Help.htm.away" "$program_dir/Help.htm"

step "Defaults, then Close: the settings file gets the defaults and the program ends"
# shellcheck disable=SC2046
click_at $(button 2)
sleep 0.5
settings_has "Scope = Large" || fail "Defaults wrote the settings file"
# shellcheck disable=SC2046
click_at $(button 4)
wait_for "Scope = Medium after Close" 10 settings_has "Scope = Medium"
wait_for "the main window to close" 10 window_gone '^Tiefensang$'
wait_for_end
settings_has "Window position = $main_x,$main_y" || fail "the dragged window's place was not kept: $(cat "$settings")"

step "Second start: the main window comes at once, the dialog stands in the stored directory"
start_program
wait_for "main window" 30 window_shown '^Tiefensang$'
window_gone '^Options$' || fail "the options dialog came up although the game directory is valid"
main=$(visible_window '^Tiefensang$')
kept_at="$main_x $main_y"
read -r main_x main_y main_w main_h <<<"$(window_geometry "$main")"
[ "$main_x $main_y" = "$kept_at" ] || fail "the main window opened at $main_x $main_y, not where it was dragged to"
# shellcheck disable=SC2046
click_at $(button 1)
wait_for "options dialog" 10 window_shown '^Options$'
sleep 0.3
screenshot options-dialog-again "$(window_geometry "$(visible_window '^Options$')")"
# Past the tree to the German radio switch, which Space turns on.
xdotool key Tab Tab Tab Tab Tab space Escape
wait_for "the options dialog to hide after Esc" 10 window_gone '^Options$'
xdotool key Escape # on the main window, Escape is Close
wait_for_end
settings_has "Path = $game_windows" || fail "the game directory was lost: $(cat "$settings")"
settings_has "German radio texts = Yes" || fail "the German radio switch was not saved: $(cat "$settings")"

step "Giving up: without the game the dialog comes first, and Yes ends the program unsaved"
rm "$game/messages.ini"
before=$(md5sum <"$settings")
start_program
wait_for "options dialog" 30 window_shown '^Options$'
xdotool key Return
wait_for "question box" 10 window_shown '^Tiefensang$'
# "End Tiefensang" is the answer that ends the program; its first letter is its key.
xdotool key e
wait_for_end
window_gone '^Tiefensang$' || fail "the main window was shown after giving up"
[ "$(md5sum <"$settings")" = "$before" ] || fail "giving up rewrote the settings file"

step "A first start finds the game where it is usually installed, and Close takes it"
rm "$settings"
installed="$drive_c/Program Files/Silent Hunter II"
installed_windows='C:\Program Files\Silent Hunter II'
rm -rf "$installed"
mkdir -p "$installed/Shell/Scenarios" "$installed/Text/English/Messages" "$installed/Text/German/Messages"
: >"$installed/messages.ini"
start_program
wait_for "options dialog" 30 window_shown '^Options$'
sleep 0.3
screenshot options-dialog-found "$(window_geometry "$(visible_window '^Options$')")"
xdotool key Return
wait_for "main window after Close, without a question" 15 window_shown '^Tiefensang$'
window_gone '^Options$' || fail "the dialog stayed although the game was found"
xdotool key Escape
wait_for_end
settings_has "Path = $installed_windows" || fail "the game found was not taken: $(cat "$settings")"
rm -rf "$installed"

echo "Click-through passed in $((SECONDS - started)) s; screenshots in $shots"
