#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests, and the end-to-end tests of
# the real binary in a private X server and audio server, the include and format checks), with
# compiler warnings as errors. After scripts/run.sh it builds only the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNOK_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
