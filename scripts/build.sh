#!/usr/bin/env bash
# Configures and builds varnok-saver into ./build (or $VARNOK_BUILD_DIR): every target, or only
# the ones named (`build.sh varnok-saver`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNOK_BUILD_DIR:-$root/build}
# Warnings are errors (VARNOK_WERROR=OFF turns that off), and the same for scripts/run.sh and
# scripts/test.sh: a different setting would change every compile command, so the test script
# would build everything again after the run script.
launcher=()
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Without the tests (VARNOK_BUILD_TESTING=OFF, as scripts/run.sh builds) GoogleTest is not
# needed; switching them on later compiles only the tests.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DVARNOK_WERROR="${VARNOK_WERROR:-ON}" -DBUILD_TESTING="${VARNOK_BUILD_TESTING:-ON}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
