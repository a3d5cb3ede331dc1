#!/usr/bin/env bash
# Runs the saver window's tests under Wine on two monitors: a virtual X server with two screens
# joined by Xinerama (without RandR, which would show Wine one screen).
#   two_monitors.sh PROGRAM.exe [gtest arguments]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
for n in $(seq 90 160); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
done
Xvfb ":$n" -extension RANDR +xinerama -screen 0 1024x768x24 -screen 1 640x480x24 -nolisten tcp \
  -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
E2E_PIDS+=($!)
export DISPLAY=":$n"
for i in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
export VARNOK_TEST_SCREEN=1024x768
wine "$@"
