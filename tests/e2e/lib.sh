#!/usr/bin/env bash
# Shared helpers for the end-to-end tests: a private virtual X server, a private PulseAudio
# server with a null sink, screenshots, and cleanup. Source it from a test script.
#   VARNOK_BIN   the varnok-saver binary under test (set by CTest)
#   VARNOK_DATA  the data folder of the build (set by CTest)
set -euo pipefail

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/varnok-e2e.XXXXXX")
E2E_PIDS=()
# own_child PID: PID is a process this shell started that has not been reaped. Once it has, its
# number may already belong to another program (tests that run side by side start thousands of
# processes, and the numbers come round again within minutes): never signal that one.
own_child() {
  [ "$(awk '/^PPid:/ { print $2 }' "/proc/$1/status" 2>/dev/null)" = "$$" ]
}
e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    if own_child "$pid"; then kill "$pid" 2>/dev/null || true; fi
  done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_TMP"; else echo "kept $E2E_TMP" >&2; fi
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A settings folder of the test's own, so a run never touches the user's.
use_private_config() {
  export XDG_CONFIG_HOME="$E2E_TMP/config"
  mkdir -p "$XDG_CONFIG_HOME"
  E2E_INI="$XDG_CONFIG_HOME/Unofficial Varnok Screen Saver.ini"
}

# A home, settings folder and temporary folder of the test's own from the start: tests that run
# side by side share none of them (nor the caches and state files programs keep under the home),
# and no test touches the user's.
export HOME="$E2E_TMP/home" TMPDIR="$E2E_TMP/tmp"
mkdir -p "$HOME" "$TMPDIR"
use_private_config

# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds (true) or SECONDS have passed
# (false), looking every 50 ms.
wait_for() {
  local end=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# Writes an initialised store pointing at the build's data folder; extra "Key=Value" arguments
# override the defaults.
write_settings() {
  use_private_config
  local -A v=([Path]="$VARNOK_DATA/" [Volume]=4000 [Thunder]=1 [BackgroundNoise]=1 [IntroChord]=1
    [SoundEffects]=1 [PWProtected]=0 [Password]= [SoundEnabled]=1 [SceneMinutes]=10
    [FirstScene]=1)
  local kv
  for kv in "$@"; do v[${kv%%=*}]=${kv#*=}; done
  {
    echo "[Preferences]"
    local k
    for k in "${!v[@]}"; do echo "$k=${v[$k]}"; done
  } > "$E2E_INI"
  chmod 600 "$E2E_INI"
}

# start_xvfb WIDTHxHEIGHT: a private X server of one screen; exports DISPLAY.
start_xvfb() {
  start_xvfb_with -screen 0 "${1:-1024x768}x24"
}

# start_xvfb_with XVFB_ARGS...: a private X server with these screens and extensions; exports
# DISPLAY. The server takes a free display number itself and says which (-displayfd): tests that
# start at the same moment never end up sharing one server.
start_xvfb_with() {
  local i n=""
  # A test may start several servers: no number of an earlier one is read.
  rm -f "$E2E_TMP/xvfb.display"
  Xvfb -displayfd 3 "$@" -nolisten tcp -noreset 3>"$E2E_TMP/xvfb.display" \
    >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  for i in $(seq 1 200); do
    n=$(cat "$E2E_TMP/xvfb.display" 2>/dev/null)
    [ -n "$n" ] && break
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$n"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "Xvfb did not start on $DISPLAY"
}

# start_pulse: a private PulseAudio server whose null sink "cap" can be recorded. start_saver
# calls it when the test has not chosen, so that a run never plays through the user's own server
# and has sound unless a test asks for none (no_audio_server).
start_pulse() {
  E2E_AUDIO=pulse
  unset PULSE_SERVER
  export XDG_RUNTIME_DIR="$E2E_TMP/run"
  export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
  [ -z "${E2E_PULSE_PID:-}" ] || return 0
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L module-native-protocol-unix -L "module-null-sink sink_name=cap" \
    -L "module-always-sink" >"$E2E_TMP/pulse.log" 2>&1 &
  E2E_PULSE_PID=$!
  E2E_PIDS+=($!)
  local i
  for i in $(seq 1 100); do
    pactl info >/dev/null 2>&1 && { pactl set-default-sink cap >/dev/null; return 0; }
    sleep 0.05
  done
  fail "PulseAudio did not start"
}

# no_audio_server: runs from here on find no audio server, as on a desktop without one.
no_audio_server() {
  E2E_AUDIO=none
  export XDG_RUNTIME_DIR="$E2E_TMP/run-silent"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  export PULSE_SERVER="unix:$E2E_TMP/no-audio-server"
  unset PULSE_RUNTIME_PATH
}

# record_sink FILE: records the null sink's monitor (s16le, 44100 Hz, stereo) in the background.
record_sink() {
  parec -d cap.monitor --raw --format=s16le --rate=44100 --channels=2 >"$1" &
  E2E_PIDS+=($!)
  E2E_REC_PID=$!
}

# start_saver ARGS...: starts the binary in the background; E2E_SAVER_PID, log in E2E_SAVER_LOG.
start_saver() {
  [ -n "${E2E_AUDIO:-}" ] || start_pulse
  E2E_SAVER_LOG="$E2E_TMP/saver.log"
  "$VARNOK_BIN" "$@" >"$E2E_SAVER_LOG" 2>&1 &
  E2E_SAVER_PID=$!
  E2E_PIDS+=($E2E_SAVER_PID)
}

# wait_exit PID SECONDS: waits for a process started by this shell to end and sets E2E_RC to its
# exit code, or to "timeout". Call it directly, not inside $(...): a subshell cannot collect the
# exit code of its parent's child.
wait_exit() {
  local pid=$1 limit=$2 i
  [ "$BASHPID" = "$$" ] || fail "wait_exit must not run in a subshell"
  E2E_RC=timeout
  for i in $(seq 1 $((limit * 20))); do
    if ! own_child "$pid"; then
      E2E_RC=0
      wait "$pid" 2>/dev/null || E2E_RC=$?
      return 0
    fi
    sleep 0.05
  done
}

# wait_window CAPTION SECONDS: waits until a mapped window with that name exists.
wait_window() {
  local i
  for i in $(seq 1 $(($2 * 20))); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# close_box CAPTION: presses Return on a visible window with that caption (a message box).
# Without a window manager the window has to be focused explicitly first.
close_box() {
  local box
  box=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  [ -n "$box" ] || return 1
  xdotool windowfocus --sync "$box" key Return
}

# screenshot FILE.png: the whole root window.
screenshot() { import -window root "$1" 2>/dev/null; }

# pixel FILE X Y: prints "r,g,b" of one pixel of a screenshot.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# host_colour_in FILE X Y W H: how many pixels of the area still show a test host's own
# magenta background (the preview and hosted tests paint their host windows #ff00ff).
host_colour_in() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill black +opaque "#ff00ff" \
    -fill white -opaque "#ff00ff" -format "%[fx:int(mean*w*h+0.5)]" info:
}

# wait_no_host_colour X Y W H SECONDS: until the area shows none of the host's background;
# leaves the last screenshot in $E2E_TMP/shot.png.
wait_no_host_colour() {
  local i
  for i in $(seq 1 $(($5 * 10))); do
    screenshot "$E2E_TMP/shot.png"
    [ "$(host_colour_in "$E2E_TMP/shot.png" "$1" "$2" "$3" "$4")" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# ms_until_exit PID LIMIT_MS: milliseconds until a child of this shell ends (LIMIT_MS + 1 when
# it does not).
ms_until_exit() {
  local pid=$1 limit=$2 start now
  start=$(date +%s%N)
  while own_child "$pid"; do
    now=$(date +%s%N)
    if [ $(((now - start) / 1000000)) -gt "$limit" ]; then
      echo $((limit + 1))
      return
    fi
    sleep 0.01
  done
  now=$(date +%s%N)
  wait "$pid" 2>/dev/null || true
  echo $(((now - start) / 1000000))
}

# start_host SIZE X Y [NEW_SIZE]: a magenta host window made by the test host program
# (tests/x11_preview_host), as a settings program or a daemon makes one; sets HOST_PID and
# HOST_ID (hex).
start_host() {
  "$E2E_BUILD/tests/x11_preview_host" "$@" >"$E2E_TMP/host.out" &
  HOST_PID=$!
  E2E_PIDS+=($HOST_PID)
  local i
  for i in $(seq 1 100); do
    HOST_ID=$(head -1 "$E2E_TMP/host.out")
    [ -n "$HOST_ID" ] && return 0
    sleep 0.05
  done
  fail "the host window did not start"
}
