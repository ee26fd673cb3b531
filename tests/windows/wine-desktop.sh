# shellcheck shell=bash
# Shell helpers of the click-throughs (tests/windows/click-through.sh and click-through-de.sh), which
# drive the Windows desktop program under Wine on a virtual X display. Sourced, not run.
# No key goes to a window before it can take it: keys_to and wait_for_keyboard wait until the X server
# gives the keys to Wine and Wine has the window in the foreground with the control that the key is
# meant for holding the focus (the probe, tests/windows/WindowProbe.cpp, asks Wine; it is built here
# with MinGW).
# The sourcing script sets `desktop` (the name of its Wine desktop) and exports its locale, then calls
# wine_desktop_prepare WORK_DIR and start_x_display. A function `before_cleanup`, when it defines one,
# runs first when the script ends.

# shellcheck source=tests/support/waits.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/waits.sh"
# shellcheck source=tests/windows/x-windows.sh
source "$(dirname "${BASH_SOURCE[0]}")/x-windows.sh"

started=$SECONDS
# Limits of the waits, in seconds: a start of the program under Wine, and a window's answer to a key
# or a click. A busy machine (a parallel build, another Wine program) needs some seconds for either.
start_limit=90
answer_limit=30
step() {
  echo "-- $1 (at $((SECONDS - started)) s)"
}

# shellcheck source=tests/windows/find-wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/find-wine.sh"
for tool in Xvfb xdotool xwininfo xprop import convert unzip iconv x86_64-w64-mingw32-g++; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  }
done

xvfb_pid=""
# The processes of this prefix: Wine's own services, the desktop and the program (not the X server,
# which has the prefix in its environment too and is ended by itself).
prefix_processes() {
  local process
  for process in /proc/[0-9]*; do
    if [ "${process#/proc/}" != "$xvfb_pid" ] &&
      tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$prefix"; then
      echo "${process#/proc/}"
    fi
  done
}
wine_desktop_cleanup() {
  local status=$?
  # What the screen showed and what ran when a step failed, to see why.
  if [ "$status" -ne 0 ] && [ -n "$xvfb_pid" ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$work/failure.png" 2>/dev/null || true
    echo "The processes of the prefix at the failure (screen: $work/failure.png):" >&2
    local process
    for process in $(prefix_processes); do
      echo "  $process $(tr '\0' ' ' 2>/dev/null <"/proc/$process/cmdline")" >&2
    done
  fi
  if declare -F before_cleanup >/dev/null; then
    before_cleanup
  fi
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

# wine_desktop_prepare WORK_DIR: the probe and a Wine prefix of the work folder's own, with its server
# running for the whole test and Wine's fonts in place. Sets work, prefix, drive_c and shots.
wine_desktop_prepare() {
  mkdir -p "$1"
  work=$(realpath "$1")
  : >"$work/program.log" # this run's own
  rm -f "$work/failure.png"

  # The probe, built again when its source changed.
  local probe_source
  probe_source=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/WindowProbe.cpp
  probe_exe=$work/window-probe.exe
  if [ ! -f "$probe_exe" ] || [ "$probe_source" -nt "$probe_exe" ]; then
    x86_64-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -municode -static \
      -o "$probe_exe" "$probe_source" -luser32
  fi

  # A prefix of its own, never the user's. Wine refuses a prefix that belongs to someone else. The
  # web browser part stays on: without it Wine has no program for .htm files at all.
  prefix=$work/wine-prefix
  if [ -e "$prefix" ] && [ ! -O "$prefix" ]; then
    rm -rf "$prefix"
  fi
  export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=${CLICK_THROUGH_WINEDEBUG:--all} WINEDLLOVERRIDES='mscoree='
  unset WAYLAND_DISPLAY
  trap wine_desktop_cleanup EXIT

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
  local font
  for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
    if [ -f "/usr/share/wine/fonts/$font" ]; then
      cp -f "/usr/share/wine/fonts/$font" "$prefix/drive_c/windows/Fonts/"
    fi
  done
  drive_c=$prefix/drive_c
  shots=$work/screenshots
  rm -rf "$shots"
  mkdir -p "$shots"
}

start_x_display() {
  step "X display"
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for "X display" "$answer_limit" test -s "$work/display"
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
}

# settings_has LINE: the settings file (the script's $settings) holds the line.
settings_has() {
  [ -f "$settings" ] && iconv -f WINDOWS-1252 -t UTF-8 "$settings" | tr -d '\r' | grep -qxF "$1"
}

# The Wine desktop of the last start, which ends some seconds after the program. A start while it
# is still there hands the program to it, and one while it is ending was seen to leave the program
# without its windows (under load, one start in some eighty), so each start waits for it to be gone:
# the start.exe that the script started, and the explorer.exe that start.exe starts for the desktop,
# which can outlive start.exe by a moment (both have the desktop on their command line).
desktop_pid=""
desktop_ended() {
  if [ -n "$desktop_pid" ] && kill -0 "$desktop_pid" 2>/dev/null; then
    return 1
  fi
  local process
  for process in $(prefix_processes); do
    if tr '\0' ' ' 2>/dev/null <"/proc/$process/cmdline" | grep -qF "/desktop=$desktop,"; then
      return 1
    fi
  done
}
# start_program FOLDER: the packaged program in the script's Wine desktop, started in the folder.
start_program() {
  local folder=$1
  if [ -n "$desktop_pid" ]; then
    wait_for "the last Wine desktop to end" "$answer_limit" desktop_ended
  fi
  (cd "$folder" && exec "$wine" explorer "/desktop=$desktop,1024x768" "C:\\Tiefensang\\tiefensang.exe" \
    >>"$work/program.log" 2>&1 </dev/null) &
  desktop_pid=$!
}
# wait_for_start WHAT TITLE: waits, like wait_for, for the first window of a start. When the Wine
# desktop has ended before the window shows, nothing more can come: it fails at once with the
# desktop's exit status (a Wine process that cannot start at all ends with 1 and, under
# WINEDEBUG=-all, no word).
wait_for_start() {
  local what=$1 title=$2 deadline=$((SECONDS + start_limit)) waited_from=$SECONDS status=0
  until window_shown "$title"; do
    if desktop_ended && ! window_shown "$title"; then
      wait "$desktop_pid" || status=$?
      fail "no $what: the Wine desktop ended with status $status before it showed (its output: $work/program.log)"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "no $what within $start_limit s"
    fi
    sleep 0.1
  done
  echo "   $what: $((SECONDS - waited_from)) s"
}
# Whether tiefensang.exe runs in this prefix. The Wine desktop around it ends some seconds after it
# (more in a new prefix), so the program itself is looked for.
program_running() {
  local process
  for process in /proc/[0-9]*; do
    # The error output goes nowhere first: a process may end between the glob and the read.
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
wait_for_end() {
  wait_for "the program to end" "$answer_limit" program_ended
}

# What Wine says of the desktop's foreground window, one line: its title, the number of the control
# that holds the keyboard focus (0: the window itself), then the texts of the controls asked for.
foreground() {
  "$wine" "$probe_exe" "$desktop" "$@" 2>/dev/null </dev/null | tr -d '\r'
}

keyboard_seen=""
keyboard_expected=""
# keyboard_at TITLE FOCUS [CONTROL TEXT]...: whether keys now reach the window of the title, with the
# control of the number holding the focus: the X server gives the keys to a window of Wine's desktop
# (Wine hands them on to its own foreground window, whichever of its X windows has them), and Wine
# has the window in the foreground with that focus. With controls and texts, they say those texts.
keyboard_at() {
  local controls=() expected wine_says x_focus x_class
  expected="$1"$'\t'"$2"
  shift 2
  while [ $# -ge 2 ]; do
    controls+=("$1")
    expected+=$'\t'"$2"
    shift 2
  done
  wine_says=$(foreground "${controls[@]}")
  x_focus=$(xdotool getwindowfocus 2>/dev/null) || x_focus=""
  x_class=""
  if [ -n "$x_focus" ]; then
    x_class=$(xprop -id "$x_focus" WM_CLASS 2>/dev/null) || x_class=""
  fi
  keyboard_expected=${expected//$'\t'/ | }
  keyboard_seen="the X server's focus on '$x_class', Wine's foreground '${wine_says//$'\t'/ | }'"
  [[ "$x_class" == *'"tiefensang.exe"'* || "$x_class" == *'"explorer.exe"'* ]] && [ "$wine_says" = "$expected" ]
}
# wait_for_keyboard TITLE FOCUS [CONTROL TEXT]...: waits until keyboard_at holds.
wait_for_keyboard() {
  local deadline=$((SECONDS + answer_limit)) waited_from=$SECONDS
  until keyboard_at "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "the keyboard did not come to '$keyboard_expected' within $answer_limit s: $keyboard_seen"
    fi
    sleep 0.1
  done
  echo "   keyboard at $1, control $2: $((SECONDS - waited_from)) s"
}
# keys_to TITLE FOCUS KEY...: the keys, once they reach that window and control.
keys_to() {
  wait_for_keyboard "$1" "$2"
  shift 2
  xdotool key "$@"
}
