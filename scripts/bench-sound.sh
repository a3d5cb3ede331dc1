#!/usr/bin/env bash
# What sound costs, measured side by side in one run under a private X server (1920 x 1080) and a
# private PulseAudio server with a null sink:
#   - CPU of one core over a steady stretch of a scene, counting the program(s), the X server
#     and the audio server, for: this saver with sound on, with sound off, and xscreensaver's
#     pacman at 12 frames a second plus pacat playing one 44.1 kHz stereo float stream;
#   - the saver's peak memory (sound on);
#   - the delay from a play to the server's output (median and largest of 20 plays);
#   - underruns over a run with sound on while stress-ng keeps every core busy, counted by the
#     audio server (its debug log) and by the program (its "ran dry" lines);
#   - underruns over 150 plays that each rewrite the server's queue, under a heavier load: four
#     busy processes per core, and the player at nice 10 (counted by the player).
# CPU is read from /proc/PID/task/*/schedstat (nanoseconds of every thread, child processes
# included).
#
# The three CPU runs are repeated ROUNDS times, one after another, and each line shows the median
# of the rounds: on a shared or virtual machine one round can be off by half a percent.
#
# usage: scripts/bench-sound.sh [SECONDS [STRESS_SECONDS [ROUNDS]]]   (defaults 30, 60 and 3)
# Builds nothing: run scripts/build.sh first. Needs xscreensaver-data-extra, stress-ng and sox.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNOK_BUILD_DIR:-$root/build}
seconds=${1:-30}
stress_seconds=${2:-60}
rounds=${3:-3}
settle=25  # intro splash (15 s), transition and reveal, then a steady scene
export VARNOK_BIN="$build/bin/varnok-saver"
export VARNOK_DATA="$build/share/varnok-saver"
pacman=/usr/libexec/xscreensaver/pacman
[ -x "$pacman" ] || pacman=/usr/lib/xscreensaver/pacman
for tool in "$VARNOK_BIN" "$build/tests/varnok_start_latency" "$pacman"; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 1; }
done
for tool in stress-ng sox pacat; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
source "$root/tests/e2e/lib.sh"

# cpu_ns PID: nanoseconds of CPU used so far by the live threads of PID and of its child
# processes (a saver run has none).
cpu_ns() {
  local sum=0 t ns rest child
  for t in /proc/"$1"/task/*/schedstat; do
    read -r ns rest <"$t" 2>/dev/null && sum=$((sum + ns))
  done
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    sum=$((sum + $(cpu_ns "$child")))
  done
  echo "$sum"
}

# report LABEL NAME=PID...: one line with the total and each part, from values[PID].
report() {
  local label=$1
  shift
  local total=0 parts="" pair name pid value
  for pair in "$@"; do
    name=${pair%%=*}
    pid=${pair#*=}
    value=${values[$pid]}
    parts+="$name $value, "
    total=$(awk -v a="$total" -v b="$value" 'BEGIN { printf "%.2f", a + b }')
  done
  printf '%-34s %6s %%   (%s)\n' "$label" "$total" "${parts%, }"
}

# sample PIDS...: measures each of PIDS over the same stretch; fills values[PID].
declare -A values
sample() {
  local -A before
  local p
  for p in "$@"; do before[$p]=$(cpu_ns "$p"); done
  sleep "$seconds"
  for p in "$@"; do
    values[$p]=$(awk -v ns=$(($(cpu_ns "$p") - before[$p])) -v s="$seconds" \
      'BEGIN { printf "%.2f", ns / (s * 1e7) }')
  done
}

start_xvfb 1920x1080
XVFB_PID=${E2E_PIDS[-1]}
start_pulse
PULSE_PID=$E2E_PULSE_PID

saver_run() {
  write_settings FirstScene=1 SceneMinutes=60 SoundEnabled="$1"
  start_saver /s
  sleep "$settle"
  kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the saver ended: $(cat "$E2E_SAVER_LOG")"
  sample "$E2E_SAVER_PID" "$XVFB_PID" "$PULSE_PID"
}
saver_stop() {
  kill "$E2E_SAVER_PID" 2>/dev/null || true
  wait_exit "$E2E_SAVER_PID" 10
}

stream="$E2E_TMP/stream.raw"
sox -n -r 44100 -c 2 -e floating-point -b 32 -t raw "$stream" synth $((seconds + 15)) sine 440 vol 0.3
pacman_run() {
  "$pacman" --root --delay 83333 >/dev/null 2>&1 &
  PACMAN_PID=$!
  E2E_PIDS+=("$PACMAN_PID")
  pacat --raw --rate=44100 --channels=2 --format=float32le "$stream" &
  PACAT_PID=$!
  E2E_PIDS+=("$PACAT_PID")
  sleep 5
  sample "$PACMAN_PID" "$PACAT_PID" "$XVFB_PID" "$PULSE_PID"
  kill "$PACMAN_PID" "$PACAT_PID" 2>/dev/null || true
  wait "$PACMAN_PID" "$PACAT_PID" 2>/dev/null || true
}

# median_line FILE: the line of FILE (lines from report) with the median total.
median_line() {
  awk '{ for (i = 1; i <= NF; i++) if ($i == "%") { print $(i - 1) "\t" $0; break } }' "$1" |
    sort -n | cut -f2- | awk '{ l[NR] = $0 } END { print l[int((NR + 1) / 2)] }'
}

echo "Measuring $seconds s of each run after $settle s to settle, $rounds rounds..."
peak_kb=0
for round in $(seq 1 "$rounds"); do
  saver_run 1
  kb=$(awk '/^VmHWM/ { print $2 }' /proc/"$E2E_SAVER_PID"/status)
  [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
  report "this saver, sound on" "program=$E2E_SAVER_PID" "audio server=$PULSE_PID" "X server=$XVFB_PID" >>"$E2E_TMP/on"
  saver_stop
  saver_run 0
  report "this saver, sound off" "program=$E2E_SAVER_PID" "audio server=$PULSE_PID" "X server=$XVFB_PID" >>"$E2E_TMP/off"
  saver_stop
  pacman_run
  report "pacman 12 fps + pacat" "pacman=$PACMAN_PID" "pacat=$PACAT_PID" "audio server=$PULSE_PID" "X server=$XVFB_PID" >>"$E2E_TMP/pacman"
done

latency=$("$build/tests/varnok_start_latency" 20) || latency="start latency: not measured"

stress-ng --cpu $((4 * $(nproc))) --timeout 600s >/dev/null 2>&1 &
STRESS_PID=$!
E2E_PIDS+=("$STRESS_PID")
rewrites=$(nice -n 10 "$build/tests/varnok_start_latency" --unrecorded 150) ||
  rewrites="rewrites: not measured"
kill "$STRESS_PID" 2>/dev/null || true

# Underruns: a server that logs them, the saver with sound on, and every core kept busy.
kill "$PULSE_PID"
wait "$PULSE_PID" 2>/dev/null || true
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-level=debug \
  -L module-native-protocol-unix -L "module-null-sink sink_name=cap" \
  >"$E2E_TMP/pulse-debug.log" 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
pactl set-default-sink cap >/dev/null
write_settings FirstScene=1 SceneMinutes=1 SoundEnabled=1
start_saver /s
sleep "$settle"
server_before=$(grep -c "nderrun of '" "$E2E_TMP/pulse-debug.log" || true)
stress-ng --cpu "$(nproc)" --timeout "${stress_seconds}s" >/dev/null 2>&1 || true
kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the saver ended under load: $(cat "$E2E_SAVER_LOG")"
server_after=$(grep -c "nderrun of '" "$E2E_TMP/pulse-debug.log" || true)
program_count=$(grep -c "ran dry" "$E2E_SAVER_LOG" || true)
saver_stop

echo
echo "CPU of one core, ${seconds} s of a steady scene at 1920 x 1080, each round:"
cat "$E2E_TMP/on" "$E2E_TMP/off" "$E2E_TMP/pacman"
echo "the median round of each:"
for f in on off pacman; do median_line "$E2E_TMP/$f"; done
echo "peak memory of the saver, sound on: $((peak_kb / 1024)) MB"
echo "$latency"
echo "underruns over ${stress_seconds} s with every core busy (scene change every minute):" \
  "$((server_after - server_before)) counted by the audio server, $program_count by the program"
echo "rewrites with four busy processes per core and the player at nice 10: $rewrites"
