#!/usr/bin/env bash
# Builds the desktop program and the command line into build/, then starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target tiefensang tiefensang-cli
exec build/src/gui/tiefensang "$@"
