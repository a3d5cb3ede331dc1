#!/usr/bin/env bash
# Installs what is missing, builds, and runs the saver ("/s") with the bundled data set.
# On a machine without a display it runs the saver in a virtual X server for a while instead and
# saves pictures of what was shown.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNOK_BUILD_DIR:-$root/build}
# Only what building and running the program need; scripts/test.sh adds what the tests need.
"$root/scripts/install-deps.sh" run
# Only the program (the data set comes with it); scripts/test.sh adds the tests.
VARNOK_BUILD_TESTING=OFF "$root/scripts/build.sh" varnok-saver
bin="$build/bin/varnok-saver"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" /s
fi

# No display: a private X server, a settings folder of its own, pictures of the splash and of
# the first scene.
out=${VARNOK_SCREENSHOT_DIR:-$root/screenshots}
mkdir -p "$out"
tmp=$(mktemp -d)
pulse=
trap 'kill $saver $xvfb $pulse 2>/dev/null || true; rm -rf "$tmp"' EXIT
n=99
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$tmp/config"
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
# Without an audio server the saver would (rightly) report that it found no sound device; give
# it a silent one.
if ! pactl info >/dev/null 2>&1; then
  export XDG_RUNTIME_DIR="$tmp/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L module-native-protocol-unix -L "module-null-sink sink_name=silent" >/dev/null 2>&1 &
  pulse=$!
  for _ in $(seq 1 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
fi
echo "No display found: running the saver in a virtual X server (1280x720) for 40 seconds..."
"$bin" /s 2>"$tmp/saver.log" &
saver=$!
sleep 5
import -window root "$out/splash.png"
sleep 30
import -window root "$out/scene.png"
echo "Saved what was shown: $out/splash.png (intro splash) and $out/scene.png (first scene)."
