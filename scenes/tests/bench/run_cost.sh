#!/usr/bin/env bash
# What a steady run costs: CPU of the saver and of the X server (which does the drawing under
# Xvfb) over a minute of animation, and the saver's peak memory. Not a test; it prints figures.
#   run_cost.sh BUILD_DIR WIDTHxHEIGHT [SECONDS] [Key=Value settings...]
# Example: scenes/tests/bench/run_cost.sh build 1920x1080 60 FirstScene=5
set -euo pipefail
build=$(cd "$1" && pwd)
size=$2
seconds=${3:-60}
shift $(($# < 3 ? $# : 3))
export VARNOK_BIN=$build/bin/varnok-saver VARNOK_DATA=$build/share/varnok-saver E2E_OUT=$build/bench
export E2E_BUILD=$build
source "$(dirname "$0")/../../../tests/e2e/lib.sh"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

start_xvfb "$size"
xvfb=${E2E_PIDS[-1]}
write_settings SoundEnabled=0 SceneMinutes=10 FirstScene=1 "$@"
start_saver /s
# Start-up, the intro and the first scene's reveal.
sleep 23
kill -0 "$E2E_SAVER_PID" || fail "the saver ended: $(cat "$E2E_SAVER_LOG")"
s0=$(cpu_ticks "$E2E_SAVER_PID")
x0=$(cpu_ticks "$xvfb")
t0=$(date +%s.%N)
sleep "$seconds"
s1=$(cpu_ticks "$E2E_SAVER_PID")
x1=$(cpu_ticks "$xvfb")
t1=$(date +%s.%N)
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$E2E_SAVER_PID/status")
awk -v s="$((s1 - s0))" -v x="$((x1 - x0))" -v t0="$t0" -v t1="$t1" -v hz="$ticks" \
  -v peak="$peak" -v size="$size" -v extra="$*" 'BEGIN {
    wall = t1 - t0
    printf "%s %s: saver %.2f %% + X server %.2f %% = %.2f %% of one core over %.0f s; peak memory %.1f MB\n",
      size, extra, 100 * s / hz / wall, 100 * x / hz / wall, 100 * (s + x) / hz / wall, wall,
      peak / 1024
  }'
# Stopped as a screensaver manager stops it.
kill -TERM "$E2E_SAVER_PID"
wait_exit "$E2E_SAVER_PID" 5
