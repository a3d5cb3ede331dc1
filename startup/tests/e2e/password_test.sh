#!/usr/bin/env bash
# A password-protected run: it holds the keyboard and pointer against other programs, asks for
# the password, shows the notice after a wrong one, ends on the right one typed with xdotool and
# gives the desktop back. The typed password appears nowhere.
source "$E2E_LIB"
source "$(dirname "$0")/input_lib.sh"

PASSWORD="Brolt 7"
HASH=208566  # its CalcPassnum number, the stored form
start_xvfb 800x600
settings() { write_settings PWProtected=1 Password=$HASH Volume=03000 "$@"; }

[ "$("$PROBE")" = "keyboard GrabSuccess pointer GrabSuccess" ] || fail "probe cannot grab at all"

# 1. The grab is held from the start; another program cannot take the keyboard or the pointer.
settings
start_saver /s
wait_sized_window "$E2E_SAVER_PID" $SPLASH 10 || fail "no splash"
[ "$("$PROBE")" = "keyboard AlreadyGrabbed pointer AlreadyGrabbed" ] ||
  fail "the protected run does not hold the grabs: $("$PROBE")"

# 2. A key asks for the password; the dialog takes the keyboard while the grab is held.
xdotool key a
wait_sized_window "$E2E_SAVER_PID" $ENTER_PASS 5 || fail "no password dialog"
sleep 0.5
xdotool type --delay 30 "wrong"
sleep 0.3
screenshot "$E2E_OUT/enter_password.png"
xdotool key Return
wait_sized_window "$E2E_SAVER_PID" $WRONG_PASS 5 || fail "no wrong-password notice"
sleep 0.5
screenshot "$E2E_OUT/wrong_password.png"
[ "$("$PROBE")" = "keyboard AlreadyGrabbed pointer AlreadyGrabbed" ] || fail "grab lost"
# Enter closes the notice; its release does not end the run or ask again.
xdotool key Return
gone_sized_window "$E2E_SAVER_PID" $WRONG_PASS 5 || fail "Enter did not close the notice"
sleep 0.5
sized_window "$E2E_SAVER_PID" $ENTER_PASS >/dev/null && fail "the notice's key asked again"
still_running "$E2E_SAVER_PID" || fail "a wrong password ended the run"

# 3. Esc cancels; the run goes on, still protected.
xdotool key b
wait_sized_window "$E2E_SAVER_PID" $ENTER_PASS 5 || fail "no password dialog the second time"
sleep 0.3
xdotool key Escape
gone_sized_window "$E2E_SAVER_PID" $ENTER_PASS 5 || fail "Esc did not cancel"
still_running "$E2E_SAVER_PID" || fail "Cancel ended the run"
[ "$("$PROBE")" = "keyboard AlreadyGrabbed pointer AlreadyGrabbed" ] || fail "grab lost"

# 4. The right password typed with xdotool ends the run and gives the desktop back.
xdotool key c
wait_sized_window "$E2E_SAVER_PID" $ENTER_PASS 5 || fail "no password dialog the third time"
sleep 0.3
xdotool type --delay 30 "$PASSWORD"
xdotool key Return
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" = 0 ] || fail "the right password did not end the run: $E2E_RC"
[ "$("$PROBE")" = "keyboard GrabSuccess pointer GrabSuccess" ] || fail "grab not released"
grep -qx "Password=$HASH" "$E2E_INI" || fail "stored password number changed"
! grep -q "$PASSWORD" "$E2E_INI" "$E2E_SAVER_LOG" || fail "the typed password was written out"

# 5. Another program holding the keyboard for a moment: the saver waits for it and then holds it.
"$PROBE" hold 1 >"$E2E_TMP/probe.log" &
E2E_PIDS+=($!)
wait_for 5 grep -q held "$E2E_TMP/probe.log" || fail "probe did not hold the grab"
settings
start_saver /s
wait_sized_window "$E2E_SAVER_PID" $SPLASH 10 || fail "no splash"
sleep 2
[ "$("$PROBE")" = "keyboard AlreadyGrabbed pointer AlreadyGrabbed" ] ||
  fail "the saver did not take the grab after the other program let go"
kill "$E2E_SAVER_PID"
wait_exit "$E2E_SAVER_PID" 5

# 6. Held for longer than the saver waits: the run goes on unprotected and says so.
"$PROBE" hold 8 >"$E2E_TMP/probe.log" &
probe=$!
E2E_PIDS+=($probe)
wait_for 5 grep -q held "$E2E_TMP/probe.log" || fail "probe did not hold the grab"
settings
start_saver /s
wait_sized_window "$E2E_SAVER_PID" $SPLASH 10 || fail "no splash"
wait_for 10 grep -q "another program holds the keyboard" "$E2E_SAVER_LOG" ||
  fail "no word on stderr: $(cat "$E2E_SAVER_LOG")"
still_running "$E2E_SAVER_PID" || fail "the run did not go on"
kill "$E2E_SAVER_PID" "$probe"
wait_exit "$E2E_SAVER_PID" 5

echo "password: passed"
