#!/usr/bin/env bash
# The installer under Wine: a silent install puts the .scr where Windows lists screensavers (by
# its title) and the data set and the README in its own folder, and writes Path and the defaults
# of the values the user has none of; the installed program finds its data through Path; a
# silent uninstall removes all of it and leaves the user's settings. An install to another folder
# serves another user too, and an uninstall with the settings ticked removes them.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
setup="$WINDOWS_BUILD/bin/varnok-saver-setup.exe"
[ -f "$setup" ] || fail "$setup was not built"
data_src="$WINDOWS_BUILD/../share/varnok-saver"
start_xvfb 1024x768
start_pulse

prefs='HKCU\Software\VB and VBA Program Settings\Unofficial Varnok Screen Saver\Preferences'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VarnokSaver'
sys32="$WINEPREFIX/drive_c/windows/system32"
# The install folder is the one a first run of the program looks in (C:\Program Files\... here).
folder=${WINDOWS_DATA_FOLDER%\\}
dir="$WINEPREFIX/drive_c/$(sed 's|^[A-Za-z]:\\||; s|\\|/|g' <<<"$folder")"
# The user's own settings from before, which both steps must keep (nothing else of them yet).
wine reg delete 'HKCU\Software\VB and VBA Program Settings' /f >/dev/null 2>&1 || true
wine reg add "$prefs" /v Volume /t REG_SZ /d 1234 /f >/dev/null 2>&1

start=$(date +%s%N)
wine "$setup" /S
wineserver -w
echo "silent install: $(( ($(date +%s%N) - start) / 1000000 )) ms"

[ -f "$sys32/varnok-saver.scr" ] || fail "no varnok-saver.scr in system32"
cmp -s "$sys32/varnok-saver.scr" "$WINDOWS_BUILD/resources/varnok-saver-setup/varnok-saver.scr" ||
  fail "the installed .scr is not the program built"
(cd "$data_src" && find . -type f) | while read -r f; do
  cmp -s "$data_src/$f" "$dir/$f" || fail "data file $f missing or different"
done
path=$(reg_query "$prefs" Path)
[ "$path" = "$folder\\" ] || fail "Path is '$path', not '$folder\\'"
[ "$(reg_query "$prefs" Volume)" = 1234 ] || fail "the install changed the user's Volume"
for kv in SoundEnabled=1 SceneMinutes=10 FirstScene=0 Thunder=1 BackgroundNoise=1 SoundEffects=1 \
  PWProtected=0 IntroChord=1; do
  [ "$(reg_query "$prefs" "${kv%%=*}")" = "${kv#*=}" ] ||
    fail "after the install ${kv%%=*} is '$(reg_query "$prefs" "${kv%%=*}")', not ${kv#*=}"
done
[ "$(reg_query "$uninstall_key" DisplayName)" = "The Unofficial Varnok II Screen Saver" ] ||
  fail "no entry among the installed programs"
# The screensaver list names the .scr by its string 1.
title=$(wine "$WINDOWS_BUILD/tests/resource_string.exe" 'C:\windows\system32\varnok-saver.scr' |
  tr -d '\r') || fail "the installed .scr has no string 1"
[ "$title" = "The Unofficial Varnok II Screen Saver" ] || fail "the screensaver list shows '$title'"
# The README beside the data, with Windows line ends, holding the section the reports name.
python3 -c 'import sys; a = open(sys.argv[1], "rb").read(); b = open(sys.argv[2], "rb").read()
sys.exit(a != b.replace(b"\n", b"\r\n") or b"\n## Reporting problems\r\n" not in a)' \
  "$dir/README.txt" "$(dirname "$0")/../../README.md" ||
  fail "no README.txt with CR LF line ends in the install folder"
grep -qaF 'README.txt, "Reporting problems"' "$sys32/varnok-saver.scr" ||
  fail "the installed program's reports do not name README.txt"
# The size the list of installed programs shows: the folder and the .scr, in KiB.
size=$(reg_query "$uninstall_key" EstimatedSize)
bytes=$(($(du -sb "$dir" | cut -f1) + $(stat -c %s "$sys32/varnok-saver.scr")))
[ -n "$size" ] && [ $((size)) -ge $((bytes / 1024 - 16)) ] && [ $((size)) -le $((bytes / 1024 + 16)) ] ||
  fail "EstimatedSize is '$size' KiB for $((bytes / 1024)) KiB installed"
# The installed program, started where Windows starts screensavers, finds its data set through
# Path: a run loads every sound at once and shows the intro splash, with no error report.
wine 'C:\windows\system32\varnok-saver.scr' /s >"$E2E_TMP/scr.log" 2>&1 &
scr=$!
E2E_PIDS+=($scr)
wait_window "Ostrel Unofficial Brolt Screen Saver" 30 ||
  fail "no saver window from the installed .scr: $(tr -d '\r' <"$E2E_TMP/scr.log")"
sleep 6
kill -0 "$scr" 2>/dev/null || fail "the installed .scr ended: $(tr -d '\r' <"$E2E_TMP/scr.log")"
! xdotool search --onlyvisible --name "^The Unofficial Varnok" >/dev/null 2>&1 ||
  fail "the installed .scr reported an error: $(tr -d '\r' <"$E2E_TMP/scr.log")"
xdotool key --window "$(xdotool search --onlyvisible --name "^Ostrel Unofficial Brolt Screen Saver\$" | head -1)" a
wait_exit "$scr" 10
[ "$E2E_RC" = 0 ] || fail "a key did not end the installed .scr: $E2E_RC"

# Another user of the machine has no settings yet: the program's first run finds the data set in
# the install folder and writes the defaults (the settings dialog reads them too).
wine reg export "$prefs" "$(winepath -w "$E2E_TMP/user.reg")" /y >/dev/null 2>&1
wine reg delete 'HKCU\Software\VB and VBA Program Settings' /f >/dev/null 2>&1
wine 'C:\windows\system32\varnok-saver.scr' /c >"$E2E_TMP/other.log" 2>&1 &
other=$!
E2E_PIDS+=($other)
wait_window "Ostrel Unofficial Varnok II Screen Saver" 30 ||
  fail "another user's first run: $(tr -d "\r" <"$E2E_TMP/other.log")"
[ "$(reg_query "$prefs" Path)" = "$folder\\" ] ||
  fail "another user's first run wrote Path '$(reg_query "$prefs" Path)'"
[ "$(reg_query "$prefs" SceneMinutes)" = 10 ] || fail "another user's first run wrote no defaults"
kill "$other" 2>/dev/null || true
wait_exit "$other" 10
wineserver -k 2>/dev/null || true
wine reg delete 'HKCU\Software\VB and VBA Program Settings' /f >/dev/null 2>&1
wine regedit /S "$(winepath -w "$E2E_TMP/user.reg")" >/dev/null 2>&1

start=$(date +%s%N)
wine "$dir/uninstall.exe" /S
wineserver -w
echo "silent uninstall: $(( ($(date +%s%N) - start) / 1000000 )) ms"
[ ! -e "$sys32/varnok-saver.scr" ] || fail "the uninstaller left varnok-saver.scr"
[ ! -e "$dir" ] || { find "$dir" >&2; fail "the uninstaller left the install folder"; }
[ -z "$(reg_query "$uninstall_key" DisplayName)" ] || fail "the uninstall entry is still there"
[ "$(reg_query "$prefs" Path)" = "$folder\\" ] ||
  fail "the uninstaller removed the user's settings"
[ "$(reg_query "$prefs" Volume)" = 1234 ] || fail "the uninstaller removed the user's settings"

# An install to another folder (/D=): a user with no settings who opens the settings dialog gets
# the data set of that folder, not an error about the registry.
other_folder='C:\Games\Varnok'
other_dir="$WINEPREFIX/drive_c/Games/Varnok"
wine "$setup" /S "/D=$other_folder"
wineserver -w
[ -f "$other_dir/Varnok1.BMP" ] || fail "/D= did not install to $other_folder"
wine reg delete 'HKCU\Software\VB and VBA Program Settings' /f >/dev/null 2>&1
wine 'C:\windows\system32\varnok-saver.scr' /c >"$E2E_TMP/moved.log" 2>&1 &
moved=$!
E2E_PIDS+=($moved)
wait_window "Ostrel Unofficial Varnok II Screen Saver" 30 ||
  fail "a first run after an install to $other_folder: $(tr -d "\r" <"$E2E_TMP/moved.log")"
sleep 0.5
xdotool key --window "$(xdotool search --onlyvisible --name "^Ostrel Unofficial Varnok II Screen Saver\$" | head -1)" Return
wait_exit "$moved" 10
[ "$E2E_RC" = 0 ] || fail "OK did not close the settings dialog: $E2E_RC"
[ "$(reg_query "$prefs" Path)" = "$other_folder\\" ] ||
  fail "after an install to $other_folder a first run wrote Path '$(reg_query "$prefs" Path)'"

# The uninstaller as a user meets it: its components page offers the settings, not ticked. Enter
# on every page keeps them; ticking them (the second item of the list) removes them.
# uninstall_by_keys KEYS...: the uninstaller of $other_dir, driven by keys, page by page; Enter
# then closes its last page once it is done.
uninstall_by_keys() {
  local name="^The Unofficial Varnok II Screen Saver Uninstall" w="" k i
  wine "$other_dir/uninstall.exe" >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  for i in $(seq 1 300); do
    w=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1) && [ -n "$w" ] && break
    sleep 0.1
  done
  [ -n "$w" ] || fail "no uninstaller window"
  sleep 0.5
  for k in "$@"; do
    xdotool key --window "$w" "$k"
    sleep 0.7
  done
  for i in $(seq 1 30); do
    xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 || break
    [ -e "$other_dir" ] || xdotool key --window "$w" Return
    sleep 1
  done
  wineserver -w
}
wine "$setup" /S "/D=$other_folder"
wineserver -w
uninstall_by_keys Return Return
[ ! -e "$other_dir" ] || fail "the uninstaller left $other_folder"
[ "$(reg_query "$prefs" Path)" = "$other_folder\\" ] || fail "an untouched uninstall removed the settings"
wine "$setup" /S "/D=$other_folder"
wineserver -w
uninstall_by_keys Return Down space Return
[ ! -e "$other_dir" ] || fail "the uninstaller left $other_folder"
[ -z "$(reg_query "$prefs" Path)" ] || fail "the settings stayed although they were ticked"
echo "installer: silent install and uninstall, another folder and the settings as expected"
