#!/usr/bin/env bash
# The settings dialog of the Windows program (/c) under Wine, driven with xdotool by window name:
# its client area at 96 DPI, OK that writes every value to the registry, Cancel that writes
# none, Set Password, whose check number is stored at once, and Help, which starts the system's
# write.exe on the readme. A picture of the dialog goes to $E2E_OUT.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
mkdir -p "$E2E_OUT"
CAPTION="Ostrel Unofficial Varnok II Screen Saver"
PASSWORD="Brolt 7"
HASH=208566  # its check number
start_xvfb 1024x768
start_pulse

# open_dialog ARGS...: starts the program with ARGS and sets WIN, X, Y (the dialog's client area
# on the screen; under Wine without a window manager the X window is the client area).
open_dialog() {
  start_scr "$@"
  wait_window "$CAPTION" 30 || fail "no settings dialog from $*: $(cat "$E2E_SAVER_LOG")"
  sleep 0.5
  WIN=$(xdotool search --onlyvisible --name "^$CAPTION\$" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  [ "$WIDTH" = 339 ] && [ "$HEIGHT" = 382 ] || fail "the dialog's client area is ${WIDTH}x$HEIGHT"
}

# click DX DY: a left click at a point of the dialog's client area.
click() {
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.3
}

# closed: the program has ended by itself, with exit code 0.
closed() {
  wait_exit "$E2E_SAVER_PID" 10
  [ "$E2E_RC" = 0 ] || fail "the dialog did not close: $E2E_RC $(cat "$E2E_SAVER_LOG")"
}

all_values() { wine reg query "$PREFS_KEY" 2>/dev/null | tr -d '\r' | sort; }

# The volume track's left edge in the dialog: the framed box at 140, 168, 1 pixel in, then 56.
TRACK_X=$((140 + 1 + 56))
TRACK_Y=$((168 + 1 + 10))

# 1. OK writes every value the dialog holds, also those the registry lacked: clicks on the track
#    and on the captions beside the boxes (labels the form draws, with no window of their own),
#    then OK.
write_settings_reg Volume=3000 SceneMinutes=10 FirstScene=3 PWProtected=0 Force800x600=- \
  SoundEffects=-
open_dialog /c
import -window root -crop "339x382+$X+$Y" +repage "$E2E_OUT/wine-settings-dialog.png"
click $((TRACK_X + 2)) $TRACK_Y     # far left: thumb at 0
click $((TRACK_X + 52)) $TRACK_Y    # the middle: thumb at 47, volume 2000
click 140 288                       # "Disable Bitmap Stretching" caption (the box is at 80, 280)
click 86 134                        # "Password Protected" caption (the box is at 36, 126)
click 48 346                        # OK
closed
for kv in Volume=2000 Force800x600=1 PWProtected=1 SceneMinutes=10 FirstScene=3 SoundEnabled=1 \
  Thunder=1 BackgroundNoise=1 SoundEffects=0; do
  [ "$(prefs_value "${kv%%=*}")" = "${kv#*=}" ] ||
    fail "after OK ${kv%%=*} is '$(prefs_value "${kv%%=*}")', not ${kv#*=}"
done

# 2. Changes and then Cancel: the registry stays as it was. "/c:<window>" as Windows passes it
#    from the Display control panel opens the same dialog, owned by that window (a window made
#    by the test stands for the control panel's).
all_values >"$E2E_TMP/before.txt"
: >"$E2E_TMP/owner.out"
wine "$WINDOWS_BUILD/tests/preview_host.exe" 300 200 >"$E2E_TMP/owner.out" 2>/dev/null &
E2E_PIDS+=($!)
for i in $(seq 1 300); do
  owner=$(sed -n 's/^hwnd //p' "$E2E_TMP/owner.out" | tr -d '\r')
  [ -n "$owner" ] && break
  sleep 0.05
done
[ -n "$owner" ] || fail "no owner window"
wait_window "Preview host" 10 || fail "the owner window is not shown"
owner_x=$(xdotool search --onlyvisible --name "^Preview host\$" | head -1)
open_dialog "/c:$owner"
xprop -id "$WIN" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$owner_x")" ||
  fail "the dialog does not belong to window $owner: $(xprop -id "$WIN" WM_TRANSIENT_FOR)"
click $((TRACK_X + 100)) $TRACK_Y
click 140 288                       # "Disable Bitmap Stretching" caption
click 85 184                        # "Enable Sounds" caption: off
click 86 134                        # "Password Protected" caption: off
click 126 346                       # Cancel
closed
all_values >"$E2E_TMP/after.txt"
diff "$E2E_TMP/before.txt" "$E2E_TMP/after.txt" >&2 || fail "Cancel changed the registry"

# 3. Set Password stores the check number at once; a Cancel of the settings keeps it. Windows'
#    "Configure" passes no switch at all: the same dialog.
write_settings_reg PWProtected=0 Password=
open_dialog
click 42 132                        # "Password Protected" box: Set Password... is enabled
click 248 134                       # "Set Password..."
wait_window "Change Password" 10 || fail "no change-password dialog"
sleep 0.5
PW=$(xdotool search --onlyvisible --name "^Change Password\$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$PW")"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$E2E_OUT/wine-change-password.png"
click $((144 + 80)) $((40 + 10))    # New Password
xdotool type --delay 30 "$PASSWORD"
click $((144 + 80)) $((72 + 10))    # Retype New Password
xdotool type --delay 30 "$PASSWORD"
click $((8 + 40)) $((104 + 12))     # OK
for i in $(seq 1 50); do
  [ "$(prefs_value Password)" = $HASH ] && break
  sleep 0.2
done
[ "$(prefs_value Password)" = $HASH ] || fail "Password not stored at once: '$(prefs_value Password)'"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
click 126 346                       # Cancel
closed
[ "$(prefs_value Password)" = $HASH ] || fail "Cancel lost the password"
[ "$(prefs_value PWProtected)" = 0 ] || fail "Cancel stored PWProtected"
! grep -qi "brolt" "$WINEPREFIX/user.reg" "$E2E_SAVER_LOG" || fail "a typed password was written out"

# 4. Help starts the system's write.exe with the readme of the data folder, quoted, and does not
#    wait for it: the dialog closes with Cancel while the readme is still open. Wine's write.exe
#    hands the file on to its WordPad.
WINEDEBUG=-all,trace+process open_dialog /c
click 206 346                       # Help
wait_window "readme.wri - Wine Wordpad" 30 || fail "Help opened no readme.wri: $(xdotool search --name . getwindowname %@ 2>/dev/null | sort -u | head -20)"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
click 126 346                       # Cancel
closed
xdotool search --onlyvisible --name "^readme.wri - Wine Wordpad\$" >/dev/null ||
  fail "the readme closed with the dialog"
started=$(tr -d '\r' <"$E2E_SAVER_LOG" | grep -o 'CreateProcessInternalW app .*' | head -1)
readme_arg="\\\"$(sed 's/\\/\\\\/g' <<<"${DATA_WIN}readme.wri")\\\""
[[ $started == *'\\write.exe" cmdline L"write.exe '"$readme_arg"'"'* ]] ||
  fail "Help started: $started (expected write.exe $readme_arg)"
# 5. Where the system has no write.exe (as on recent Windows 11), Help shows the readme in the
#    program's own window: the whole text on many lines, in a font whose characters are all one
#    width, and it scrolls. The prefix's write.exe is set aside for this part and put back after.
hide_write() {
  local f
  for f in "$WINEPREFIX"/drive_c/windows/write.exe "$WINEPREFIX"/drive_c/windows/system32/write.exe; do
    [ -e "$f" ] && mv "$f" "$f.aside"
  done
  return 0
}
put_back_write() {
  local f
  for f in "$WINEPREFIX"/drive_c/windows/write.exe.aside "$WINEPREFIX"/drive_c/windows/system32/write.exe.aside; do
    [ -e "$f" ] && mv "$f" "${f%.aside}"
  done
  return 0
}
trap 'put_back_write; wine_cleanup' EXIT
hide_write
# text_rows PNG: the rows of text in the picture, one line per row: its top, its height, and
#    the left and right ends of its dark pixels.
text_rows() {
  convert "$1" -colorspace gray -threshold 50% -compress none pbm:- | python3 -c '
import sys
tokens = sys.stdin.read().split()
w, h = int(tokens[1]), int(tokens[2])
bits = "".join(tokens[3:])
start = None
for y in range(h + 1):
    row = bits[y * w:(y + 1) * w] if y < h else ""
    dark = "1" in row
    if dark and start is None:
        start, left, right = y, w, 0
    if dark:
        left, right = min(left, row.index("1")), max(right, row.rindex("1"))
    if not dark and start is not None:
        print(start, y - start, left, right)
        start = None
'
}
open_dialog
click 208 346                       # Help
wait_window "readme.wri" 10 || fail "Help opened no readme window: $(cat "$E2E_SAVER_LOG")"
sleep 1
RW=$(xdotool search --onlyvisible --name "^readme.wri\$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$RW")"
# The text area: inside the edit box's frame, left of its scroll bar.
inner="$((WIDTH - 2 - 2 - 20))x$((HEIGHT - 4))+$((X + 2))+$((Y + 2))"
import -window root -crop "$inner" +repage "$E2E_OUT/wine-readme.png"
text_rows "$E2E_OUT/wine-readme.png" >"$E2E_TMP/rows.txt"
rows=$(wc -l <"$E2E_TMP/rows.txt")
[ "$rows" -ge 20 ] || fail "the readme window shows $rows lines of text, not the readme's many"
# The title and the row of "=" under it are 37 characters each: as wide as each other only when
# every character is one width.
read -r _ _ l1 r1 < <(sed -n 1p "$E2E_TMP/rows.txt")
read -r _ _ l2 r2 < <(sed -n 2p "$E2E_TMP/rows.txt")
[ $((r1 - l1 - (r2 - l2))) -ge -2 ] && [ $((r1 - l1 - (r2 - l2))) -le 2 ] ||
  fail "the title is $((r1 - l1)) pixels wide and its underline $((r2 - l2)): not one width"
xdotool key --window "$RW" ctrl+End
sleep 0.5
import -window root -crop "$inner" +repage "$E2E_OUT/wine-readme-end.png"
cmp -s <(text_rows "$E2E_OUT/wine-readme.png") <(text_rows "$E2E_OUT/wine-readme-end.png") &&
  fail "Ctrl+End did not scroll the readme"
put_back_write
echo "settings dialog under Wine: OK, Cancel, Set Password and Help as expected"
