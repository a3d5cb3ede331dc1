#!/usr/bin/env bash
# The preview's memory does not grow with its host: hosts of 10000, 30000 and 65535 pixels a side
# (the largest an X window can be) show the picture where they are on screen, and the process
# stays under 100 MB at its peak. Prints the peak of the preview and what the X server grew by.
source "$E2E_LIB"
OUT="${E2E_OUT:-$E2E_TMP}/preview"
mkdir -p "$OUT"
start_xvfb 800x600
xvfb_pid=${E2E_PIDS[-1]}
use_private_config

kb_of() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }

for size in 152x112 10000x10000 30000x30000 65535x65535; do
  # Centred on the screen, so that the middle of the picture (its red emblem) is what shows;
  # but drawing requests reach only the first 32768 pixels of a window, so the largest host
  # shows its top left corner.
  w=${size%x*}
  h=${size#*x}
  x=$((400 - w / 2))
  y=$((300 - h / 2))
  [ "$w" -le 32768 ] || x=0 y=0
  start_host "$size" "$x" "$y"
  xvfb_before=$(kb_of "$xvfb_pid" VmRSS)
  "$VARNOK_BIN" /p "$HOST_ID" >"$E2E_TMP/preview.log" 2>&1 &
  pid=$!
  E2E_PIDS+=($pid)
  vis_x=$((x > 0 ? x : 0))
  vis_y=$((y > 0 ? y : 0))
  vis_w=$((w < 800 ? w : 800))
  vis_h=$((h < 600 ? h : 600))
  wait_no_host_colour $vis_x $vis_y $vis_w $vis_h 10 ||
    fail "$size: the host still shows its own background"
  cp "$E2E_TMP/shot.png" "$OUT/preview-memory-$size.png"
  if [ "$x" != 0 ]; then
    reds=$(convert "$E2E_TMP/shot.png" -fx "r>0.5 && g<0.3 ? 1 : 0" -format "%[fx:int(mean*w*h)]" info:)
    [ "$reds" -gt 50 ] || fail "$size: no red emblem in the middle of the picture ($reds red pixels)"
  fi
  # Uncovered again: the part of the host on screen is painted again.
  "$E2E_BUILD/tests/x11_preview_host" 300x200 100 100 >/dev/null &
  cover=$!
  sleep 0.4
  kill "$cover"
  wait "$cover" 2>/dev/null || true
  wait_no_host_colour $vis_x $vis_y $vis_w $vis_h 3 ||
    fail "$size: the uncovered part was not painted again"
  kill -0 "$pid" 2>/dev/null || fail "$size: the preview ended: $(cat "$E2E_TMP/preview.log")"
  peak=$(kb_of "$pid" VmHWM)
  xvfb_after=$(kb_of "$xvfb_pid" VmRSS)
  echo "host $size: preview peak RSS $((peak / 1024)) MB, X server +$(((xvfb_after - xvfb_before) / 1024)) MB"
  [ "$peak" -lt $((100 * 1024)) ] || fail "$size: the preview's peak RSS is $((peak / 1024)) MB"
  kill -TERM "$pid"
  wait_exit "$pid" 3
  [ "$E2E_RC" = 0 ] || fail "$size: exit status $E2E_RC"
  kill "$HOST_PID"
  wait "$HOST_PID" 2>/dev/null || true
done
echo "preview memory e2e passed"
