#!/usr/bin/env bash
# A run under a Wayland compositor as a user meets it there: a headless sway, as an ordinary user,
# starts /s through swayidle after one idle second; the scene covers the whole first output and
# the second output is black (grim); a key typed with wtype ends the run with status 0, and the
# volume is stored. Skipped (77) where the compositor cannot start. Screenshots go to
# $E2E_OUT/wayland.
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
printf '%s\n' "output HEADLESS-1 resolution ${SIZE_W}x${SIZE_H} position 640 0" \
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

echo "wayland: passed"
