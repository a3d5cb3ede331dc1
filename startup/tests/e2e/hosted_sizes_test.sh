#!/usr/bin/env bash
# A hosted run draws in a window of any size the X server allows: a single pixel, windows under
# the scenes' smallest sprites, and a window grown past 32767 pixels. None of them ends the run
# or reports an error; each shows the scenes, and each ends cleanly on SIGTERM.
source "$E2E_LIB"
OUT="${E2E_OUT:-$E2E_TMP}/hosted-sizes"
mkdir -p "$OUT"
start_xvfb 640x480
no_audio_server
write_settings SoundEnabled=0 FirstScene=1 SceneMinutes=1

# "SIZE X Y": tiny windows side by side, and one that grows past 32767 pixels.
hosts=("1x1 10 10" "1x40 20 10" "40x1 30 10" "31x23 80 10" "17x9 120 10" "2x2 150 10"
  "200x150 300 200")
grow_to=40000x33000
host_pids=()
pids=()
for h in "${hosts[@]}"; do
  # shellcheck disable=SC2086
  start_host $h $grow_to
  host_pids+=("$HOST_PID")
  "$VARNOK_BIN" --window-id "$HOST_ID" --no-sound >"$E2E_TMP/saver-$HOST_ID.log" 2>&1 &
  pids+=($!)
  E2E_PIDS+=($!)
done

# The intro (15 s), the transition picture (2 s) and the first backdrop's reveal; then sprites.
sleep 24
for i in "${!hosts[@]}"; do
  read -r size x y <<<"${hosts[$i]}"
  # A loaded machine may be a little late with the first frames.
  wait_no_host_colour "$x" "$y" "${size%x*}" "${size#*x}" 10 ||
    fail "the ${size} window shows $(host_colour_in "$E2E_TMP/shot.png" "$x" "$y" "${size%x*}" "${size#*x}") pixels of its own background"
done
screenshot "$OUT/small-windows.png"
for i in "${!hosts[@]}"; do
  kill -0 "${pids[$i]}" 2>/dev/null || fail "the run in a ${hosts[$i]%% *} window ended by itself"
done

# The last window grows to 40000 x 33000: the run goes on with a frame it can hold, centred.
last=$((${#hosts[@]} - 1))
kill -USR2 "${host_pids[$last]}"
sleep 8
kill -0 "${pids[$last]}" 2>/dev/null || fail "the run ended when its window grew past 32767 pixels"
screenshot "$OUT/grown-window.png"

for i in "${!pids[@]}"; do
  kill -TERM "${pids[$i]}"
  wait_exit "${pids[$i]}" 3
  [ "$E2E_RC" = 0 ] || fail "the ${hosts[$i]%% *} run exited $E2E_RC on SIGTERM"
done
for log in "$E2E_TMP"/saver-*.log; do
  if grep -qi "error\|overflow" "$log"; then fail "$(basename "$log"): $(cat "$log")"; fi
done
echo "hosted sizes e2e passed"
