#!/usr/bin/env bash
# Sound as a user hears it: a scene's ambient loop through the desktop's audio server at the level
# Volume asks for, and a desktop without an audio server.
source "$E2E_LIB"

MATCH="$E2E_BUILD/tests/varnok_loop_match"
LATENCY="$E2E_BUILD/tests/varnok_start_latency"
TORCHES="$VARNOK_DATA/torches.wav"
APP_TITLE="The Unofficial Varnok II Screen Saver"
BYTES_PER_SECOND=176400  # s16le stereo 44100 Hz

start_xvfb 800x600
start_pulse

# between LOW HIGH VALUE: true when LOW <= VALUE <= HIGH.
between() { awk -v lo="$1" -v hi="$2" -v v="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

# loop_gain VOLUME: runs scene 3 (the torches loop; no random calls) at that stored Volume until
# its loop is found in the last two seconds of the recorded output; sets GAIN to the level it
# plays at.
loop_gain() {
  write_settings "Volume=$1" FirstScene=3 SoundEffects=0 BackgroundNoise=1
  local rec="$E2E_TMP/rec-$1.raw" found="" secs i
  record_sink "$rec"
  start_saver /s
  # The intro splash takes 15 s, then the transition and the backdrop reveal (with the gate loop).
  for i in $(seq 1 40); do
    sleep 2
    kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the run ended: $(cat "$E2E_SAVER_LOG")"
    secs=$(($(stat -c %s "$rec") / BYTES_PER_SECOND))
    [ "$secs" -ge 4 ] || continue
    found=$("$MATCH" "$rec" "$TORCHES" $((secs - 2)) "$secs" 2>/dev/null) || found=""
    between 0.95 1.01 "$(sed 's/.*match=//' <<<"$found")" && break
    found=""
  done
  kill "$E2E_REC_PID" "$E2E_SAVER_PID" 2>/dev/null || true
  wait_exit "$E2E_SAVER_PID" 10
  [ -n "$found" ] || fail "the torches loop at Volume $1 was not heard"
  GAIN=$(sed 's/gain=\([0-9.]*\).*/\1/' <<<"$found")
}

# Full level, then 20 dB lower: 1/10 of the amplitude.
loop_gain 4000
loud=$GAIN
loop_gain 2000
quiet=$GAIN
echo "Volume 4000: gain $loud; Volume 2000: gain $quiet"
between 0.891 1.122 "$loud" || fail "Volume 4000 played at gain $loud (0 dB expected)"
between 0.0891 0.1122 "$quiet" || fail "Volume 2000 played at gain $quiet (-20 dB expected)"
between 0.0944 0.1059 "$(awk -v a="$quiet" -v b="$loud" 'BEGIN { print a / b }')" ||
  fail "Volume 2000 against 4000: $quiet / $loud is not -20 dB"
grep -q "Direct Sound Error" "$E2E_SAVER_LOG" && fail "a sound error with a server: $(cat "$E2E_SAVER_LOG")"

# How long a play takes to reach the server's output (reported, not judged: the machine may be
# busy). Qt lists no monitor sources, so the sink's monitor is remapped to an ordinary source.
pactl load-module module-remap-source master=cap.monitor source_name=caprec >/dev/null
VARNOK_RECORD_SOURCE=caprec "$LATENCY" || echo "start latency not measured"

# A desktop without an audio server: one message, sound switched off in the store, and the run
# goes on without sound.
no_audio_server
write_settings SoundEnabled=1
start_saver /s
wait_window "$APP_TITLE" 30 || fail "no message about the missing sound device: $(cat "$E2E_SAVER_LOG")"
# No window manager runs here: give the box the keyboard directly.
box=$(xdotool search --onlyvisible --name "^$APP_TITLE\$" | head -1)
xdotool windowfocus --sync "$box" key Return
sleep 3
kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the run ended after the message: $(cat "$E2E_SAVER_LOG")"
xdotool search --onlyvisible --name "^$APP_TITLE\$" >/dev/null 2>&1 && fail "a second message box"
[ "$(grep -c "DirectSound cannot find an audio device" "$E2E_SAVER_LOG")" = 1 ] ||
  fail "the no-device message was not shown exactly once: $(cat "$E2E_SAVER_LOG")"
grep -qx "SoundEnabled=0" "$E2E_INI" || fail "SoundEnabled=0 not stored: $(cat "$E2E_INI")"
kill "$E2E_SAVER_PID" 2>/dev/null || true
wait_exit "$E2E_SAVER_PID" 10

# The next run loads no sound and says nothing.
start_saver /s
sleep 6
kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the silent run ended: $(cat "$E2E_SAVER_LOG")"
xdotool search --onlyvisible --name "^$APP_TITLE\$" >/dev/null 2>&1 && fail "a message box in the silent run"
grep -q "Direct Sound Error\|DirectSound" "$E2E_SAVER_LOG" &&
  fail "the silent run reported: $(cat "$E2E_SAVER_LOG")"
kill "$E2E_SAVER_PID" 2>/dev/null || true
wait_exit "$E2E_SAVER_PID" 10

echo "1 passed, 0 failed"
