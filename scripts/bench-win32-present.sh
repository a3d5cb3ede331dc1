#!/usr/bin/env bash
# What presenting a frame with GDI costs under Wine, in a private X server of 1920 x 1080: a whole
# frame and one sprite's rectangle, from the drawing component's own memory and from a DIB
# section, in processor time of the program per present (the X server's share not counted).
# usage: scripts/bench-win32-present.sh [PRESENTS]   (default 200; a sprite is presented 10 times
# as often)
# Builds nothing: run scripts/build.sh first (with the cross compiler installed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNOK_BUILD_DIR:-$root/build}
export E2E_LIB="$root/tests/e2e/lib.sh"
export WINE_PREFIX="$build/windows/wine-prefix" WINDOWS_SKIP=""
# shellcheck source=../tests/wine/lib.sh
source "$root/tests/wine/lib.sh"
[ -d "$WINEPREFIX" ] || bash "$root/tests/wine/make_prefix.sh"
start_xvfb 1920x1080
wine "$build/windows/bench/gdi_present_bench.exe" "${1:-200}"
