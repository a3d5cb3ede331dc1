#!/usr/bin/env bash
# The preview under Wine, as the Display control panel starts it: "/p <hwnd>" and "/p:<hwnd>" of
# a host window made by the test (tests/wine/preview_host.cpp). The preview is a child window
# that fills the host's client area, and the program ends within 450 ms of the host's
# destruction. (Wine does not show a child window's pixels inside another process's window: the
# picture itself is tested where it is made.)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
HOST="$WINDOWS_BUILD/tests/preview_host.exe"
start_xvfb 1024x768
write_settings_reg

# preview SWITCH...: the host and a preview in it; the switch's "%s" is the host's handle.
preview() {
  local out="$E2E_TMP/host.out" hwnd="" i args=() destroyed ended delay
  : >"$out"
  wine "$HOST" 152 112 >"$out" 2>"$E2E_TMP/host.err" &
  local host=$!
  E2E_PIDS+=($host)
  for i in $(seq 1 300); do
    hwnd=$(sed -n 's/^hwnd //p' "$out" | tr -d '\r')
    [ -n "$hwnd" ] && break
    sleep 0.05
  done
  [ -n "$hwnd" ] || fail "the host window did not start: $(cat "$E2E_TMP/host.err")"
  for a in "$@"; do args+=("${a//%s/$hwnd}"); done
  start_scr "${args[@]}"
  wait_exit "$host" 40
  [ "$E2E_RC" = 0 ] || fail "${args[*]}: $(cat "$out") $(cat "$E2E_SAVER_LOG")"
  grep -q "^child 152x112 at 0,0 host 152x112" "$out" ||
    fail "${args[*]}: the preview does not fill the host: $(cat "$out")"
  destroyed=$(sed -n 's/^destroyed //p' "$out" | tr -d '\r')
  while kill -0 "$E2E_SAVER_PID" 2>/dev/null; do
    [ $(($(date +%s%N) / 1000000 - destroyed)) -lt 5000 ] || break
    sleep 0.01
  done
  ended=$(($(date +%s%N) / 1000000))
  delay=$((ended - destroyed))
  echo "${args[*]}: the program ended $delay ms after the host's destruction"
  [ "$delay" -le 450 ] || fail "${args[*]}: the program ended $delay ms after the host, not within 450"
  wait_exit "$E2E_SAVER_PID" 5
  [ "$E2E_RC" = 0 ] || fail "${args[*]}: exit code $E2E_RC: $(cat "$E2E_SAVER_LOG")"
}

preview /p %s
preview /p:%s
echo "preview under Wine: a child filling the host, gone with it"
