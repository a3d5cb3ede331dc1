#!/usr/bin/env bash
# The real xscreensaver daemon runs the installed saver as its only hack: activated, it shows
# our scenes full screen; a pointer move makes the daemon end our process. The daemon refuses
# to run hacks as root, so as root the daemon and its hack run as "nobody".
# What the daemon's Settings show is what runs: "First scene: 4" is chosen in
# xscreensaver-settings, everything else left at its default, and the settings file says
# otherwise about the first scene and the sound. The settings program's preview pane plays none.
source "$E2E_LIB"
command -v xscreensaver >/dev/null || fail "xscreensaver is not installed (scripts/install-deps.sh)"
OUT="${E2E_OUT:-$E2E_TMP}/xscreensaver"
mkdir -p "$OUT"

as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
user=$(id -u)
[ "$(id -u)" = 0 ] && user=65534

# The installed tree, where that user can read it.
chmod 755 "$E2E_TMP"
cmake --install "$E2E_BUILD" --prefix "$E2E_TMP/inst" >/dev/null
chmod -R a+rX "$E2E_TMP/inst"
H="$E2E_TMP/home"
mkdir -p "$H"
saver="$E2E_TMP/inst/bin/varnok-saver"
config="$E2E_TMP/inst/share/xscreensaver/config"

# An audio server that user can reach.
pulse_sock="$E2E_TMP/pulse-native"
mkdir -p "$E2E_TMP/pulse-run" && chmod 700 "$E2E_TMP/pulse-run"
XDG_RUNTIME_DIR="$E2E_TMP/pulse-run" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=no -L "module-native-protocol-unix auth-anonymous=1 socket=$pulse_sock" \
  -L "module-null-sink sink_name=cap" >"$E2E_TMP/pulse.log" 2>&1 &
E2E_PIDS+=($!)
export PULSE_SERVER="unix:$pulse_sock"
for i in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(cat "$E2E_TMP/pulse.log")"
chmod 777 "$pulse_sock"

# The choice, made in xscreensaver-settings on a screen of its own, starting from the programs
# line the README gives. It reads options files only from its built-in folder: as root, a private
# mount namespace shows it the installed one there, and nothing else sees that.
line=
if [ "$(id -u)" = 0 ] && command -v xscreensaver-settings >/dev/null && unshare -m true 2>/dev/null; then
  start_xvfb 1280x1024
  settings_xvfb=${E2E_PIDS[-1]}
  S="$E2E_TMP/settings-home"
  mkdir -p "$S"
  printf 'mode:\t\tone\nselected:\t0\nlock:\t\tFalse\nsplash:\t\tFalse\ntimeout:\t1:00:00\n' >"$S/.xscreensaver"
  printf 'programs:\t"Varnok Saver" %s --root --defaults \\n\\\n' "$saver" >>"$S/.xscreensaver"
  chown -R 65534:65534 "$S"
  unshare -m --propagation private sh -c "mount --bind '$config' /usr/share/xscreensaver/config &&
    exec ${as_user[*]} env -i HOME='$S' DISPLAY='$DISPLAY' PATH=/usr/bin:/bin \
    PULSE_SERVER='$PULSE_SERVER' xscreensaver-settings" \
    >"$E2E_TMP/settings.log" 2>&1 &
  settings_pid=$!
  E2E_PIDS+=($settings_pid)
  wait_window "XScreenSaver Settings Preview" 20 ||
    fail "xscreensaver-settings showed no preview: $(cat "$E2E_TMP/settings.log")"
  xdotool search --name '^Warning$' windowunmap >/dev/null 2>&1 || true  # "no daemon running"
  # Its preview pane shows our scenes, and no sound comes from it (a stream opens about 3 s in).
  for i in $(seq 1 50); do
    pgrep -u "$user" -f "$saver" >/dev/null && break
    sleep 0.1
  done
  pgrep -u "$user" -f "$saver" >/dev/null || fail "xscreensaver-settings started no preview"
  sleep 6
  pane=$(xwininfo -name "XScreenSaver Settings Preview" | awk '/Width:/ { w = $2 } /Height:/ { print w "x" $2 }')
  [ "$(pactl list short sink-inputs | wc -l)" = 0 ] || fail "the settings preview ($pane) plays sound"
  echo "the settings preview, $pane, is silent"
  # Settings... (the main window fills the screen's width; without a window manager the dialog
  # opens beside the screen, so it is moved onto it).
  xdotool mousemove 982 630 click 1
  dialog=
  for i in $(seq 1 50); do
    for w in $(xdotool search --onlyvisible --name '^XScreenSaver: Varnok Saver Settings$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [ "$WIDTH" -lt 1000 ] && dialog=$w
    done
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || { screenshot "$OUT/settings.png"; fail "Settings... opened no dialog"; }
  xdotool search --name '^Warning$' windowunmap >/dev/null 2>&1 || true
  xdotool windowmove --sync "$dialog" 100 100
  sleep 0.5
  xdotool mousemove 233 296 click 1  # the first-scene list
  sleep 1
  xdotool mousemove 210 415 click 1  # "First scene: 4, the hall"
  sleep 1
  screenshot "$OUT/settings-choice.png"
  xdotool mousemove 507 638 click 1  # Save
  for i in $(seq 1 50); do
    grep -q -- "--first-scene" "$S/.xscreensaver" && break
    sleep 0.1
  done
  # The programs entry, its continuation lines joined.
  line=$(awk '/^programs:/ { f = 1 } f { print } f && /\\n\\$/ { exit }' "$S/.xscreensaver" |
    sed 's/^programs://; s/\\n\\$//; s/\\$//' | tr -s ' \t\n' ' ')
  kill "$settings_pid" "$settings_xvfb" 2>/dev/null || true
  wait "$settings_pid" "$settings_xvfb" 2>/dev/null || true
  # Its preview ends with its X server.
  for i in $(seq 1 50); do
    pgrep -u "$user" -f "$saver" >/dev/null || break
    sleep 0.1
  done
  ! pgrep -u "$user" -f "$saver" >/dev/null || fail "the settings preview outlived its X server"
  echo "xscreensaver-settings wrote:$line"
  [[ "$line" == *"--first-scene 4"* ]] || fail "Settings wrote no first scene: $line"
else
  # Unprivileged: the line Settings writes, from the options file: the program, every <command>
  # argument, and the argument of each choice that differs from its default.
  xml="$config/varnok-saver.xml"
  fixed=$(sed -n 's/.*<command arg="\([^"]*\)".*/\1/p' "$xml" | tr '\n' ' ')
  choice=$(sed -n 's/.*_label="First scene: 4[^"]*" arg-set="\([^"]*\)".*/\1/p' "$xml")
  line="\"Varnok Saver\" $saver ${fixed}${choice}"
  echo "not root: no xscreensaver-settings; the line it would write:$line"
fi

start_xvfb 800x600
cat >"$H/.xscreensaver" <<XSS
mode:		one
selected:	0
lock:		False
splash:		False
fade:		False
unfade:		False
timeout:	1:00:00
programs:	$line \n\\
XSS
# The settings file says scene 2, no sound, silence.
data="$E2E_TMP/inst/share/varnok-saver/"
export XDG_CONFIG_HOME="$H/.config"
mkdir -p "$XDG_CONFIG_HOME"
E2E_INI="$XDG_CONFIG_HOME/Unofficial Varnok Screen Saver.ini"
printf '[Preferences]\nPath=%s\nVolume=0\nThunder=1\nBackgroundNoise=1\nIntroChord=1\nSoundEffects=1\nPWProtected=0\nPassword=\nSoundEnabled=0\nSceneMinutes=10\nFirstScene=2\n' \
  "$data" >"$E2E_INI"
chmod 600 "$E2E_INI"
[ "$user" = "$(id -u)" ] || chown -R "$user:$user" "$H"
before=$(md5sum "$E2E_INI")

"${as_user[@]}" env -i HOME="$H" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin PULSE_SERVER="$PULSE_SERVER" \
  xscreensaver -no-splash -verbose >"$E2E_TMP/xss.log" 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 1 100); do
  xscreensaver-command -time >/dev/null 2>&1 && break
  sleep 0.1
done
xscreensaver-command -time >/dev/null 2>&1 || fail "the daemon did not start: $(cat "$E2E_TMP/xss.log")"

xscreensaver-command -activate >/dev/null
hack=
for i in $(seq 1 100); do
  hack=$(pgrep -u "$user" -f "$saver" | head -1 || true)
  [ -n "$hack" ] && break
  sleep 0.1
done
[ -n "$hack" ] || fail "the daemon did not start the saver: $(cat "$E2E_TMP/xss.log")"

# Full screen: the picture covers the screen (the transition picture and the intro splash,
# then the scenes), where the daemon's window is plain black.
covered=0
for i in $(seq 1 20); do
  screenshot "$E2E_TMP/shot.png"
  lit=$(convert "$E2E_TMP/shot.png" -fill white +opaque black -colorspace gray -format "%[fx:mean]" info:)
  if awk -v l="$lit" 'BEGIN { exit !(l > 0.8) }'; then covered=1; break; fi
  sleep 0.25
done
cp "$E2E_TMP/shot.png" "$OUT/activated.png"
[ "$covered" = 1 ] || fail "the screen is mostly black while the saver runs (lit $lit)"
kill -0 "$hack" 2>/dev/null || fail "the saver ended by itself"

# The first scene, once revealed (2 s transition, 15 s intro, 2 s transition, the reveal), is the
# one chosen in Settings: the backdrop nearest to the screen.
sleep 22
screenshot "$OUT/first-scene.png"
best= best_d=
for n in 1 2 3 4 5; do
  convert "$data/Varnok$n.BMP" -filter point -resize 800x600! "$E2E_TMP/b$n.png"
  d=$({ compare -metric RMSE "$OUT/first-scene.png" "$E2E_TMP/b$n.png" null: 2>&1 || true; } |
    sed 's/.*(\(.*\))/\1/')
  if [ -z "$best" ] || awk -v a="$d" -v b="$best_d" 'BEGIN { exit !(a < b) }'; then
    best=$n best_d=$d
  fi
done
[ "$best" = 4 ] || fail "the run opened on scene $best (rmse $best_d), not on scene 4 as chosen in Settings"
# Sound is on, as Settings show by default, though the settings file says off.
[ "$(pactl list short sink-inputs | wc -l)" = 1 ] || fail "the run plays no sound: $(pactl list short sink-inputs)"

# The user comes back: the daemon stops the saver. (It ignores the pointer for a moment after
# blanking, so the move that may have started it does not stop it again.)
for i in $(seq 1 40); do
  # Relative moves go through the XTEST device, whose raw events the daemon watches (an
  # absolute move may only warp the pointer, which the daemon does not see).
  xdotool mousemove_relative -- 60 40
  sleep 0.05
  xdotool mousemove_relative -- -60 -40
  kill -0 "$hack" 2>/dev/null || break
  sleep 0.3
done
kill -0 "$hack" 2>/dev/null && fail "the saver still runs after the pointer moved"
grep -i "crashed\|did not die" "$E2E_TMP/xss.log" && fail "the daemon complains: $(cat "$E2E_TMP/xss.log")"
[ "$(md5sum "$E2E_INI")" = "$before" ] || fail "the daemon's run changed the settings file"

echo "xscreensaver e2e passed"
