#!/usr/bin/env bash
# A run under a Wayland compositor as a user meets it there: a headless sway, as an ordinary user,
# starts /s through swayidle after one idle second; the scene covers the whole first output and
# the second output is black (grim); a key typed with wtype ends the run with status 0, and the
# volume is stored. /c shows the settings dialog where the compositor puts it, and keys typed
# there with Enter store the values; --window shows the scenes in a window that the compositor
# places and sizes, until it is closed. The compositor has no pointer: nothing is clicked or
# moved. Skipped (77) where the compositor cannot start. Screenshots go to $E2E_OUT/wayland.
source "$E2E_LIB"

skip() {
  echo "SKIP: $*" >&2
  exit 77
}

OUT="$E2E_OUT/wayland"
mkdir -p "$OUT"
SIZE_W=1024
SIZE_H=768

for tool in sway swaymsg swayidle grim wtype runuser convert; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  skip "Qt's Wayland plugin is not installed (qt6-wayland)"

# sway refuses to run as root: the compositor and its clients run as an ordinary user.
if [ "$(id -u)" = 0 ]; then
  WUSER=varnok-e2e
  id "$WUSER" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$WUSER" 2>/dev/null ||
    skip "no ordinary user to run sway as, and useradd failed"
  as_user() { runuser -u "$WUSER" -- "$@"; }
else
  WUSER=$(id -un)
  as_user() { "$@"; }
fi
as_user test -x "$VARNOK_BIN" || skip "$WUSER cannot run $VARNOK_BIN"
as_user test -r "$VARNOK_DATA/sc1_1.bmp" || skip "$WUSER cannot read $VARNOK_DATA"

# Everything the user's programs touch lives in one folder of theirs.
chmod 755 "$E2E_TMP"
W="$E2E_TMP/wayland"
mkdir -p "$W/run" "$W/config"
chmod 700 "$W/run"
# Two outputs: the first one the saver's, the second one left of it, to be covered black.
OUTPUT_X=640
printf '%s\n' "output HEADLESS-1 resolution ${SIZE_W}x${SIZE_H} position $OUTPUT_X 0" \
  "output HEADLESS-2 resolution 640x480 position 0 0" >"$W/sway.conf"
# "03000" reads as 3000; a run that stores the volume writes it back as "3000".
INI="$W/config/Unofficial Varnok Screen Saver.ini"
printf '%s\n' "[Preferences]" "Path=$VARNOK_DATA/" Volume=03000 PWProtected=0 Password= \
  SoundEnabled=1 SoundEffects=1 BackgroundNoise=1 Thunder=1 IntroChord=1 SceneMinutes=10 \
  FirstScene=1 >"$INI"
# What swayidle runs: the saver, once (the compositor goes idle again after the run), with its
# process id, start time and exit status written down.
cat >"$W/idle-cmd.sh" <<EOF
#!/bin/sh
[ -e "$W/started" ] && exit 0
date +%s%N >"$W/started"
"$VARNOK_BIN" /s >"$W/saver.log" 2>&1 &
echo \$! >"$W/saver.pid"
wait \$!
echo \$? >"$W/status"
EOF
chmod 755 "$W/idle-cmd.sh"
chown -R "$WUSER" "$W"

# No X server and no audio server: the saver finds Wayland only, and runs without sound.
user_env=(env -i "PATH=$PATH" "HOME=$W" "XDG_RUNTIME_DIR=$W/run" "XDG_CONFIG_HOME=$W/config"
  "PULSE_SERVER=unix:$W/no-audio-server")
as_user "${user_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$W/sway.conf" >"$W/sway.log" 2>&1 &
SWAY_PID=$!
E2E_PIDS+=($SWAY_PID)
for i in $(seq 1 100); do
  [ -S "$W/run/wayland-1" ] && break
  kill -0 "$SWAY_PID" 2>/dev/null || break
  sleep 0.1
done
[ -S "$W/run/wayland-1" ] || skip "sway did not start: $(tail -1 "$W/sway.log")"
wl_env=("${user_env[@]}" WAYLAND_DISPLAY=wayland-1)
sock=$(ls "$W"/run/sway-ipc.*.sock 2>/dev/null | head -1)
as_user "${wl_env[@]}" SWAYSOCK="$sock" swaymsg create_output >/dev/null ||
  fail "sway did not add a second output"

# this_tests_programs: the processes of the test's user that this test started (their runtime
# folder is this test's): another test may run as the same user at the same time.
this_tests_programs() {
  local pid
  for pid in $(pgrep -u "$WUSER" 2>/dev/null); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$W/run" &&
      echo "$pid"
  done
  return 0
}
# Ends what this test runs as the test's own user, by process id, the compositor last. Otherwise
# the processes started here end with the test's cleanup.
stop_user_programs() {
  local pid
  [ "$WUSER" = varnok-e2e ] || return 0
  for pid in $(this_tests_programs); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = sway ] || kill "$pid" 2>/dev/null || true
  done
  sleep 0.2
  for pid in $(this_tests_programs); do kill "$pid" 2>/dev/null || true; done
}
trap 'stop_user_programs; e2e_cleanup' EXIT

# A keyboard, there before the run as a user's keyboard is: a virtual keyboard that wtype holds
# and never types on. A keyboard that appears only for one key, as "wtype KEY" makes on a seat with
# none, loses that key: the seat offers the keyboard and sends the key before a client busy drawing
# has taken the keyboard up. With this one there, "wtype KEY" types on a seat that has a keyboard.
as_user "${wl_env[@]}" wtype -s 600000 -k Shift_L >"$W/keyboard.log" 2>&1 &
E2E_PIDS+=($!)
# The keyboard is there once the compositor lists it (a keyboard that comes during the run is
# input, and may end it).
keyboard_ready() {
  as_user "${wl_env[@]}" SWAYSOCK="$sock" swaymsg -t get_inputs 2>/dev/null |
    grep -q '"type": "keyboard"'
}
wait_for 10 keyboard_ready || fail "wtype's keyboard did not appear: $(cat "$W/keyboard.log")"

as_user "${wl_env[@]}" swayidle -w timeout 1 "$W/idle-cmd.sh" >"$W/swayidle.log" 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 1 100); do
  [ -s "$W/saver.pid" ] && break
  sleep 0.1
done
[ -s "$W/saver.pid" ] || fail "swayidle did not start the saver: $(cat "$W/swayidle.log")"
SAVER_PID=$(cat "$W/saver.pid")

# grab OUTPUT FILE: a screenshot of one whole output, as the user.
grab() {
  as_user "${wl_env[@]}" grim -o "$1" "$W/shot.png" 2>/dev/null && cp "$W/shot.png" "$2"
}
# coloured FILE: how many of nine points spread over the output are not black.
coloured() {
  local x y n=0
  for x in 2 $((SIZE_W / 2)) $((SIZE_W - 3)); do
    for y in 2 $((SIZE_H / 2)) $((SIZE_H - 3)); do
      [ "$(pixel "$1" "$x" "$y")" = "0,0,0" ] || n=$((n + 1))
    done
  done
  echo "$n"
}

# The first picture: the transition picture, under the intro splash.
first=""
for i in $(seq 1 100); do
  kill -0 "$SAVER_PID" 2>/dev/null || fail "the saver ended early: $(cat "$W/saver.log")"
  if grab HEADLESS-1 "$OUT/first.png" && [ "$(convert "$OUT/first.png" -format %k info:)" -gt 16 ]; then
    first=$(date +%s%N)
    break
  fi
  sleep 0.1
done
[ -n "$first" ] || fail "no picture on the output"
echo "first picture after $((($first - $(cat "$W/started")) / 1000000)) ms" >&2

# The scene, once revealed: 2 s transition, 15 s intro, 2 s transition, the reveal.
sleep 21
kill -0 "$SAVER_PID" 2>/dev/null || fail "the saver ended before the scene: $(cat "$W/saver.log")"
grab HEADLESS-1 "$OUT/scene.png" || fail "grim failed"
grab HEADLESS-2 "$OUT/other-output.png" || fail "grim failed on the second output"
[ "$(identify -format %wx%h "$OUT/scene.png")" = "${SIZE_W}x${SIZE_H}" ] ||
  fail "the screenshot is not the output's size"
[ "$(coloured "$OUT/scene.png")" = 9 ] || fail "the scene does not cover the output (scene.png)"
[ "$(convert "$OUT/other-output.png" -format '%[max]' info:)" = 0 ] ||
  fail "the second output is not black (other-output.png)"
[ -e "$W/status" ] && fail "the run ended before a key"

# One key ends the run.
as_user "${wl_env[@]}" wtype q
for i in $(seq 1 50); do
  [ -e "$W/status" ] && break
  sleep 0.1
done
[ -e "$W/status" ] || fail "a typed key did not end the run"
[ "$(cat "$W/status")" = 0 ] || fail "the run ended with status $(cat "$W/status")"
grep -qx "Volume=3000" "$INI" || fail "the volume was not stored: $(grep Volume "$INI")"

# A protected run, started by hand: the program says plainly that Wayland gives it no input grab;
# a key asks for the password in a dialog over the scene, and the right password typed there ends
# the run.
PASSWORD="Brolt 7"
HASH=208566  # its CalcPassnum number, the stored form
sed -i -e "s/^PWProtected=.*/PWProtected=1/" -e "s/^Password=.*/Password=$HASH/" "$INI"
as_user "${wl_env[@]}" "$VARNOK_BIN" /s >"$W/protected.log" 2>&1 &
RUN_PID=$!
E2E_PIDS+=($RUN_PID)
# views: how many windows of the compositor's tree belong to the protected run.
sway_tree() { as_user "${wl_env[@]}" SWAYSOCK="$sock" swaymsg -t get_tree; }
# run_pid: the protected run's process (the one of this test named varnok-saver).
run_pid() {
  local pid
  for pid in $(this_tests_programs); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = varnok-saver ] && { echo "$pid"; return 0; }
  done
  return 0
}
views() { sway_tree | grep -c "\"pid\": $(run_pid)," || true; }
sleep 22
kill -0 "$RUN_PID" 2>/dev/null || fail "the protected run ended early: $(cat "$W/protected.log")"
before=$(views)
as_user "${wl_env[@]}" wtype q
for i in $(seq 1 50); do
  [ "$(views)" -gt "$before" ] && break
  sleep 0.1
done
[ "$(views)" -gt "$before" ] || fail "no password dialog after a key"
sleep 0.5
grab HEADLESS-1 "$OUT/enter-password.png" || fail "grim failed"
as_user "${wl_env[@]}" wtype "$PASSWORD"
as_user "${wl_env[@]}" wtype -k Return
wait_exit "$RUN_PID" 10
[ "$E2E_RC" = 0 ] || fail "the right password did not end the run: $E2E_RC"
grep -q "Wayland offers programs no input grab" "$W/protected.log" ||
  fail "the protected run did not say it has no input grab: $(cat "$W/protected.log")"
! grep -q "$PASSWORD" "$INI" "$W/protected.log" || fail "the typed password was written out"

# The settings dialog, where the compositor puts it (a Wayland program cannot place its windows):
# it shows with the focus, keys typed with wtype change two values, and Enter (OK) stores them
# in the settings file and ends the program with status 0. Nothing is printed on the way, no
# complaint about placing windows either. (No pointer here, so nothing is clicked.)
sed -i -e "s/^PWProtected=.*/PWProtected=0/" -e "s/^Password=.*/Password=/" \
  -e "s/^SceneMinutes=.*/SceneMinutes=10/" -e "s/^FirstScene=.*/FirstScene=1/" "$INI"
as_user "${wl_env[@]}" "$VARNOK_BIN" /c >"$W/setup.log" 2>&1 &
SETUP_PID=$!
E2E_PIDS+=($SETUP_PID)
# view TITLE: "x y width height focused app_id" of the compositor's window of that title.
view() {
  sway_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("pid") and n.get("name") == sys.argv[1]:
        r = n["rect"]
        print(r["x"], r["y"], r["width"], r["height"], str(n["focused"]).lower(), n.get("app_id"))
        sys.exit()
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' "$1"
}
# window_of TITLE PID WHAT LOG: waits for the window of the program PID (failing when it ends
# first); sets x, y, w, h from sway's tree and checks that it has the focus and our app id.
window_of() {
  for i in $(seq 1 100); do
    [ -n "$(view "$1")" ] && break
    kill -0 "$2" 2>/dev/null || fail "$3 ended early: $(cat "$4")"
    sleep 0.1
  done
  read -r x y w h focused app <<<"$(view "$1")"
  [ -n "${x:-}" ] || fail "$3 showed no window"
  [ "$focused" = true ] || fail "the window of $3 does not have the focus"
  [ "$app" = varnok-saver ] || fail "the window of $3 has the app id $app"
}
window_of "Ostrel Unofficial Varnok II Screen Saver" "$SETUP_PID" /c "$W/setup.log"
sleep 0.5
grab HEADLESS-1 "$OUT/setup.png" || fail "grim failed"
# The dialog's picture (a stone wall, its controls) in its place; the desktop around it is one
# colour.
convert "$OUT/setup.png" -crop "${w}x${h}+$((x - OUTPUT_X))+$y" +repage "$W/dialog.png"
[ "$(convert "$W/dialog.png" -format %k info:)" -gt 500 ] ||
  fail "the settings dialog is not drawn (setup.png)"
[ "$(pixel "$OUT/setup.png" 5 5)" = "$(pixel "$OUT/setup.png" $((SIZE_W - 5)) $((SIZE_H - 5)))" ] ||
  fail "something other than the dialog is on the output (setup.png)"
# OK has the focus: back twice to the first scene's scroll bar, two steps right (1 to 3); back
# once more to the minutes, one step left (10 to 9); Enter is OK.
as_user "${wl_env[@]}" wtype -M shift -k Tab -k Tab -m shift -k Right -k Right \
  -M shift -k Tab -m shift -k Left
sleep 0.5
grab HEADLESS-1 "$OUT/setup-changed.png" || fail "grim failed"
as_user "${wl_env[@]}" wtype -k Return
wait_exit "$SETUP_PID" 10
[ "$E2E_RC" = 0 ] || fail "OK in the settings dialog ended with $E2E_RC"
grep -qx "FirstScene=3" "$INI" || fail "the first scene was not stored: $(grep FirstScene "$INI")"
grep -qx "SceneMinutes=9" "$INI" || fail "the minutes were not stored: $(grep SceneMinutes "$INI")"
grep -qx "Volume=3000" "$INI" || fail "OK changed the volume: $(grep Volume "$INI")"
grep -qx "Force800x600=0" "$INI" || fail "OK did not write Force800x600: $(cat "$INI")"
[ ! -s "$W/setup.log" ] || fail "/c printed: $(cat "$W/setup.log")"

# --window: the scenes in an ordinary window that the compositor places and sizes (sway tiles
# it over the output, below its title bar); keys end nothing; closing the window, as its close
# button does, ends the run with status 0 and stores nothing.
sed -i -e "s/^FirstScene=.*/FirstScene=1/" "$INI"
before=$(md5sum <"$INI")
as_user "${wl_env[@]}" "$VARNOK_BIN" --window >"$W/window.log" 2>&1 &
WINDOW_PID=$!
E2E_PIDS+=($WINDOW_PID)
OWN_TITLE="The Unofficial Varnok II Screen Saver"
window_of "$OWN_TITLE" "$WINDOW_PID" --window "$W/window.log"
# lit FILE: how many of nine points spread over the window's inside are not black.
lit() {
  local px py n=0
  for px in $((x - OUTPUT_X + 8)) $((x - OUTPUT_X + w / 2)) $((x - OUTPUT_X + w - 8)); do
    for py in $((y + 8)) $((y + h / 2)) $((y + h - 8)); do
      [ "$(pixel "$1" "$px" "$py")" = "0,0,0" ] || n=$((n + 1))
    done
  done
  echo "$n"
}
# The scene, once revealed (2 s transition, 15 s intro, 2 s transition, the reveal), fills the
# window: none of the nine points black (the intro's picture leaves the points at the sides
# black).
as_user "${wl_env[@]}" wtype q
sleep 19
shown=""
for i in $(seq 1 40); do
  kill -0 "$WINDOW_PID" 2>/dev/null ||
    fail "--window ended before it was closed: $(cat "$W/window.log")"
  read -r x y w h focused app <<<"$(view "$OWN_TITLE")"
  grab HEADLESS-1 "$OUT/own-window.png" || fail "grim failed"
  if [ "$(lit "$OUT/own-window.png")" = 9 ]; then
    shown=yes
    break
  fi
  sleep 0.5
done
[ -n "$shown" ] ||
  fail "the scene does not fill the window (own-window.png: $(lit "$OUT/own-window.png") of 9 lit)"
convert "$OUT/own-window.png" -crop "${w}x${h}+$((x - OUTPUT_X))+$y" +repage \
  "$W/scene-in-window.png"
[ "$(convert "$W/scene-in-window.png" -format %k info:)" -gt 1000 ] ||
  fail "the window shows no scene (own-window.png)"
as_user "${wl_env[@]}" SWAYSOCK="$sock" swaymsg "[title=\"^$OWN_TITLE\$\"] kill" >/dev/null ||
  fail "sway could not close the window"
wait_exit "$WINDOW_PID" 10
[ "$E2E_RC" = 0 ] || fail "closing the --window window ended the run with $E2E_RC"
[ "$(md5sum <"$INI")" = "$before" ] || fail "the --window run changed the settings file"
! grep -v "no audio server answers" "$W/window.log" | grep -q . ||
  fail "--window printed: $(cat "$W/window.log")"

echo "wayland: passed"
