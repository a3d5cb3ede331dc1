#!/usr/bin/env bash
# The Windows program under Wine against the Linux program, side by side in one run, in a private
# X server (1920 x 1080) and a private PulseAudio server with a null sink:
#   - CPU of a steady stretch of a scene (after the intro, the transition and the reveal), for
#     the Linux program and for the Windows program under Wine, with sound and without; each
#     counts the program, the X server and the audio server, and under Wine also every process of
#     its Wine prefix (the wineserver, explorer and the other services);
#   - the time from the start of "/s" to its first picture on the screen (a screenshot that is
#     not black), for both; under Wine with the prefix already made.
# CPU is read from /proc/PID/task/*/schedstat (nanoseconds of every thread). Each CPU line is the
# median of ROUNDS rounds, the two programs taking turns.
#
# usage: scripts/bench-wine.sh [SECONDS [ROUNDS]]   (defaults 20 and 3: about 12 minutes)
# Builds nothing: run scripts/build.sh first (with the cross compiler, Wine and NSIS installed).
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
for tool in "$VARNOK_BIN" "$WINDOWS_BUILD/bin/varnok-saver.scr"; do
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

# first_picture START_NS: milliseconds from START_NS until the middle of the screen is not all
# black (or 30000). Only a small part is converted, so that a look takes little time.
first_picture() {
  local start=$1
  while [ $((($(date +%s%N) - start) / 1000000)) -lt 30000 ]; do
    if [ "$(import -window root -crop 200x200+860+440 +repage miff:- 2>/dev/null |
      convert - -format '%[fx:maxima.r+maxima.g+maxima.b]' info: 2>/dev/null)" != 0 ]; then
      echo $((($(date +%s%N) - start) / 1000000))
      return
    fi
    sleep 0.02
  done
  echo 30000
}

# measure NAME COMMAND...: one run of "/s": its first picture, then CPU over a steady stretch.
measure() {
  local name=$1 start pids before after program x pulse
  shift
  start=$(date +%s%N)
  "$@" >"$E2E_TMP/$name.log" 2>&1 &
  E2E_SAVER_PID=$!
  E2E_PIDS+=($E2E_SAVER_PID)
  echo "$(first_picture "$start")" >>"$E2E_TMP/$name.first"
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
# The first picture under Wine once the prefix's server and services run, as Windows runs when it
# starts a saver (only the program starts).
wine cmd /c exit >/dev/null 2>&1
wineserver -p 600 || true
write_settings_reg FirstScene=1 SceneMinutes=60
for round in $(seq 1 "$rounds"); do
  for i in 1 2 3; do
    start=$(date +%s%N)
    wine "$WINDOWS_BUILD/bin/varnok-saver.scr" /s >"$E2E_TMP/warm.log" 2>&1 &
    pid=$!
    E2E_PIDS+=($pid)
    echo "$(first_picture "$start")" >>"$E2E_TMP/wine-warm.first"
    kill "$pid" 2>/dev/null || true
    wait_exit "$pid" 10
    sleep 1
  done
done
wineserver -k 2>/dev/null || true
echo "wine, server running: first picture $(median "$E2E_TMP/wine-warm.first" 1) ms (runs: $(tr '\n' ' ' <"$E2E_TMP/wine-warm.first"))"
for name in linux-sound1 wine-sound1 linux-sound0 wine-sound0; do
  printf '%-12s CPU %5s %% of a core (program %s, X server %s, audio server %s); first picture %s ms (rounds: %s)\n' \
    "$name" "$(median "$E2E_TMP/$name.cpu" 1)" "$(median "$E2E_TMP/$name.cpu" 2)" \
    "$(median "$E2E_TMP/$name.cpu" 3)" "$(median "$E2E_TMP/$name.cpu" 4)" \
    "$(median "$E2E_TMP/$name.first" 1)" "$(tr '\n' ' ' <"$E2E_TMP/$name.first")"
done
for sound in 1 0; do
  awk -v w="$(median "$E2E_TMP/wine-sound$sound.cpu" 1)" \
    -v l="$(median "$E2E_TMP/linux-sound$sound.cpu" 1)" -v s=$sound \
    'BEGIN { printf "Wine / Linux CPU, sound %s: %.2f\n", s ? "on" : "off", w / l }'
done
