#!/usr/bin/env bash
# The Windows program's lines for a console: --help, --version and the warning about an argument
# it ignores reach the console it was started from. A Windows console gives a program of the
# windows subsystem no standard handles (console_parent.exe starts it so); the console is its
# parent's, in a terminal of its own here so that Wine runs it as a console.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768
start_pulse
parent="$WINDOWS_BUILD/tests/console_parent.exe"
scr=$(winepath -w "$WINDOWS_BUILD/bin/varnok-saver.scr" 2>/dev/null)

# in_console ARGS...: what the console shows while the program runs with ARGS (Wine draws it on
# the terminal: its cursor moves as blanks, its other control sequences left out).
in_console() {
  script -qec "wine '$parent' '$scr' $*" /dev/null </dev/null |
    perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g' | tr -d '\r'
}

version=$(in_console --version)
grep -q '^varnok-saver [0-9]' <<<"$version" && grep -q ', for Windows\.$' <<<"$version" ||
  fail "--version shows '$version'"
help=$(in_console --help)
grep -q -- '--version' <<<"$help" || fail "--help shows '$help'"

# "-s" is no switch (Windows passes "/s"): the warning, then the settings dialog as with no
# switch at all, which Enter closes with OK.
write_settings_reg
in_console -s >"$E2E_TMP/warning.txt" &
console=$!
E2E_PIDS+=($console)
wait_window "Ostrel Unofficial Varnok II Screen Saver" 30 || fail "no settings dialog after -s"
sleep 0.5
xdotool key --window "$(xdotool search --onlyvisible --name "^Ostrel Unofficial Varnok II Screen Saver\$" | head -1)" Return
wait_exit "$console" 30
grep -q 'ignoring "-s"' "$E2E_TMP/warning.txt" ||
  fail "no warning about -s in the console: '$(cat "$E2E_TMP/warning.txt")'"
echo "console under Wine: --help, --version and the warning about -s shown"
