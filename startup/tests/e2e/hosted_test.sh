#!/usr/bin/env bash
# The saver run inside a window that a screensaver daemon made, started the way daemons start
# their savers: --window-id for a settings preview, --root with XSCREENSAVER_WINDOW for the real
# thing. The daemon owns input, grabs and the end of the run; the saver only draws.
source "$E2E_LIB"
HOST_BIN="$E2E_BUILD/tests/x11_preview_host"
PROBE="$E2E_BUILD/tests/x11_grab_probe"
OUT="${E2E_OUT:-$E2E_TMP}/hosted"
mkdir -p "$OUT"
start_xvfb 800x600
xvfb_pid=${E2E_PIDS[-1]}
start_pulse

# nothing_of_its_own PID: the process has no window on screen.
nothing_of_its_own() {
  local w
  w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true)
  [ -z "$w" ] || fail "the hosted run mapped a window of its own: $w"
}

# lit FILE: the share of pixels that are not black.
lit() { convert "$1" -fill white +opaque black -colorspace gray -format "%[fx:mean]" info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
streams() { pactl list short sink-inputs | wc -l; }

# --- A settings preview: --window-id, hex, into a 400 x 300 window, on a first run ---------
use_private_config
rm -f "$E2E_INI"
start_host 400x300 50 50 640x400
start_saver --window-id "$HOST_ID" -fps -visual default
pid=$E2E_SAVER_PID
wait_no_host_colour 50 50 400 300 2 || fail "no picture over the whole window within 2 s"
cp "$E2E_TMP/shot.png" "$OUT/window-id-intro.png"
# Only the window is drawn: the screen around it keeps the server's black.
for xy in "49 49" "451 200" "200 351" "700 500"; do
  # shellcheck disable=SC2086
  [ "$(pixel "$E2E_TMP/shot.png" $xy)" = "0,0,0" ] || fail "drew outside its window at $xy"
done
nothing_of_its_own "$pid"

# Input is the daemon's business: keys, clicks and moves over the window change nothing.
xdotool mousemove 100 100 sleep 0.1 mousemove 300 250 click 1 key a key Escape key KP_Add
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "input ended the hosted run"
# And nothing is grabbed: another program gets the keyboard and the pointer.
probe=$("$PROBE")
[ "$probe" = "keyboard GrabSuccess pointer GrabSuccess" ] || fail "a grab is held: $probe"

# The scenes come after the intro, drawn at the window's size: the intro (15 s), the
# transition picture and the backdrop's reveal.
sleep 22
screenshot "$OUT/window-id-scene.png"
[ "$(host_colour_in "$OUT/window-id-scene.png" 50 50 400 300)" = 0 ] || fail "the scene does not fill the window"
kill -0 "$pid" 2>/dev/null || fail "the run ended by itself"
# A preview pane of a settings program stays silent, though the first run's settings say sound.
[ "$(streams)" = 0 ] || fail "a 400 x 300 preview plays sound"

# A window over it goes away (an unlock dialog, a notification): the uncovered part is drawn
# again at once, not left to the next change of the scene.
"$HOST_BIN" 150x100 120 120 >/dev/null &
cover=$!
E2E_PIDS+=($cover)
sleep 0.5
kill "$cover"
wait "$cover" 2>/dev/null || true
sleep 0.3
screenshot "$E2E_TMP/uncovered.png"
[ "$(host_colour_in "$E2E_TMP/uncovered.png" 50 50 400 300)" = 0 ] || fail "the uncovered part was not drawn again"

# The daemon makes its window larger: the frames follow.
kill -USR2 "$HOST_PID"
wait_no_host_colour 50 50 640 400 3 || fail "after the window grew, $(host_colour_in "$E2E_TMP/shot.png" 50 50 640 400) pixels are not drawn"
cp "$E2E_TMP/shot.png" "$OUT/window-id-resized.png"
sleep 6
screenshot "$OUT/window-id-resized-scene.png"
[ "$(host_colour_in "$OUT/window-id-resized-scene.png" 50 50 640 400)" = 0 ] || fail "the next scene does not fill the grown window"

# A stop and a continue (an unlock dialog) leave it running.
kill -STOP "$pid"
sleep 1
kill -CONT "$pid"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the run did not survive SIGSTOP/SIGCONT"

# The window is destroyed: the run ends, cleanly.
kill -USR1 "$HOST_PID"
ms=$(ms_until_exit "$pid" 3000)
[ "$ms" -le 1000 ] || fail "the run took ${ms} ms to end after its window was destroyed"
wait_exit "$pid" 1
[ "$E2E_RC" = 0 ] || fail "exit status $E2E_RC after the window was destroyed"
[ ! -e "$E2E_INI" ] || fail "a hosted run wrote settings: $(cat "$E2E_INI")"
grep -qi "X Error\|BadWindow\|BadDrawable" "$E2E_SAVER_LOG" && fail "X errors: $(cat "$E2E_SAVER_LOG")"
kill "$HOST_PID"
wait "$HOST_PID" 2>/dev/null || true

# --- The real thing: --root with XSCREENSAVER_WINDOW in decimal (as xsecurelock writes it) ---
write_settings FirstScene=3 SceneMinutes=1
before=$(md5sum "$E2E_INI")
start_host 320x240 400 300
XSCREENSAVER_WINDOW=$((HOST_ID)) start_saver -root --volume 1000
pid=$E2E_SAVER_PID
wait_no_host_colour 400 300 320 240 2 || fail "--root: nothing drawn into XSCREENSAVER_WINDOW"
[ "$(pixel "$E2E_TMP/shot.png" 100 100)" = "0,0,0" ] || fail "--root drew on the root window"
nothing_of_its_own "$pid"
xdotool mousemove 500 400 click 3 key space
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "input ended the --root run"
kill -TERM "$pid"
ms=$(ms_until_exit "$pid" 3000)
echo "SIGTERM to exit: ${ms} ms"
[ "$ms" -le 1000 ] || fail "SIGTERM took ${ms} ms to end the run"
wait_exit "$pid" 1
[ "$E2E_RC" = 0 ] || fail "exit status $E2E_RC after SIGTERM"
[ "$(md5sum "$E2E_INI")" = "$before" ] || fail "a hosted run changed the settings"
kill "$HOST_PID"
wait "$HOST_PID" 2>/dev/null || true

# --- --window-id wins over the daemon's variable; without either, the root window -----------
start_host 200x150 0 0
h1=$HOST_ID
start_host 200x150 300 0
h2=$HOST_ID
XSCREENSAVER_WINDOW=$h1 start_saver --root --window-id "$h2" --no-sound
pid=$E2E_SAVER_PID
wait_no_host_colour 300 0 200 150 2 || fail "--window-id did not win over XSCREENSAVER_WINDOW"
[ "$(host_colour_in "$E2E_TMP/shot.png" 0 0 200 150)" = 30000 ] || fail "drew into XSCREENSAVER_WINDOW too"
kill -TERM "$pid"
wait_exit "$pid" 2
start_saver --root --no-sound
pid=$E2E_SAVER_PID
root_drawn() {
  screenshot "$E2E_TMP/root.png"
  [ "$(pixel "$E2E_TMP/root.png" 400 500)" != "0,0,0" ]
}
wait_for 10 root_drawn || fail "--root alone drew nothing on the root window"
nothing_of_its_own "$pid"
kill -TERM "$pid"
wait_exit "$pid" 2

# --- Overrides with /s: the run uses them and stores nothing, not even the volume keys' -------
write_settings SoundEnabled=1 Volume=4000 SceneMinutes=10
before=$(md5sum "$E2E_INI")
start_saver /s --volume 2000 --scene-minutes 1 --no-sound
wait_window "Ostrel Unofficial Brolt Screen Saver" 10 || fail "/s with overrides showed no window"
sleep 1
xdotool key KP_Subtract key KP_Subtract
sleep 0.3
xdotool key a
wait_exit "$E2E_SAVER_PID" 5
[ "$E2E_RC" = 0 ] || fail "/s with overrides ended with $E2E_RC"
[ "$(md5sum "$E2E_INI")" = "$before" ] || fail "a run with overrides changed the settings: $(cat "$E2E_INI")"

# --- A window that is not there: a clean end with a message, no core, no box ---------------
set +e
out=$("$VARNOK_BIN" --window-id 0x3fffff0 2>&1)
rc=$?
set -e
[ "$rc" = 1 ] || fail "--window-id of no window exited $rc"
grep -q "no window 0x3fffff0" <<<"$out" || fail "no message for a missing window: $out"

# --- Two savers on one audio server (two monitors): only one plays --------------------------
write_settings SoundEnabled=1 Volume=4000
start_host 640x480 0 0
h1=$HOST_ID
start_host 640x480 100 100
h2=$HOST_ID
XSCREENSAVER_WINDOW=$h1 start_saver --root
p1=$E2E_SAVER_PID
XSCREENSAVER_WINDOW=$h2 start_saver --root
p2=$E2E_SAVER_PID
sleep 4
n=$(pactl list short sink-inputs | wc -l)
[ "$n" = 1 ] || fail "two hosted runs without a saver index play $n streams"
kill -TERM "$p1" "$p2"
wait_exit "$p1" 2
wait_exit "$p2" 2
# The daemon's saver index decides when there is one: index 1 stays quiet even alone.
XSCREENSAVER_SAVER_INDEX=1 XSCREENSAVER_WINDOW=$h1 start_saver --root
p1=$E2E_SAVER_PID
XSCREENSAVER_SAVER_INDEX=0 XSCREENSAVER_WINDOW=$h2 start_saver --root
p2=$E2E_SAVER_PID
sleep 4
n=$(pactl list short sink-inputs | wc -l)
[ "$n" = 1 ] || fail "saver indexes 0 and 1 play $n streams"
kill -TERM "$p2"
wait_exit "$p2" 2
no_streams() { [ "$(streams)" = 0 ]; }
wait_for 5 no_streams || true  # the check below names what is left
n=$(streams)
[ "$n" = 0 ] || fail "$n streams left after the sound player ended (index 1 must stay quiet)"
kill -TERM "$p1"
wait_exit "$p1" 2

# --- --window: an ordinary window of its own, resizable, ended by closing it ----------------
write_settings SoundEnabled=1 Volume=4000
before=$(md5sum "$E2E_INI")
start_saver --window
pid=$E2E_SAVER_PID
caption="The Unofficial Varnok II Screen Saver"
wait_window "$caption" 5 || fail "--window showed no window"
win=$(xdotool search --onlyvisible --name "^$caption\$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "${WIDTH}x${HEIGHT}" = 800x600 ] || fail "--window opened at ${WIDTH}x${HEIGHT}"
[ "$(xprop -id "$win" WM_CLASS)" = 'WM_CLASS(STRING) = "varnok-saver", "Varnok-saver"' ] ||
  fail "--window: $(xprop -id "$win" WM_CLASS)"
# window_lit FILE: a picture of the window in FILE, and most of it drawn.
window_lit() {
  import -window "$win" "$1"
  l=$(lit "$1")
  above "$l" 0.8
}
wait_for 10 window_lit "$OUT/own-window.png" || fail "--window: its window is mostly black (lit $l)"
# A hosted run: input ends nothing, nothing is grabbed, and at this size it plays.
xdotool mousemove 100 100 sleep 0.1 mousemove 300 250 click 1 key a key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "input ended the --window run"
probe=$("$PROBE")
[ "$probe" = "keyboard GrabSuccess pointer GrabSuccess" ] || fail "--window holds a grab: $probe"
sleep 3
[ "$(streams)" = 1 ] || fail "--window at 800 x 600 plays $(streams) streams"
# Made smaller, the frames follow the window.
xdotool windowsize "$win" 500 360
# corner_drawn: a picture of the window at its new size, its bottom-right corner drawn.
corner_drawn() {
  import -window "$win" "$OUT/own-window-resized.png"
  [ "$(identify -format %wx%h "$OUT/own-window-resized.png")" = 500x360 ] || return 1
  convert "$OUT/own-window-resized.png" -crop 100x80+400+280 +repage "$E2E_TMP/corner.png"
  l=$(lit "$E2E_TMP/corner.png")
  above "$l" 0.8
}
wait_for 10 corner_drawn || true  # the checks below name what is missing
[ "$(identify -format %wx%h "$OUT/own-window-resized.png")" = 500x360 ] || fail "the window did not take the new size"
above "$l" 0.8 || fail "--window: the resized window's corner is not drawn (lit $l)"
# The close button: the window goes and the run ends, cleanly, having stored nothing.
[ "$("$E2E_BUILD/tests/x11_close_window" "$win")" = sent ] || fail "--window takes no close request"
ms=$(ms_until_exit "$pid" 3000)
[ "$ms" -le 1000 ] || fail "the run took ${ms} ms to end after its window was closed"
wait_exit "$pid" 1
[ "$E2E_RC" = 0 ] || fail "exit status $E2E_RC after the window was closed"
[ "$(md5sum "$E2E_INI")" = "$before" ] || fail "a --window run changed the settings"
[ "$(streams)" = 0 ] || fail "sound goes on after the window was closed"

# --- The X server goes away: the run ends instead of spinning ---------------------------------
start_host 200x150 0 0
start_saver --window-id "$HOST_ID" --no-sound
pid=$E2E_SAVER_PID
sleep 1
kill "$xvfb_pid"
ms=$(ms_until_exit "$pid" 5000)
[ "$ms" -le 5000 ] || fail "the run outlived its X server"

echo "hosted e2e passed"
