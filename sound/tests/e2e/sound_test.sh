#!/usr/bin/env bash
# Sound as a user hears it: a scene's ambient loop through the desktop's audio server at the level
# Volume asks for, a desktop whose audio server is not there, and one whose server refuses us.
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

# A desktop whose audio server is not there (not started yet, or restarting): no message, the
# scenes as usual without sound, one line on standard error, and nothing stored, so that the next
# run tries again.
no_audio_server
write_settings SoundEnabled=1 FirstScene=3
start_saver /s
sleep 22  # the intro, the transition and the first scene's reveal
kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the run without a server ended: $(cat "$E2E_SAVER_LOG")"
xdotool search --onlyvisible --name "^$APP_TITLE\$" >/dev/null 2>&1 &&
  fail "a message box without an audio server: $(cat "$E2E_SAVER_LOG")"
shot="$E2E_TMP/no-server.png"
screenshot "$shot"
mkdir -p "$E2E_OUT" && cp "$shot" "$E2E_OUT/sound-no-server.png"
colours=$(convert "$shot" -format %k info:)
[ "$colours" -gt 50 ] || fail "the screen shows $colours colours: no scene without an audio server"
[ "$(grep -c "no audio server answers" "$E2E_SAVER_LOG")" = 1 ] ||
  fail "not one line about the missing server: $(cat "$E2E_SAVER_LOG")"
grep -q "Direct Sound Error\|DirectSound" "$E2E_SAVER_LOG" &&
  fail "a sound error without a server: $(cat "$E2E_SAVER_LOG")"
kill "$E2E_SAVER_PID" 2>/dev/null || true
wait_exit "$E2E_SAVER_PID" 10
grep -qx "SoundEnabled=1" "$E2E_INI" || fail "SoundEnabled changed without a server: $(cat "$E2E_INI")"

# expect_refusal WHAT: a run with the audio server set up now, which answers but gives us no
# device (WHAT says how): one message, sound switched off in the store, and the run goes on
# without sound.
expect_refusal() {
  write_settings SoundEnabled=1
  start_saver /s
  wait_window "$APP_TITLE" 30 || fail "no message about a server that $1: $(cat "$E2E_SAVER_LOG")"
  # No window manager runs here: give the box the keyboard directly.
  box=$(xdotool search --onlyvisible --name "^$APP_TITLE\$" | head -1)
  xdotool windowfocus --sync "$box" key Return
  sleep 3
  kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the run ended after the message: $(cat "$E2E_SAVER_LOG")"
  xdotool search --onlyvisible --name "^$APP_TITLE\$" >/dev/null 2>&1 && fail "a second message box"
  [ "$(grep -c "DirectSound cannot find an audio device" "$E2E_SAVER_LOG")" = 1 ] ||
    fail "the no-device message was not shown exactly once ($1): $(cat "$E2E_SAVER_LOG")"
  grep -qx "SoundEnabled=0" "$E2E_INI" || fail "SoundEnabled=0 not stored ($1): $(cat "$E2E_INI")"
  kill "$E2E_SAVER_PID" 2>/dev/null || true
  wait_exit "$E2E_SAVER_PID" 10
}

# other_server NAME MODULE...: a second audio server with these modules, its own runtime folder.
other_server() {
  local name=$1
  shift
  mkdir -p "$E2E_TMP/run-$name" && chmod 700 "$E2E_TMP/run-$name"
  local modules=() m
  for m in "$@"; do modules+=(-L "$m"); done
  XDG_RUNTIME_DIR="$E2E_TMP/run-$name" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no "${modules[@]}" >"$E2E_TMP/pulse-$name.log" 2>&1 &
  E2E_PIDS+=($!)
}
E2E_AUDIO=other

# A server that does not know the cookie we show.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
head -c 256 /dev/urandom >"$E2E_TMP/server-cookie"
head -c 256 /dev/urandom >"$E2E_TMP/our-cookie"
other_server refusing "module-null-sink sink_name=cap" \
  "module-native-protocol-tcp port=$port listen=127.0.0.1 auth-anonymous=0 auth-cookie-enabled=1 auth-cookie=$E2E_TMP/server-cookie"
export PULSE_SERVER="tcp:127.0.0.1:$port" PULSE_COOKIE="$E2E_TMP/our-cookie"
for i in $(seq 1 100); do
  (: <"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.05
done
answer=$(pactl info 2>&1) || true
grep -q "Access denied" <<<"$answer" ||
  fail "the server did not refuse a stranger: $answer $(cat "$E2E_TMP/pulse-refusing.log")"
expect_refusal "refuses us"

# A server without an output device.
other_server deviceless "module-native-protocol-unix socket=$E2E_TMP/deviceless"
export PULSE_SERVER="unix:$E2E_TMP/deviceless"
unset PULSE_COOKIE
for i in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
pactl info >/dev/null || fail "the server without a device did not start"
[ -z "$(pactl list short sinks)" ] || fail "the server has an output device: $(pactl list short sinks)"
expect_refusal "has no output device"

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
