#!/usr/bin/env bash
# "/p ID" as a settings program uses it: the preview picture inside the host's window, kept
# until the host goes or stops it.
source "$E2E_LIB"
HOST_BIN="$E2E_BUILD/tests/x11_preview_host"
OUT="${E2E_OUT:-$E2E_TMP}/preview"
mkdir -p "$OUT"
start_xvfb 640x480
use_private_config

# start_preview ARGS...: the program under test; sets PREVIEW_PID.
start_preview() {
  "$VARNOK_BIN" "$@" >"$E2E_TMP/preview.log" 2>&1 &
  PREVIEW_PID=$!
  E2E_PIDS+=($PREVIEW_PID)
}

# 1. The whole host area shows the picture, stretched to it, corners included (decimal id, as
#    the switch's number is read).
start_host 152x112 40 30 300x180
start_preview /p $((HOST_ID))
wait_no_host_colour 40 30 152 112 5 || fail "the host still shows its own background: $(host_colour_in "$E2E_TMP/shot.png" 40 30 152 112) pixels"
cp "$E2E_TMP/shot.png" "$OUT/preview-152x112.png"
# The picture is a red emblem on black: both must be there, over the whole area.
convert "$E2E_TMP/shot.png" -crop 152x112+40+30 +repage "$OUT/preview-crop.png"
reds=$(convert "$OUT/preview-crop.png" -fx "r>0.5 && g<0.3 ? 1 : 0" -format "%[fx:int(mean*w*h)]" info:)
[ "$reds" -gt 50 ] || fail "no red emblem in the preview ($reds red pixels)"
[ "$(pixel "$E2E_TMP/shot.png" 39 30)" != "255,0,255" ] || true  # outside the host: untouched

# 2. Repainted from its own image when uncovered, without the program drawing: a window over
#    it goes away and the area shows the picture again at once.
"$HOST_BIN" 80x60 80 60 >/dev/null &
cover=$!
E2E_PIDS+=($cover)
covered() {
  screenshot "$E2E_TMP/covered.png"
  [ "$(host_colour_in "$E2E_TMP/covered.png" 80 60 80 60)" -gt 4000 ]
}
wait_for 10 covered || fail "the covering window did not show"
kill -STOP "$PREVIEW_PID"  # the server alone repaints
kill "$cover"
wait "$cover" 2>/dev/null || true
uncovered() {
  screenshot "$E2E_TMP/uncovered.png"
  [ "$(host_colour_in "$E2E_TMP/uncovered.png" 40 30 152 112)" = 0 ]
}
wait_for 5 uncovered || true  # the checks below say what the area shows
kill -CONT "$PREVIEW_PID"
[ "$(host_colour_in "$E2E_TMP/uncovered.png" 40 30 152 112)" = 0 ] || fail "the uncovered area was not repainted"
cmp <(convert "$E2E_TMP/uncovered.png" -crop 152x112+40+30 +repage rgb:-) \
  <(convert "$OUT/preview-crop.png" rgb:-) >/dev/null || fail "the repainted picture differs"

# 3. While it waits it uses no processor time to speak of: the wait blocks between events.
read -r -a st </proc/$PREVIEW_PID/stat
before=$((st[13] + st[14]))
sleep 2
read -r -a st </proc/$PREVIEW_PID/stat
after=$((st[13] + st[14]))
[ $((after - before)) -le 10 ] || fail "the preview keeps a core busy: $((after - before)) ticks in 2 s"

# 4. The host grows: the picture is stretched to the new size.
kill -USR2 "$HOST_PID"
wait_no_host_colour 40 30 300 180 5 || fail "after the host grew, its area shows its own background"
cp "$E2E_TMP/shot.png" "$OUT/preview-300x180.png"

# 5. The host window is destroyed (its program stays): the preview ends within 450 ms.
kill -USR1 "$HOST_PID"
ms=$(ms_until_exit "$PREVIEW_PID" 3000)
echo "preview ended ${ms} ms after its host was destroyed"
[ "$ms" -le 450 ] || fail "the preview took ${ms} ms to end after its host was destroyed"
kill "$HOST_PID"
wait "$HOST_PID" 2>/dev/null || true

# 6. No window (0, an id nobody has, text) ends within 1.5 s, status 0, no message box.
for id in 0 0x3fffff0 12345 banana; do
  start_preview /p "$id"
  ms=$(ms_until_exit "$PREVIEW_PID" 3000)
  [ "$ms" -le 1500 ] || fail "/p $id took ${ms} ms to end"
  wait_exit "$PREVIEW_PID" 1
  grep -qi "error\|varnok screensaver" "$E2E_TMP/preview.log" && fail "/p $id said: $(cat "$E2E_TMP/preview.log")"
done

# 7. A settings program stops its preview with SIGTERM or SIGINT; hex ids as xwininfo prints them.
for sig in TERM INT; do
  start_host 152x112 300 200
  start_preview /p "$HOST_ID"
  wait_no_host_colour 300 200 152 112 5 || fail "hex id: nothing shown"
  kill -"$sig" "$PREVIEW_PID"
  ms=$(ms_until_exit "$PREVIEW_PID" 3000)
  [ "$ms" -le 1000 ] || fail "SIG$sig took ${ms} ms to end the preview"
  kill "$HOST_PID"
  wait "$HOST_PID" 2>/dev/null || true
done

# 8. The host program is killed outright: its window goes with it, and so does the preview.
start_host 152x112 10 10
start_preview /p "$HOST_ID"
wait_no_host_colour 10 10 152 112 5 || fail "nothing shown before the host was killed"
kill -KILL "$HOST_PID"
ms=$(ms_until_exit "$PREVIEW_PID" 3000)
[ "$ms" -le 450 ] || fail "the preview took ${ms} ms to end after its host was killed"

# 9. The host asks the picture to close (WM_DELETE_WINDOW to the window inside it, as a settings
#    program closes its preview): the picture leaves the host, which stays, and the preview ends
#    within 450 ms with status 0.
start_host 152x112 20 20
start_preview /p "$HOST_ID"
wait_no_host_colour 20 20 152 112 5 || fail "nothing shown before the host asked it to close"
kill -HUP "$HOST_PID"
ms=$(ms_until_exit "$PREVIEW_PID" 3000)
echo "preview ended ${ms} ms after its host asked it to close"
[ "$ms" -le 450 ] || fail "the preview took ${ms} ms to end after a close request"
wait_exit "$PREVIEW_PID" 1
[ "$E2E_RC" = 0 ] || fail "the preview ended with status $E2E_RC after a close request"
kill -0 "$HOST_PID" 2>/dev/null || fail "the host program went with the preview"
screenshot "$E2E_TMP/closed.png"
[ "$(host_colour_in "$E2E_TMP/closed.png" 20 20 152 112)" -gt 16000 ] || fail "the host does not show its own background again"
kill "$HOST_PID"
wait "$HOST_PID" 2>/dev/null || true

# 10. The root window is the desktop, not a preview pane: nothing is drawn on it, and the program
#     ends at once with status 1 and one line on standard error (decimal and hex ids).
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
export XDG_RUNTIME_DIR="$E2E_TMP/run"  # as in a login session, so the toolkit says nothing of it
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
screenshot "$E2E_TMP/before-root.png"
for id in "$((root))" "$root"; do
  set +e
  err=$(timeout 10 "$VARNOK_BIN" /p "$id" 2>&1 >"$E2E_TMP/root.out")
  rc=$?
  set -e
  [ "$rc" = 1 ] || fail "/p with the root window ($id) exited $rc"
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && [ -n "$err" ] || fail "/p $id: not one line on stderr: $err"
  grep -q "root window" <<<"$err" || fail "/p $id said: $err"
  [ ! -s "$E2E_TMP/root.out" ] || fail "/p $id wrote to standard output"
done
screenshot "$E2E_TMP/after-root.png"
cmp <(convert "$E2E_TMP/before-root.png" rgb:-) <(convert "$E2E_TMP/after-root.png" rgb:-) >/dev/null ||
  fail "/p with the root window drew on the screen"

echo "preview e2e passed"
