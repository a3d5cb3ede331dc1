#!/usr/bin/env bash
# The Windows program under Wine against the Linux program, side by side in one run, in a private
# X server (1920 x 1080) and a private PulseAudio server with a null sink:
#   - CPU of a steady stretch of a scene (after the intro, the transition and the reveal), for
#     the Linux program and for the Windows program under Wine, with sound and without; each
#     counts the program, the X server and the audio server, and under Wine also every process of
#     its Wine prefix (the wineserver, explorer and the other services);
#   - the time from the start of "/s" to its first picture on the screen (the pixel in the middle
#     of the screen turns from black to the picture, watched every 2 ms by first_frame_probe), for
#     both; under Wine with the prefix already made, once with the prefix's server and desktop
#     started by the run ("cold") and once with them running, as a Windows session has them.
# CPU is read from /proc/PID/task/*/schedstat (nanoseconds of every thread). Each CPU line is the
# median of ROUNDS rounds, the two programs taking turns.
#
# usage: scripts/bench-wine.sh [SECONDS [ROUNDS]]   (defaults 20 and 3: about 11 minutes)
# Builds nothing: run scripts/test.sh first (with the cross compiler, Wine and NSIS installed), for
# both programs and the probe.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNOK_BUILD_DIR:-$root/build}
seconds=${1:-20}
rounds=${2:-3}
settle=25  # intro splash (15 s), transition and reveal, then a steady scene
export VARNOK_BIN="$build/bin/varnok-saver"
export VARNOK_DATA="$build/share/varnok-saver"
export E2E_LIB="$root/tests/e2e/lib.sh"
export WINDOWS_BUILD="$build/windows"
export WINE_PREFIX="$build/windows/wine-bench-prefix"
PROBE="$build/tests/first_frame_probe"
for tool in "$VARNOK_BIN" "$WINDOWS_BUILD/bin/varnok-saver.scr" "$PROBE"; do
  [ -x "$tool" ] || { echo "missing $tool" >&2; exit 1; }
done
source "$root/tests/wine/lib.sh"

# cpu_ns PID...: nanoseconds of CPU used so far by the live threads of the PIDs.
cpu_ns() {
  local sum=0 p t ns rest
  for p in "$@"; do
    for t in /proc/"$p"/task/*/schedstat; do
      if [ -r "$t" ] && read -r ns rest <"$t" 2>/dev/null; then sum=$((sum + ns)); fi
    done
  done
  echo "$sum"
}
# prefix_pids: every process of the bench's Wine prefix (the program, wineserver, services).
prefix_pids() {
  local f p
  for f in $(grep -lsz "^WINEPREFIX=$WINEPREFIX\$" /proc/[0-9]*/environ 2>/dev/null || true); do
    p=${f#/proc/}
    p=${p%/environ}
    case "$(readlink "/proc/$p/exe" 2>/dev/null)" in */wine*) echo "$p" ;; esac
  done
}
# percent NS: NS over the stretch as a percentage of one core.
percent() { awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.1f", ns / (s * 1e7) }'; }

start_xvfb 1920x1080
XVFB_PID=${E2E_PIDS[-1]}
start_pulse
PULSE_PID=$E2E_PULSE_PID
[ -d "$WINEPREFIX" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }

# first_picture NAME COMMAND...: one start of COMMAND under the probe, which stops it after its
# first picture; appends the milliseconds to NAME.first. The probe's output goes to a file: Wine's
# server and desktop, started by the run, would keep a pipe open.
first_picture() {
  local name=$1
  shift
  "$PROBE" 960 540 "$@" >"$E2E_TMP/probe.out" 2>/dev/null || true
  awk '/^first_frame_ms/ { print $2 }' "$E2E_TMP/probe.out" >>"$E2E_TMP/$name.first"
}

# measure NAME COMMAND...: one run of "/s": CPU over a steady stretch.
measure() {
  local name=$1 pids before after program x pulse
  shift
  "$@" >"$E2E_TMP/$name.log" 2>&1 &
  E2E_SAVER_PID=$!
  E2E_PIDS+=($E2E_SAVER_PID)
  sleep "$settle"
  kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "$name ended: $(cat "$E2E_TMP/$name.log")"
  if [ "${name#wine}" != "$name" ]; then pids=$(prefix_pids); else pids=$E2E_SAVER_PID; fi
  before=("$(cpu_ns $pids)" "$(cpu_ns "$XVFB_PID")" "$(cpu_ns "$PULSE_PID")")
  sleep "$seconds"
  after=("$(cpu_ns $pids)" "$(cpu_ns "$XVFB_PID")" "$(cpu_ns "$PULSE_PID")")
  program=$(percent $((after[0] - before[0])))
  x=$(percent $((after[1] - before[1])))
  pulse=$(percent $((after[2] - before[2])))
  echo "$(awk -v a="$program" -v b="$x" -v c="$pulse" 'BEGIN { printf "%.1f", a + b + c }') $program $x $pulse" >>"$E2E_TMP/$name.cpu"
  kill "$E2E_SAVER_PID" 2>/dev/null || true
  [ "${name#wine}" != "$name" ] && wineserver -k 2>/dev/null || true
  wait_exit "$E2E_SAVER_PID" 10
  sleep 1
}

# median FILE COLUMN: the median of one column.
median() { sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'; }

echo "Measuring $seconds s of each run after $settle s to settle, $rounds rounds..."
for round in $(seq 1 "$rounds"); do
  for sound in 1 0; do
    write_settings FirstScene=1 SceneMinutes=60 SoundEnabled=$sound
    measure "linux-sound$sound" "$VARNOK_BIN" /s
    write_settings_reg FirstScene=1 SceneMinutes=60 SoundEnabled=$sound
    measure "wine-sound$sound" wine "$WINDOWS_BUILD/bin/varnok-saver.scr" /s
  done
done
# The first picture: the Linux program; under Wine with the server and desktop started by the run;
# then with them kept running, as Windows has them when it starts a saver (only the program starts).
write_settings FirstScene=1 SceneMinutes=60
write_settings_reg FirstScene=1 SceneMinutes=60
wineserver -k 2>/dev/null || true
for round in $(seq 1 "$rounds"); do
  for i in 1 2 3; do
    first_picture linux "$VARNOK_BIN" /s
    first_picture wine-cold wine "$WINDOWS_BUILD/bin/varnok-saver.scr" /s
    wineserver -k 2>/dev/null || true
    sleep 1
  done
done
# A console program waiting for input keeps the server and the desktop process; it reads from a
# FIFO that this script holds open until it ends.
mkfifo "$E2E_TMP/keep"
wine cmd <"$E2E_TMP/keep" >/dev/null 2>&1 &
E2E_PIDS+=($!)
exec 9>"$E2E_TMP/keep"
sleep 3
for round in $(seq 1 "$rounds"); do
  for i in 1 2 3; do
    first_picture wine-warm wine "$WINDOWS_BUILD/bin/varnok-saver.scr" /s
    sleep 1
  done
done
wineserver -k 2>/dev/null || true
for name in linux wine-cold wine-warm; do
  printf '%-10s first picture %5s ms, median of: %s\n' "$name" "$(median "$E2E_TMP/$name.first" 1)" \
    "$(tr '\n' ' ' <"$E2E_TMP/$name.first")"
done
for name in linux-sound1 wine-sound1 linux-sound0 wine-sound0; do
  printf '%-12s CPU %5s %% of a core (program %s, X server %s, audio server %s; rounds: %s)\n' \
    "$name" "$(median "$E2E_TMP/$name.cpu" 1)" "$(median "$E2E_TMP/$name.cpu" 2)" \
    "$(median "$E2E_TMP/$name.cpu" 3)" "$(median "$E2E_TMP/$name.cpu" 4)" \
    "$(cut -d' ' -f1 "$E2E_TMP/$name.cpu" | tr '\n' ' ')"
done
for sound in 1 0; do
  awk -v w="$(median "$E2E_TMP/wine-sound$sound.cpu" 1)" \
    -v l="$(median "$E2E_TMP/linux-sound$sound.cpu" 1)" -v s=$sound \
    'BEGIN { printf "Wine / Linux CPU, sound %s: %.2f\n", s ? "on" : "off", w / l }'
done
