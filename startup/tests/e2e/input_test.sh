#!/usr/bin/env bash
# An unprotected run as a user meets it: the splash, then the saver window. Keys, a click and a
# move of three pixels end it; two pixels do not; the volume is stored only when the run ends
# from the saver window.
source "$E2E_LIB"
source "$(dirname "$0")/input_lib.sh"

start_xvfb 800x600
# "03000" reads as 3000; a run that stores the volume writes it back as "3000".
settings() { write_settings PWProtected=0 Volume=03000 "$@"; }

# 1. A key on the splash ends the run; the stored volume is left alone.
settings
start_saver /s
wait_sized_window "$E2E_SAVER_PID" $SPLASH 10 || fail "no splash"
sleep 0.5
screenshot "$E2E_OUT/splash.png"
xdotool key a
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" = 0 ] || fail "a key on the splash did not end the run: $E2E_RC"
grep -qx "Volume=03000" "$E2E_INI" || fail "ending from the splash stored the volume"

# 2. On the splash the first mouse event is swallowed and two pixels stay; three pixels end it.
settings
start_saver /s
wait_sized_window "$E2E_SAVER_PID" $SPLASH 10 || fail "no splash"
sleep 0.5
xdotool mousemove 400 300
sleep 0.3
xdotool mousemove 402 300
sleep 0.3
xdotool mousemove 404 302
sleep 0.5
still_running "$E2E_SAVER_PID" || fail "two-pixel moves ended the run"
xdotool mousemove 407 302
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" = 0 ] || fail "a three-pixel move did not end the run: $E2E_RC"

# 3. After the splash, on the saver window: a key press ends the run and stores the volume.
settings
start_saver /s
wait_sized_window "$E2E_SAVER_PID" $SPLASH 10 || fail "no splash"
gone_sized_window "$E2E_SAVER_PID" $SPLASH 25 || fail "the splash did not close"
sleep 1
still_running "$E2E_SAVER_PID" || fail "the run ended with the splash"
sized_window "$E2E_SAVER_PID" 800 600 >/dev/null || fail "no full-screen saver window"
screenshot "$E2E_OUT/saver_window.png"
xdotool key Escape
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" = 0 ] || fail "a key on the saver window did not end the run: $E2E_RC"
grep -qx "Volume=3000" "$E2E_INI" || fail "the volume was not stored: $(grep Volume "$E2E_INI")"

# 4. After the splash: the first move is swallowed, two pixels stay, three end the run.
settings
start_saver /s
# Seen first: on a busy machine it may not be up yet, and "gone" would hold at once.
wait_sized_window "$E2E_SAVER_PID" $SPLASH 10 || fail "no splash"
gone_sized_window "$E2E_SAVER_PID" $SPLASH 25 || fail "the splash did not close"
wait_sized_window "$E2E_SAVER_PID" $SPLASH 1 && fail "splash still there"
sleep 1
xdotool mousemove 100 100
sleep 0.3
xdotool mousemove 102 100
sleep 0.3
xdotool mousemove 102 102
sleep 0.5
still_running "$E2E_SAVER_PID" || fail "two-pixel moves ended the run on the saver window"
xdotool mousemove 102 105
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" = 0 ] || fail "a three-pixel move did not end the run: $E2E_RC"

echo "input: passed"
