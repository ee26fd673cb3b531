#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tiefensang need, when they are missing.
# Usage: scripts/install-deps.sh [--build-only] [extra package ...]
# --build-only installs only what building the two programs and running them needs (scripts/run.sh,
# scripts/package-linux.sh), without the test libraries and tools.
set -euo pipefail

build_only=false
if [ "${1:-}" = "--build-only" ]; then
  build_only=true
  shift
fi

# Building the desktop program and the command line, and running the desktop program.
packages=(
  cmake ninja-build g++ pkg-config
  libcli11-dev
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-liberation
)
if ! $build_only; then
  # The tests, the format check and the map checker.
  packages+=(libgtest-dev libgmock-dev clang-format python3)
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
