#!/usr/bin/env bash
# Runs a cross-built GoogleTest program under Wine, in a private X server and audio server.
#   unit_tests.sh PROGRAM.exe [gtest arguments]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
screen=1024x768
start_xvfb "$screen"
start_pulse
# Tests listen to what they play through the recording device.
pactl set-default-source cap.monitor >/dev/null
export VARNOK_TEST_SCREEN=$screen
wine "$@"
