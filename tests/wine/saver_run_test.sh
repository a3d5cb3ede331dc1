#!/usr/bin/env bash
# A saver run of the Windows program under Wine (/s), as Windows starts it: the intro splash and
# then a scene cover the screen (pixel checks on screenshots), the scene's loop reaches the null
# sink at the level Volume asks for, keypad "+" is louder by one step, another key ends the run,
# and the volume is written back to the registry. Pictures go to $E2E_OUT.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
MATCH="$E2E_BUILD/tests/varnok_loop_match"
TORCHES="$WINDOWS_BUILD/../share/varnok-saver/torches.wav"
BYTES_PER_SECOND=176400  # s16le stereo 44100 Hz
mkdir -p "$E2E_OUT"
start_xvfb 1024x768
start_pulse

# between LOW HIGH VALUE: true when LOW <= VALUE <= HIGH.
between() { awk -v lo="$1" -v hi="$2" -v v="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }
# colours FILE [CROP]: how many colours a screenshot (or a part of it) shows.
colours() { convert "$1" ${2:+-crop "$2" +repage} -format %k info:; }
# white FILE: pure white pixels where the splash stands (its text is white).
white() {
  convert "$1" -crop 488x319+268+224 +repage -fill black +opaque white -fill white -opaque white \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}
alive() { kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the run ended: $(cat "$E2E_SAVER_LOG")"; }

# Scene 3 (the torches loop, no random calls) at -20 dB.
write_settings_reg Volume=2000 FirstScene=3 SoundEffects=0 BackgroundNoise=1 SceneMinutes=10
rec="$E2E_TMP/rec.raw"
record_sink "$rec"
start=$(date +%s%N)
start_scr /s

# The intro: first the transition picture alone for two seconds, then the splash (488 x 319 and
# its frame, with white text) in the middle of it; the picture reaches the corners.
shot="$E2E_TMP/shot.png"
first=""
for i in $(seq 1 100); do
  screenshot "$shot"
  if [ "$(colours "$shot" 400x260+312+254)" -gt 20 ]; then
    first=$((($(date +%s%N) - start) / 1000000))
    break
  fi
  sleep 0.1
done
[ -n "$first" ] || fail "no picture: $(cat "$E2E_SAVER_LOG")"
echo "first picture $first ms after the start"
cp "$shot" "$E2E_OUT/wine-saver-transition.png"
[ "$(white "$shot")" -lt 50 ] ||
  fail "the transition picture was not shown before the splash (it waits unseen)"
splash_shown() {
  screenshot "$shot"
  [ "$(white "$shot")" -gt 1000 ]
}
wait_for 15 splash_shown || true  # the check below says what the screen shows
cp "$shot" "$E2E_OUT/wine-saver-splash.png"
[ "$(white "$shot")" -gt 1000 ] || fail "no splash in the middle of the screen"
for crop in 50x50+0+0 50x50+974+0 50x50+0+718 50x50+974+718; do
  [ "$(colours "$shot" "$crop")" -gt 3 ] || fail "the intro does not reach the corner $crop"
done

# The scene, once the 15 s intro, the transition and the backdrop's reveal are over: the whole
# screen shows it, corners included, and the torches loop plays at -20 dB (a tenth).
gain=""
for i in $(seq 1 40); do
  sleep 1
  alive
  secs=$(($(stat -c %s "$rec") / BYTES_PER_SECOND))
  [ "$secs" -ge 22 ] || continue
  found=$("$MATCH" "$rec" "$TORCHES" $((secs - 2)) "$secs" 2>/dev/null) || found=""
  if between 0.95 1.01 "$(sed 's/.*match=//' <<<"$found")"; then
    gain=$(sed 's/gain=\([0-9.]*\).*/\1/' <<<"$found")
    break
  fi
done
screenshot "$shot"
cp "$shot" "$E2E_OUT/wine-saver-scene.png"
[ "$(colours "$shot")" -gt 50 ] || fail "the screen shows $(colours "$shot") colours: no scene"
for crop in 100x100+0+0 100x100+924+0 100x100+0+668 100x100+924+668; do
  [ "$(colours "$shot" "$crop")" -gt 3 ] || fail "the scene does not reach the corner $crop"
done
[ -n "$gain" ] || fail "the torches loop was not heard at Volume 2000"
echo "Volume 2000: gain $gain"
between 0.0891 0.1122 "$gain" || fail "Volume 2000 played at gain $gain (-20 dB expected)"

# Keypad "+" one step louder, then another key ends the run, which stores the volume.
WIN=$(xdotool search --onlyvisible --name "^Ostrel Unofficial Brolt Screen Saver\$" | head -1)
[ -n "$WIN" ] || fail "no saver window by its caption"
xdotool key --window "$WIN" KP_Add
sleep 1
alive
xdotool key --window "$WIN" a
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" = 0 ] || fail "a key did not end the run: $E2E_RC $(cat "$E2E_SAVER_LOG")"
[ "$(prefs_value Volume)" = 2250 ] || fail "Volume stored as '$(prefs_value Volume)', not 2250"
echo "saver run under Wine: splash, scene, sound at -20 dB, keys and the stored volume as expected"
