#!/usr/bin/env bash
# Makes the Windows package and clicks through the desktop program unpacked from it, under Wine on a
# virtual X display, so what a player downloads is what is tested. Uses the cross build of
# scripts/windows-test.sh when there is one. The Wine prefix, the screenshots and the logs land in
# build-windows/click-through/; the scales (LogPixels 96, 144, 192) their own in build-windows/scales/.
# Usage: scripts/windows-desktop-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh wine wine64 wine64-preloader fonts-wine xvfb xdotool x11-utils imagemagick unzip g++-mingw-w64-x86-64

zip_file=$(scripts/package-windows.sh | tail -1)
# Bounded as a whole: a window that never comes would otherwise leave CI waiting.
timeout 300 tests/windows/click-through.sh "$zip_file" build-windows/click-through
# The main window and the options dialog at 100, 150 and 200 %, each with its screenshot.
timeout 300 tests/windows/scales.sh "$zip_file" build-windows/scales
# The same program once in German, as a German player meets it.
timeout 300 tests/windows/click-through-de.sh "$zip_file" build-windows/click-through-de
