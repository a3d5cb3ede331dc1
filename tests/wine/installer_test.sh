#!/usr/bin/env bash
# The installer under Wine: a silent install puts the .scr where Windows lists screensavers and
# the data set in its own folder, and writes Path; a silent uninstall removes all of it and leaves
# the user's settings. The .scr installed here is a test program with the program's resources.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
setup="$WINDOWS_BUILD/tests/varnok-saver-setup-test.exe"
[ -f "$setup" ] || fail "$setup was not built"
data_src="$WINDOWS_BUILD/../share/varnok-saver"
start_xvfb 1024x768

prefs='HKCU\Software\VB and VBA Program Settings\Unofficial Varnok Screen Saver\Preferences'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VarnokSaver'
sys32="$WINEPREFIX/drive_c/windows/system32"
dir="$WINEPREFIX/drive_c/Program Files/Varnok Saver"
# The user's own settings from before, which both steps must keep.
wine reg add "$prefs" /v Volume /t REG_SZ /d 1234 /f >/dev/null 2>&1

start=$(date +%s%N)
wine "$setup" /S
wineserver -w
echo "silent install: $(( ($(date +%s%N) - start) / 1000000 )) ms"

[ -f "$sys32/varnok-saver.scr" ] || fail "no varnok-saver.scr in system32"
cmp -s "$sys32/varnok-saver.scr" "$WINDOWS_BUILD/tests/win32_resources_test.exe" ||
  fail "the installed .scr is not the program given"
(cd "$data_src" && find . -type f) | while read -r f; do
  cmp -s "$data_src/$f" "$dir/$f" || fail "data file $f missing or different"
done
path=$(reg_query "$prefs" Path)
[ "$path" = 'C:\Program Files\Varnok Saver\' ] || fail "Path is '$path'"
[ "$(reg_query "$prefs" Volume)" = 1234 ] || fail "the install changed the user's Volume"
[ "$(reg_query "$uninstall_key" DisplayName)" = "The Unofficial Varnok II Screen Saver" ] ||
  fail "no entry among the installed programs"
# The installed program runs, with its resources, from where Windows starts screensavers.
wine 'C:\windows\system32\varnok-saver.scr' >"$E2E_TMP/scr.log" 2>&1 ||
  { cat "$E2E_TMP/scr.log" >&2; fail "the installed .scr did not run"; }

start=$(date +%s%N)
wine "$dir/uninstall.exe" /S
wineserver -w
echo "silent uninstall: $(( ($(date +%s%N) - start) / 1000000 )) ms"
[ ! -e "$sys32/varnok-saver.scr" ] || fail "the uninstaller left varnok-saver.scr"
[ ! -e "$dir" ] || { find "$dir" >&2; fail "the uninstaller left the install folder"; }
[ -z "$(reg_query "$uninstall_key" DisplayName)" ] || fail "the uninstall entry is still there"
[ "$(reg_query "$prefs" Path)" = 'C:\Program Files\Varnok Saver\' ] ||
  fail "the uninstaller removed the user's settings"
[ "$(reg_query "$prefs" Volume)" = 1234 ] || fail "the uninstaller removed the user's settings"
echo "installer: silent install and uninstall as expected"
