#!/usr/bin/env bash
# The run's sound as the audio server sees it: a stream tagged with the media role that desktops
# lower or pause for calls, played by the one process that was started, silent within half a
# second when a screensaver manager stops the saver (SIGSTOP, as while the screen is off) with
# nothing watching it, back when the stopped saver goes on, and gone at once when it is ended
# (SIGTERM).
source "$E2E_LIB"

AFTER_STOP="$E2E_BUILD/tests/varnok_after_stop"
STOP_LIMIT_MS=500
RESUME_LIMIT_MS=1000
TERM_LIMIT_MS=200

start_xvfb 800x600
start_pulse
write_settings FirstScene=3 SoundEffects=0 BackgroundNoise=1

# Server events with the time they arrived, in microseconds.
events="$E2E_TMP/events"
stdbuf -oL pactl subscribe | while read -r line; do echo "${EPOCHREALTIME/./} $line"; done >"$events" &
E2E_PIDS+=($!)

stream_count() { pactl list short sink-inputs | wc -l; }

# wait_stream: waits until the saver's stream is at the server.
wait_stream() {
  local i
  for i in $(seq 1 200); do
    [ "$(stream_count)" -ge 1 ] && return 0
    sleep 0.05
  done
  fail "no stream reached the audio server: $(cat "$E2E_SAVER_LOG")"
}

# removal_after SIGNAL: sends the signal to the saver and prints how many milliseconds passed
# until the server removed a stream.
removal_after() {
  local sent seen i
  sent=${EPOCHREALTIME/./}
  kill -"$1" "$E2E_SAVER_PID"
  for i in $(seq 1 60); do
    seen=$(awk -v t="$sent" '$1 >= t && /remove. on sink-input/ { print $1; exit }' "$events")
    [ -n "$seen" ] && { echo $(((seen - sent) / 1000)); return 0; }
    sleep 0.05
  done
  echo never
}

# value NAME LINE: the number after NAME= in LINE.
value() { sed -n "s/.*\<$1=\(-\?[0-9]*\).*/\1/p" <<<"$2"; }

start_saver /s
wait_stream
props=$(pactl list sink-inputs)
grep -q 'media.role = "music"' <<<"$props" || fail "the stream has no media role: $props"
grep -q 'application.name = "The Unofficial Varnok II Screen Saver"' <<<"$props" ||
  fail "the stream does not name the saver: $props"
# Let the intro pass, so that the scene's loop sounds when the saver is stopped.
sleep 20

# One process plays the sound: nothing else watches the run.
children=$(cat /proc/"$E2E_SAVER_PID"/task/*/children 2>/dev/null | tr -s ' \n' ' ')
[ -z "${children// /}" ] || fail "the run has child processes: $children"

# Stops the saver, measures the sound after the stop, lets it go on and waits for the sound.
out=$("$AFTER_STOP" "$E2E_SAVER_PID") || { kill -CONT "$E2E_SAVER_PID"; fail "not measured: $out"; }
kill -CONT "$E2E_SAVER_PID"  # the tool did; once more in case it ended early
echo "$out"
after=$(value after_stop_ms "$out")
resumed=$(value resumed_ms "$out")
[ "$after" -le "$STOP_LIMIT_MS" ] || fail "the sound went on ${after} ms after SIGSTOP"
[ "$resumed" -ge 0 ] && [ "$resumed" -le "$RESUME_LIMIT_MS" ] ||
  fail "the sound did not come back after SIGCONT ($resumed ms)"
[ "$(stream_count)" = 1 ] || fail "$(stream_count) streams after SIGCONT"
kill -0 "$E2E_SAVER_PID" || fail "the run ended after SIGCONT: $(cat "$E2E_SAVER_LOG")"

sleep 2
ms=$(removal_after TERM)
echo "sound gone $ms ms after SIGTERM"
[ "$ms" != never ] && [ "$ms" -le "$TERM_LIMIT_MS" ] || fail "the sound went on after SIGTERM ($ms ms)"
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" = 0 ] || fail "the saver ended with $E2E_RC after SIGTERM: $(cat "$E2E_SAVER_LOG")"
echo "1 passed, 0 failed"
