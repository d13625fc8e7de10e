#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The demo on a fresh Debian 12 machine: installs what is missing, builds lumento-demo in
# build/ and starts it in demo/, where it finds its background picture.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh --build-only

if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build
else
    # A first configuration needs only what the demo needs.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMENTO_BUILD_TESTS=OFF -DLUMENTO_BUILD_BENCH=OFF
fi
cmake --build build --target lumento-demo -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'ADVICE'
lumento-demo is built (build/demo/lumento-demo), but there is no display to show it on:
neither DISPLAY nor WAYLAND_DISPLAY is set. Run the demo from a desktop session, or on a
virtual X server (apt-get install xvfb):

    xvfb-run -a -s "-screen 0 1024x768x24" scripts/demo.sh

ADVICE
    exit 1
fi

cd demo
exec ../build/demo/lumento-demo
