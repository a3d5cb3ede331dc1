#!/usr/bin/env bash
# Runs the saver window's tests under Wine on two monitors: a virtual X server with two screens
# joined by Xinerama (without RandR, which would show Wine one screen).
#   two_monitors.sh PROGRAM.exe [gtest arguments]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
start_xvfb_with -extension RANDR +xinerama -screen 0 1024x768x24 -screen 1 640x480x24
export VARNOK_TEST_SCREEN=1024x768
wine "$@"
