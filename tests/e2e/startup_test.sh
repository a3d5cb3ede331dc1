#!/usr/bin/env bash
# The program as a user meets it at start: the mode switches, a missing display, the first run.
source "$E2E_LIB"

# passed WHAT: a part whose checks all held (a failed check ends the script with its message).
PASSED=()
passed() {
  PASSED+=("$1")
  echo "ok: $1"
}

# No switch: no window, exit 0, nothing written.
use_private_config
env -u DISPLAY "$VARNOK_BIN" || fail "no switch should exit 0"
[ ! -e "$E2E_INI" ] || fail "no switch wrote settings"
passed "no switch: exit 0, nothing written"

# No display at all: a clear message and a non-zero exit.
set +e
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$VARNOK_BIN" /s 2>&1); rc=$?
set -e
[ "$rc" -ne 0 ] || fail "/s without a display exited 0"
grep -q "no display" <<<"$out" || fail "no message without a display: $out"
passed "no display: a message and a failure status"

start_xvfb 800x600

# An installed tree, moved after installing: the first run finds its data beside the binary and
# writes the eleven defaults.
cmake --install "$E2E_BUILD" --prefix "$E2E_TMP/inst" >/dev/null
mv "$E2E_TMP/inst" "$E2E_TMP/moved"
use_private_config
VARNOK_BIN="$E2E_TMP/moved/bin/varnok-saver" start_saver /S
# The first run writes its settings file in one step (a rename): once it is there it is whole.
wait_for 20 test -f "$E2E_INI" || fail "first run wrote no settings file: $(cat "$E2E_SAVER_LOG")"
kill -TERM "$E2E_SAVER_PID" 2>/dev/null || true
wait_exit "$E2E_SAVER_PID" 10
[ -f "$E2E_INI" ] || fail "first run wrote no settings file"
[ "$(stat -c %a "$E2E_INI")" = 600 ] || fail "settings file is not owner-only"
for kv in "Volume=4000" "Thunder=1" "BackgroundNoise=1" "IntroChord=1" "SoundEffects=1" \
  "PWProtected=0" "Password=" "SoundEnabled=1" "SceneMinutes=10" "FirstScene=0"; do
  grep -qx "$kv" "$E2E_INI" || fail "missing $kv in $(cat "$E2E_INI")"
done
grep -qx "Path=$E2E_TMP/moved/share/varnok-saver/" "$E2E_INI" || fail "Path: $(grep Path "$E2E_INI")"
! grep -q "Force800x600" "$E2E_INI" || fail "Force800x600 must not be written on a first run"
passed "a moved install's first run writes the defaults and its data folder"

# The program alone, without its data folder: the path message, printed too, and nothing written.
mkdir -p "$E2E_TMP/bare/bin"
cp "$E2E_TMP/moved/bin/varnok-saver" "$E2E_TMP/bare/bin/"
use_private_config
rm -f "$E2E_INI"
"$E2E_TMP/bare/bin/varnok-saver" /s >"$E2E_TMP/bare.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
wait_window "The Unofficial Varnok Screensaver" 10 || fail "no path message box"
box=$(xdotool search --onlyvisible --name "^The Unofficial Varnok Screensaver\$" | head -1)
icon=$(xprop -len 64 -id "$box" _NET_WM_ICON)
[[ "$icon" == "_NET_WM_ICON(CARDINAL) ="* ]] || fail "the message box has no icon: ${icon:0:80}"
close_box "The Unofficial Varnok Screensaver" || fail "could not close the path message"
wait_exit $pid 10
[ "$E2E_RC" != timeout ] || fail "the run did not end after the path message"
grep -q "cannot be found or is corrupt" "$E2E_TMP/bare.log" || fail "message not printed: $(cat "$E2E_TMP/bare.log")"
[ ! -s "$E2E_INI" ] || ! grep -q Volume "$E2E_INI" || fail "settings written after a failed probe"
passed "without its data: the path message with the program icon, nothing written"

# An open settings dialog, even of another process, stops a saver run at once.
write_settings
xmessage -title "Ostrel Unofficial Varnok II Screen Saver" "settings" &
E2E_PIDS+=($!)
wait_window "Ostrel Unofficial Varnok II Screen Saver" 10 || fail "xmessage did not map"
before=$(md5sum "$E2E_INI")
start_saver "/p 123 /s"
wait_exit "$E2E_SAVER_PID" 5
[ "$E2E_RC" = 0 ] || fail "a run beside an open settings dialog did not end at once (rc $E2E_RC)"
[ "$(md5sum "$E2E_INI")" = "$before" ] || fail "a stopped run changed the settings"
passed "an open settings dialog stops a run at once"

# "/c" on a first run whose settings cannot be written: the general report, then exit 1, not an
# abort.
export XDG_CONFIG_HOME="$E2E_TMP/config-is-a-file"
echo "not a folder" >"$XDG_CONFIG_HOME"
VARNOK_BIN="$E2E_TMP/moved/bin/varnok-saver" start_saver /c
wait_window "The Unofficial Varnok Screensaver" 10 || fail "/c showed no report: $(cat "$E2E_SAVER_LOG")"
close_box "The Unofficial Varnok Screensaver" || fail "could not close the report"
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" = 1 ] || fail "/c with an unwritable store ended with $E2E_RC: $(cat "$E2E_SAVER_LOG")"
grep -q "Error Number: 75" "$E2E_SAVER_LOG" || fail "no error 75 report: $(cat "$E2E_SAVER_LOG")"
passed "/c with an unwritable store: error 75, status 1"

echo "startup: all ${#PASSED[@]} parts passed"
