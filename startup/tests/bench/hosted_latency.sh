#!/usr/bin/env bash
# How quickly a hosted run answers a screensaver daemon: from start to the first picture in the
# daemon's window, and from SIGTERM to exit (half a second after the first picture, inside the
# transition picture's hold); and how quickly --help and --version answer with no display.
# Not a test; it prints figures.
#   hosted_latency.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-10}
export VARNOK_BIN=$build/bin/varnok-saver VARNOK_DATA=$build/share/varnok-saver E2E_BUILD=$build
source "$(dirname "$0")/../../../tests/e2e/lib.sh"
probe=$build/tests/first_frame_probe
host=$build/tests/x11_preview_host
[ -x "$probe" ] && [ -x "$host" ] || fail "build first_frame_probe and x11_preview_host first"

start_xvfb 1024x768
no_audio_server
write_settings SoundEnabled=0

first=()
term=()
for i in $(seq 1 "$runs"); do
  "$host" 640x480 0 0 >"$E2E_TMP/host.out" &
  hp=$!
  for _ in $(seq 1 100); do [ -s "$E2E_TMP/host.out" ] && break; sleep 0.02; done
  sleep 0.2
  out=$("$probe" 320 240 "$VARNOK_BIN" --window-id "$(head -1 "$E2E_TMP/host.out")")
  first+=("$(awk '/first_frame_ms/ { print $2 }' <<<"$out")")
  term+=("$(awk '/terminate_ms/ { print $2 }' <<<"$out")")
  kill "$hp"
  wait "$hp" 2>/dev/null || true
done

stats() { tr ' ' '\n' <<<"$*" | sort -n | awk '{ v[NR] = $1; s += $1 } END {
  printf "median %d ms, mean %.0f ms, max %d ms (%d runs)\n", v[int((NR + 1) / 2)], s / NR, v[NR], NR }'; }
echo "start -> first picture in a 640x480 daemon window: $(stats "${first[@]}")"
echo "SIGTERM -> exit:                                   $(stats "${term[@]}")"

help=()
for i in $(seq 1 20); do
  t0=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY "$VARNOK_BIN" --help >/dev/null
  env -u DISPLAY -u WAYLAND_DISPLAY "$VARNOK_BIN" --version >/dev/null
  help+=("$((($(date +%s%N) - t0) / 2000000))")
done
echo "--help / --version with no display:                $(stats "${help[@]}")"
