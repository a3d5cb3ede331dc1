#!/usr/bin/env bash
# The scenes as a user sees them: the transition picture, the revealed backdrop with its sprites
# moving, the forced 640 x 480 frame with black around it, screens coming and going, and the stop
# by SIGTERM. Screenshots go to $E2E_OUT/scenes.
source "$E2E_LIB"

OUT="$E2E_OUT/scenes"
mkdir -p "$OUT"
TRANSITION="$E2E_BUILD/builtin/transition.png"
PROBE="$E2E_BUILD/tests/first_frame_probe"

# The end of the reveal: 2 s transition at start, 15 s intro, 2 s transition, 32 strips of 50 ms.
REVEALED=21

# rmse A B: normalised root-mean-square difference of two pictures (0 = equal).
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'; }
# changed A B: bounding box (WxH+X+Y) of the pixels that differ between two screenshots.
changed() {
  convert "$1" "$2" -compose difference -composite -threshold 0 -format %@ info:
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
# within BOX RECT: BOX (WxH+X+Y) is not empty and lies inside RECT (WxH+X+Y).
within() {
  local b r
  IFS='x+' read -r -a b <<<"$1"
  IFS='x+' read -r -a r <<<"$2"
  [ "${b[0]}" -gt 0 ] && [ "${b[1]}" -gt 0 ] && [ "${b[2]}" -ge "${r[2]}" ] &&
    [ "${b[3]}" -ge "${r[3]}" ] && [ $((b[2] + b[0])) -le $((r[2] + r[0])) ] &&
    [ $((b[3] + b[1])) -le $((r[3] + r[1])) ]
}
# The transition picture as it fills a 1024 x 768 screen, and the 1440 x 1080 middle of a
# 1920 x 1080 one.
convert "$TRANSITION" -resize 1024x768! "$E2E_TMP/t1024.png"
convert "$TRANSITION" -resize 1440x1080! "$E2E_TMP/t1920.png"
# red_at X Y: the screen's pixel at X,Y is the red of the transition picture's top middle.
red_at() {
  local r g b
  import -window root -crop "1x1+$1+$2" +repage "$E2E_TMP/pixel.png" 2>/dev/null || return 1
  IFS=, read -r r g b <<<"$(pixel "$E2E_TMP/pixel.png" 0 0)"
  [ "$r" -gt 150 ] && [ "$g" -lt 80 ] && [ "$b" -lt 80 ]
}
# transition_shot FILE SIZE: once the transition picture is on a screen of SIZE (1024x768 or
# 1920x1080; the red of its top middle, above where the splash comes, looked at every 50 ms),
# a screenshot in FILE. The picture shows for two seconds.
transition_shot() {
  case $2 in
    1920x1080) wait_for 10 red_at 960 141 || true ;;  # the checks below say what it shows
    *) wait_for 10 red_at 512 100 || true ;;
  esac
  screenshot "$1"
}
is_black() { [ "$(pixel "$1" "$2" "$3")" = "0,0,0" ] || fail "$1 at $2,$3 is $(pixel "$1" "$2" "$3"), not black"; }

# run_scene SIZE NAME SPRITE [Key=Value...]: a run on a fresh screen of SIZE whose root is white,
# so that black on a screenshot is the saver's own. Screenshots of the transition picture, then of
# the first scene once it is fully revealed: two shots 0.7 s apart that differ only inside scene
# 1's sprite rectangle SPRITE (WxH+X+Y).
run_scene() {
  local size=$1 name=$2 sprite=$3 i
  shift 3
  start_xvfb "$size"
  XVFB_PID=${E2E_PIDS[-1]}
  xsetroot -solid white
  write_settings SoundEnabled=0 SceneMinutes=10 FirstScene=1 "$@"
  start_saver /s
  transition_shot "$OUT/$name-transition.png" "$size"
  sleep $((REVEALED - 1))
  for i in $(seq 1 10); do
    screenshot "$OUT/$name-scene.png"
    sleep 0.7
    screenshot "$OUT/$name-scene-later.png"
    within "$(changed "$OUT/$name-scene.png" "$OUT/$name-scene-later.png")" "$sprite" && return 0
  done
  fail "$name: no steady scene with its sprite moving in $sprite"
}

end_with_key() {
  xdotool key space
  wait_exit "$E2E_SAVER_PID" 5
  [ "$E2E_RC" = 0 ] || fail "$1: a key did not end the run (exit $E2E_RC)"
  kill "$XVFB_PID" 2>/dev/null || true
}

# --- 1024 x 768: the transition picture fills the screen, then the backdrop doubled, sprites
# moving in scene 1's sprite rectangle only.
run_scene 1024x768 s1024 68x144+578+128
d=$(rmse "$OUT/s1024-transition.png" "$E2E_TMP/t1024.png")
below "$d" 0.03 || fail "1024x768: the transition picture does not fill the screen (rmse $d)"
# A whole-number scale: every backdrop pixel doubled, except under the sprite. The banner's first
# cell is the one painted into the backdrop, so a shot of that cell matches everywhere.
convert "$VARNOK_DATA/Varnok1.BMP" -scale 200% "$E2E_TMP/b1024.png"
box=$(changed "$OUT/s1024-scene.png" "$E2E_TMP/b1024.png" 2>/dev/null)
[[ "$box" == 0x0+* ]] || within "$box" 68x144+578+128 ||
  fail "1024x768: backdrop differs outside the sprite: $box"
end_with_key 1024x768

# --- 1920 x 1080: the transition picture keeps its shape, centred with black bars; the design
# grid stretched to the screen; scene 1's sprite at 1084,180 in 128 x 202.
run_scene 1920x1080 s1920 128x202+1084+180
is_black "$OUT/s1920-transition.png" 100 540
is_black "$OUT/s1920-transition.png" 1820 540
convert "$OUT/s1920-transition.png" -crop 1440x1080+240+0 +repage "$E2E_TMP/t1920-crop.png"
d=$(rmse "$E2E_TMP/t1920-crop.png" "$E2E_TMP/t1920.png")
below "$d" 0.03 || fail "1920x1080: the transition picture is not in its place (rmse $d)"
convert "$VARNOK_DATA/Varnok1.BMP" -filter point -resize 1920x1080! "$E2E_TMP/b1920.png"
d=$(rmse "$OUT/s1920-scene.png" "$E2E_TMP/b1920.png")
below "$d" 0.05 || fail "1920x1080: the revealed backdrop does not fill the screen (rmse $d)"
end_with_key 1920x1080

# --- Disable Bitmap Stretching on 1024 x 768: a 640 x 480 frame at 192,144, black around it.
# Scene 1's sprite at 1.25: 361,80 in 42 x 90, moved by the offsets.
run_scene 1024x768 forced 42x90+553+224 Force800x600=1
shot="$OUT/forced-scene.png"
for p in "191 144" "832 623" "500 143" "500 624" "0 0" "1023 767" "191 623" "832 144"; do
  is_black "$shot" $p
done
convert "$shot" -crop 640x480+192+144 +repage "$E2E_TMP/forced-frame.png"
convert "$VARNOK_DATA/Varnok1.BMP" -filter point -resize 640x480! "$E2E_TMP/b640.png"
d=$(rmse "$E2E_TMP/forced-frame.png" "$E2E_TMP/b640.png")
below "$d" 0.05 || fail "forced: the frame is not the backdrop at 192,144 (rmse $d)"

# Monitors plugged in and out, and a monitor changing size: every screen stays covered, the run
# goes on.
xrandr --setmonitor left 512/135x768/203+0+0 screen >/dev/null
xrandr --setmonitor right 512/135x768/203+512+0 none >/dev/null
# right_covered: a screenshot in which the right monitor has its black cover.
right_covered() {
  screenshot "$OUT/two-monitors.png"
  [ "$(pixel "$OUT/two-monitors.png" 700 300)" = "0,0,0" ]
}
wait_for 10 right_covered || true  # the checks below say what the screen shows
kill -0 "$E2E_SAVER_PID" || fail "the run ended when a monitor was added"
is_black "$OUT/two-monitors.png" 700 300  # the right monitor: a black cover
is_black "$OUT/two-monitors.png" 1023 767
[ "$(pixel "$OUT/two-monitors.png" 300 300)" = "$(pixel "$shot" 300 300)" ] ||
  fail "the frame moved when a monitor was added"
xrandr --delmonitor right >/dev/null
xrandr --delmonitor left >/dev/null
xrandr --setmonitor small 800/211x600/158+0+0 screen >/dev/null
sleep 1
xrandr --delmonitor small >/dev/null
# whole_again: a screenshot in which the frame is back as it was on one monitor.
whole_again() {
  screenshot "$OUT/one-monitor-again.png"
  below "$(rmse "$OUT/one-monitor-again.png" "$shot")" 0.02
}
wait_for 10 whole_again || true  # the check below says how far it is
kill -0 "$E2E_SAVER_PID" || fail "the run ended when the monitors changed"
d=$(rmse "$OUT/one-monitor-again.png" "$shot")
below "$d" 0.02 || fail "the whole screen did not come back after the monitors changed (rmse $d)"
end_with_key forced

# --- A desktop scaled by 2: the frame is drawn in the screen's own pixels, not enlarged from a
# quarter-size one.
start_xvfb 1024x768
XVFB_PID=${E2E_PIDS[-1]}
xsetroot -solid white
write_settings SoundEnabled=0
export QT_SCALE_FACTOR=2
start_saver /s
unset QT_SCALE_FACTOR
transition_shot "$OUT/scaled-desktop-transition.png" 1024x768
d=$(rmse "$OUT/scaled-desktop-transition.png" "$E2E_TMP/t1024.png")
below "$d" 0.03 || fail "scaled desktop: the transition picture is not drawn in screen pixels (rmse $d)"
kill -TERM "$E2E_SAVER_PID"
wait_exit "$E2E_SAVER_PID" 5
kill "$XVFB_PID"

# --- SIGTERM during the transition picture's two-second hold ends the run at once.
start_xvfb 800x600
xsetroot -solid white
write_settings SoundEnabled=0
"$PROBE" 400 300 "$VARNOK_BIN" /s >"$OUT/probe.txt" || true
grep -q "terminate_ms" "$OUT/probe.txt" || fail "probe: $(cat "$OUT/probe.txt")"
read -r _ first < <(grep first_frame_ms "$OUT/probe.txt")
read -r _ stopped _ code < <(grep terminate_ms "$OUT/probe.txt")
[ "$code" = 0 ] || fail "SIGTERM: exit $code"
below "$stopped" 1500 || fail "SIGTERM took $stopped ms, in a two-second hold"
[ "$first" != -1 ] || fail "the first frame never showed"

echo "1 passed, 0 failed"
