#!/usr/bin/env bash
# A settings save stalled while it holds the saves' turn: a process stopped in the middle of its
# save, stood in for by a helper that takes the turn and keeps it, with the half-written new
# section such a save leaves. A settings dialog opened meanwhile shows the stored values at once
# (the time until it shows is printed), and its OK is refused with error 75 and changes nothing,
# the stalled save's keys included. Once the turn is free, OK saves.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
CAPTION="Ostrel Unofficial Varnok II Screen Saver"
ERROR_CAPTION="The Unofficial Varnok Screensaver"
start_xvfb 1024x768
start_pulse

all_keys() { wine reg query "${PREFS_KEY%\\*}" /s 2>/dev/null | tr -d '\r' | sort; }

write_settings_reg Volume=3000 SceneMinutes=7
wine reg add "$PREFS_KEY.new" /v Volume /d 1 /f >/dev/null 2>&1
wine "$WINDOWS_BUILD/tests/save_turn_holder.exe" >"$E2E_TMP/holder.out" 2>/dev/null &
HOLDER=$!
E2E_PIDS+=($HOLDER)
for i in $(seq 1 200); do
  grep -q held "$E2E_TMP/holder.out" && break
  sleep 0.05
done
grep -q held "$E2E_TMP/holder.out" || fail "the helper did not take the saves' turn"
all_keys >"$E2E_TMP/before.txt"

start=$(date +%s%N)
start_scr /c
wait_window "$CAPTION" 150 || fail "no settings dialog: $(cat "$E2E_SAVER_LOG")"
ms=$((($(date +%s%N) - start) / 1000000))
echo "settings dialog with a stalled save: shown after ${ms} ms"
[ "$ms" -le 20000 ] || fail "the dialog waited ${ms} ms for the stalled save"
sleep 0.5
WIN=$(xdotool search --onlyvisible --name "^$CAPTION\$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$WIN")"
xdotool mousemove $((X + 48)) $((Y + 346)) click 1   # OK
wait_window "$ERROR_CAPTION" 30 || fail "OK with a stalled save reported nothing"
kill -0 "$E2E_SAVER_PID" || fail "the dialog ended although its values were not saved"
all_keys >"$E2E_TMP/after.txt"
diff "$E2E_TMP/before.txt" "$E2E_TMP/after.txt" >&2 || fail "a refused save changed the registry"
close_box "$ERROR_CAPTION"

# The stalled process goes: its turn is handed on, and OK saves.
kill "$HOLDER"
wait "$HOLDER" 2>/dev/null || true
sleep 0.5
xdotool mousemove $((X + 48)) $((Y + 346)) click 1
wait_exit "$E2E_SAVER_PID" 20
[ "$E2E_RC" = 0 ] || fail "OK did not close the dialog once the turn was free: $E2E_RC"
[ "$(prefs_value SceneMinutes)" = 7 ] && [ "$(prefs_value Volume)" = 3000 ] ||
  fail "OK did not save: $(all_keys)"
echo "stalled save under Wine: the dialog shows at once, its OK is refused until the turn is free"
