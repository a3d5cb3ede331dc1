#!/usr/bin/env bash
# The settings dialog of the real program (/c) in a private X server, driven with xdotool:
# clicks on the volume track and the captions, the keyboard alone, a dragged thumb, Enter for OK,
# Cancel that stores nothing, Esc for the about box, and the change-password dialog, whose number
# is stored at once; the window's icon and class. Screenshots of
# both dialogs at 1x and at a desktop scale of 2 go to $E2E_OUT.
source "$E2E_LIB"
mkdir -p "$E2E_OUT"
CAPTION="Ostrel Unofficial Varnok II Screen Saver"
PASSWORD="Brolt 7"
HASH=208566  # its check number
start_xvfb 1024x768

# value KEY: the stored text of one value.
value() { sed -n "s/^$1=//p" "$E2E_INI"; }

# open_dialog: starts /c and sets WIN, X, Y (the dialog's client area on the screen) and S, the
# desktop scale.
open_dialog() {
  S=${QT_SCALE_FACTOR:-1}
  start_saver /c
  wait_window "$CAPTION" 10 || fail "no settings dialog: $(cat "$E2E_SAVER_LOG")"
  sleep 0.5
  WIN=$(xdotool search --onlyvisible --name "^$CAPTION\$" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  [ "$WIDTH" = $((339 * S)) ] && [ "$HEIGHT" = $((382 * S)) ] ||
    fail "dialog is ${WIDTH}x$HEIGHT at scale $S"
  xdotool windowfocus --sync "$WIN"
}

# click DX DY: a left click at a point of the dialog, in design pixels.
click() {
  xdotool mousemove $((X + $1 * S)) $((Y + $2 * S)) click 1
  sleep 0.2
}

# shoot NAME CAPTION: a picture of the window with that caption.
shoot() {
  local w
  w=$(xdotool search --onlyvisible --name "^$2\$" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$w")"
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$E2E_OUT/$1.png"
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

# The track's left edge on the dialog: the framed box at 140, 168, its inner area 1 pixel in,
# the track 56 pixels further.
TRACK_X=$((140 + 1 + 56))
TRACK_Y=$((168 + 1 + 10))

# 1. Clicks on the track and the captions, then Enter.
write_settings Volume=3000 SceneMinutes=10 FirstScene=3 PWProtected=0
open_dialog
shoot settings-dialog "$CAPTION"
click $((TRACK_X + 2)) $TRACK_Y     # far left: thumb at 0
click $((TRACK_X + 52)) $TRACK_Y    # the middle: thumb at 47, volume 2000
click 120 288                       # "Disable Bitmap Stretching"
# Each click a little to the side of the last: quick clicks on one spot are a double click,
# which ticks a box once.
click 80 134                        # "Password Protected"
click 90 134                        # twice: back as it was
click 100 134                       # three times: protected
xdotool key Return
wait_exit "$E2E_SAVER_PID" 5
[ "$E2E_RC" = 0 ] || fail "Enter did not close the dialog: $E2E_RC"
[ "$(value Volume)" = 2000 ] || fail "Volume $(value Volume)"
[ "$(value Force800x600)" = 1 ] || fail "Force800x600 $(value Force800x600)"
[ "$(value PWProtected)" = 1 ] || fail "PWProtected $(value PWProtected)"
[ "$(value SceneMinutes)" = 10 ] && [ "$(value FirstScene)" = 3 ] || fail "scene values changed"
[ "$(stat -c %a "$E2E_INI")" = 600 ] || fail "settings file not owner-only"

# 2. Changes and then Cancel: the file stays byte for byte.
cp "$E2E_INI" "$E2E_TMP/before.ini"
open_dialog
click $((TRACK_X + 100)) $TRACK_Y
click 120 288
click 90 176                        # "Enable Sounds": off, the slider greyed and locked
shoot settings-sound-off "$CAPTION"
click $((TRACK_X + 2)) $TRACK_Y
click 126 346                       # Cancel
wait_exit "$E2E_SAVER_PID" 5
[ "$E2E_RC" = 0 ] || fail "Cancel did not close the dialog: $E2E_RC"
cmp -s "$E2E_INI" "$E2E_TMP/before.ini" || fail "Cancel changed the settings file"

# 3. Esc opens the about box over the open dialog; Set Password with a mismatch, then a match,
#    stores the number at once, and a Cancel of the settings keeps it.
open_dialog
xdotool key Escape
wait_window "About..." 5 || fail "Esc did not open the about box"
kill -0 "$E2E_SAVER_PID" || fail "the dialog closed"
shoot about-from-settings "About..."
close_box "About..." || fail "no about box to close"
sleep 0.5
xdotool windowfocus --sync "$WIN"
click 248 134                       # "Set Password..."
wait_window "Change Password" 5 || fail "no change-password dialog"
sleep 0.5
PW=$(xdotool search --onlyvisible --name "^Change Password\$" | head -1)
xdotool windowfocus --sync "$PW"
shoot change-password "Change Password"
xdotool type --delay 20 "$PASSWORD"
xdotool key Tab
xdotool type --delay 20 "brolt 7"
xdotool key Return
# mismatch_box: the message box over the change-password dialog, named as it is (in $box).
mismatch_box() {
  local w
  box=""
  for w in $(xdotool search --onlyvisible --name "^Change Password\$"); do
    [ "$w" != "$PW" ] && box=$w
  done
  [ -n "$box" ]
}
wait_for 5 mismatch_box || fail "no mismatch message"
xdotool windowfocus --sync "$box" key Return
sleep 0.5
xdotool windowfocus --sync "$PW"
xdotool type --delay 20 "$PASSWORD"   # the focus is on the new field again
xdotool key Tab
xdotool type --delay 20 "$PASSWORD"
xdotool key Return
password_stored() { [ "$(value Password)" = $HASH ]; }
wait_for 5 password_stored || fail "Password not stored at once: '$(value Password)'"
xdotool windowfocus --sync "$WIN"
click 126 346                       # Cancel
wait_exit "$E2E_SAVER_PID" 5
[ "$E2E_RC" = 0 ] || fail "Cancel did not close the dialog: $E2E_RC"
[ "$(value Password)" = $HASH ] || fail "Cancel lost the password"
grep -q "The Password for New Password and Retype New" "$E2E_SAVER_LOG" || fail "no mismatch echo"
! grep -qi "brolt" "$E2E_INI" "$E2E_SAVER_LOG" || fail "a typed password was written out"

# 4. Help hands the readme to the desktop's plain-text application, with the file as one
#    argument and without waiting for it; with no such application it opens a window of ours.
#    A saver run started while the dialog is open ends at once.
export XDG_DATA_HOME="$E2E_TMP/share" XDG_DATA_DIRS="$E2E_TMP/no-system-share"
mkdir -p "$XDG_DATA_HOME/applications"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\nsleep 2\n' "$E2E_TMP/viewer.args" > "$E2E_TMP/viewer"
chmod +x "$E2E_TMP/viewer"
printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec="%s" %%f\n' "$E2E_TMP/viewer" \
  > "$XDG_DATA_HOME/applications/test-viewer.desktop"
printf '[Default Applications]\ntext/plain=test-viewer.desktop\n' > "$XDG_CONFIG_HOME/mimeapps.list"
open_dialog
click 208 346                       # Help
for i in $(seq 1 40); do [ -s "$E2E_TMP/viewer.args" ] && break; sleep 0.1; done
[ "$(cat "$E2E_TMP/viewer.args" 2>/dev/null)" = "$VARNOK_DATA/readme.wri" ] ||
  fail "viewer got: $(cat "$E2E_TMP/viewer.args" 2>/dev/null)"
kill -0 "$E2E_SAVER_PID" || fail "Help closed the dialog"
rm "$XDG_CONFIG_HOME/mimeapps.list"
click 208 346
wait_window "readme.wri" 5 || fail "no readme window of our own"
sleep 0.3
shoot readme-window "readme.wri"
"$VARNOK_BIN" /s >"$E2E_TMP/second.log" 2>&1 &
second=$!
E2E_PIDS+=($second)
wait_exit "$second" 5
[ "$E2E_RC" = 0 ] || fail "a run beside the open dialog did not end at once: $E2E_RC"
xdotool windowfocus --sync "$WIN"
click 126 346
wait_exit "$E2E_SAVER_PID" 5
[ "$E2E_RC" = 0 ] || fail "Cancel did not close the dialog: $E2E_RC"

# 5. Two dialogs at once both work, and the last OK wins.
unset XDG_DATA_HOME XDG_DATA_DIRS
write_settings Force800x600=0
open_dialog
first=$E2E_SAVER_PID first_win=$WIN
start_saver /c
for i in $(seq 1 100); do
  [ "$(xdotool search --onlyvisible --name "^$CAPTION\$" | wc -l)" = 2 ] && break
  sleep 0.05
done
second=$E2E_SAVER_PID
sleep 0.5
xdotool windowraise "$first_win"
WIN=$first_win
xdotool windowfocus --sync "$WIN"
click 120 288                       # "Disable Bitmap Stretching" on the first
xdotool key Return
wait_exit "$first" 5
[ "$E2E_RC" = 0 ] && [ "$(value Force800x600)" = 1 ] || fail "first OK: $E2E_RC $(value Force800x600)"
WIN=$(xdotool search --onlyvisible --name "^$CAPTION\$" | head -1)
xdotool windowfocus --sync "$WIN" key Return
wait_exit "$second" 5
[ "$E2E_RC" = 0 ] && [ "$(value Force800x600)" = 0 ] || fail "second OK: $E2E_RC $(value Force800x600)"

# 5b. The keyboard alone: Tab reaches the volume slider and both scroll bars (six and seven steps
#     from OK, past the disabled "Set Password..."), and the keys move them: Left and Up one step
#     down, Right and Down one up, Page Up and Page Down ten. A focused scroll bar shows a mark.
write_settings Volume=3000 SceneMinutes=10 FirstScene=3 PWProtected=0
open_dialog
import -window root -crop "61x17+$((X + 220))+$((Y + 224))" +repage "$E2E_TMP/bar-unfocused.png"
xdotool key Tab Tab Tab Tab Tab Tab Tab
sleep 0.3
import -window root -crop "61x17+$((X + 220))+$((Y + 224))" +repage "$E2E_OUT/scroll-bar-focused.png"
marked=$(compare -metric AE "$E2E_TMP/bar-unfocused.png" "$E2E_OUT/scroll-bar-focused.png" null: 2>&1 || true)
[ "${marked%% *}" -gt 20 ] 2>/dev/null || fail "a focused scroll bar shows no mark ($marked pixels differ)"
xdotool key Right Right Tab Left Return
wait_exit "$E2E_SAVER_PID" 5
[ "$E2E_RC" = 0 ] || fail "Enter did not close the dialog: $E2E_RC"
[ "$(value SceneMinutes)" = 12 ] || fail "SceneMinutes $(value SceneMinutes) after Tab and arrows"
[ "$(value FirstScene)" = 2 ] || fail "FirstScene $(value FirstScene) after Tab and arrows"
for kv in Next=40 Down=31 Up=29 Prior=20; do
  write_settings SceneMinutes=30
  open_dialog
  xdotool key Tab Tab Tab Tab Tab Tab Tab "${kv%%=*}" Return
  wait_exit "$E2E_SAVER_PID" 5
  [ "$(value SceneMinutes)" = "${kv#*=}" ] ||
    fail "${kv%%=*} on the minutes bar from 30 stored $(value SceneMinutes), not ${kv#*=}"
done
# The volume slider: the thumb from 74 (Volume 3000) six pixels left, round(68 x 4000 / 94).
write_settings Volume=3000
open_dialog
xdotool key Tab Tab Tab Tab Tab Tab Left Return
wait_exit "$E2E_SAVER_PID" 5
[ "$(value Volume)" = 2894 ] || fail "Volume $(value Volume) after Left on the slider"

# 5c. The thumb dragged with the button held: it follows the pointer also off the thumb, and the
#     volume comes from where it is let go (centre at track pixel 79 - 60 = 19, left 14:
#     round(14 x 4000 / 94) = 596). The window shows the program icon, and its class is the one
#     the settings menu entry names, so a dock links the two.
write_settings Volume=3000
open_dialog
wm_class=$(xprop -id "$WIN" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"$/\2/p')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "${BASH_SOURCE[0]}")/../../../packaging/settings.desktop.in")
[ -n "$entry_class" ] && [ "$wm_class" = "$entry_class" ] ||
  fail "window class '$wm_class', the menu entry's '$entry_class'"
icon=$(xprop -len 64 -id "$WIN" _NET_WM_ICON)
[[ "$icon" == "_NET_WM_ICON(CARDINAL) ="* ]] || fail "the dialog has no icon: ${icon:0:80}"
THUMB_X=$((X + TRACK_X + 74 + 5))
xdotool mousemove "$THUMB_X" $((Y + TRACK_Y)) mousedown 1
sleep 0.2
for step in 10 20 30 40 50 60; do
  xdotool mousemove $((THUMB_X - step)) $((Y + TRACK_Y + 12))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.2
xdotool key Return
wait_exit "$E2E_SAVER_PID" 5
[ "$(value Volume)" = 596 ] || fail "Volume $(value Volume) after dragging the thumb"

# 6. At a desktop scale of 2 the dialogs are twice as large.
export QT_SCALE_FACTOR=2
open_dialog
click 80 134                        # "Password Protected" opens "Set Password..."
shoot settings-dialog-2x "$CAPTION"
click 248 134
wait_window "Change Password" 5 || fail "no change-password dialog at 2x"
sleep 0.5
shoot change-password-2x "Change Password"
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name "^Change Password\$" | head -1)")"
[ "$WIDTH" = 622 ] && [ "$HEIGHT" = 266 ] || fail "password dialog ${WIDTH}x$HEIGHT at 2x"
kill "$E2E_SAVER_PID"
wait_exit "$E2E_SAVER_PID" 5

echo "settings dialog: passed"
