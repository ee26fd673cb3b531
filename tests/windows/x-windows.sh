# shellcheck shell=bash
# The windows of an X display as the Windows tests look at them (tests/windows/wine-desktop.sh and
# tests/windows/scales.sh): found by their title, measured, and cut out of a screenshot into the
# sourcing script's folder $shots. Sourced, not run.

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
# screenshot NAME GEOMETRY: the part of the screen at GEOMETRY, as $shots/NAME.png.
screenshot() {
  local name=$1 geometry=$2 x y w h
  import -window root "$shots/screen.png"
  read -r x y w h <<<"$geometry"
  convert "$shots/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/$name.png"
  rm -f "$shots/screen.png"
}
