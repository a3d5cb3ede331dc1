#!/usr/bin/env bash
# Helpers shared by the input and password end-to-end tests. Source after $E2E_LIB.

PROBE="$E2E_BUILD/tests/x11_grab_probe"
mkdir -p "$E2E_OUT"

# sized_window PID W H: prints the id of a visible window of the process with that size.
sized_window() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# wait_sized_window PID W H SECONDS: waits until sized_window finds one.
wait_sized_window() {
  local i
  for i in $(seq 1 $(($4 * 20))); do
    sized_window "$1" "$2" "$3" >/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# gone_sized_window PID W H SECONDS: waits until no such window is visible.
gone_sized_window() {
  local i
  for i in $(seq 1 $(($4 * 20))); do
    sized_window "$1" "$2" "$3" >/dev/null || return 0
    sleep 0.05
  done
  return 1
}

still_running() { kill -0 "$1" 2>/dev/null; }

# The splash (488 x 319 client area and its 4-pixel frame), the password dialog, the notice.
SPLASH="496 327"
ENTER_PASS="277 143"
WRONG_PASS="309 150"
