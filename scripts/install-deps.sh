#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Lumento needs to build, test and run (the test command's
# lint and man pages included). With --build-only: only what building the libraries,
# the tools and the demo needs, and running them (no test, lint or benchmark tools).
# Only packages that are missing are installed; apt-get runs as root, else through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libcairo2-dev libpango1.0-dev libsdl2-dev libx11-dev libxcb1-dev
  libpng-dev libjpeg62-turbo-dev libtiff-dev libgif-dev zlib1g-dev libdeflate-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev qtbase5-dev
  clang libclang-rt-14-dev clang-format clang-tidy python3 help2man
  xvfb xauth xdotool imagemagick x11-utils xfonts-base
  x11-xserver-utils
  weston libdecor-0-plugin-1-cairo libegl-mesa0 libgl1-mesa-dri
  libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev libsystemd-dev
  at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0
)
if [ "${1:-}" = "--build-only" ]; then
  packages=(build-essential cmake pkg-config libcairo2-dev libpango1.0-dev libsdl2-dev libx11-dev libxcb1-dev
            libpng-dev libjpeg62-turbo-dev libtiff-dev libgif-dev zlib1g-dev libdeflate-dev fonts-dejavu-core
            libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
