#!/usr/bin/env bash
# Configures and builds varnok-saver into ./build (or $VARNOK_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNOK_BUILD_DIR:-$root/build}
# VARNOK_WERROR=ON (set by scripts/test.sh, which CI runs) makes every warning an error.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNOK_WERROR="${VARNOK_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)"
