#!/usr/bin/env bash
# Help with no desktop application for plain text opens the readme in a window of the dialog's
# own: at once whatever the file holds (one line of 4 MiB included), with the dialog answering
# while the rest loads; a FIFO in the readme's place blocks nothing; a second Help brings the open
# window forward instead of opening another. The time until the window shows its first screen,
# and the peak memory with a readme of 4 MiB of line ends, are printed (measured, not held to a
# limit here).
source "$E2E_LIB"
mkdir -p "$E2E_OUT"
CAPTION="Ostrel Unofficial Varnok II Screen Saver"
start_xvfb 1024x768
DATA="$E2E_TMP/data"
mkdir -p "$DATA"
write_settings Path="$DATA/"
# No desktop application for plain text.
export XDG_DATA_HOME="$E2E_TMP/share" XDG_DATA_DIRS="$E2E_TMP/no-system-share"
export XDG_CONFIG_DIRS="$E2E_TMP/no-system-config"

open_dialog() {
  start_saver /c
  wait_window "$CAPTION" 10 || fail "no settings dialog: $(cat "$E2E_SAVER_LOG")"
  sleep 0.3
  WIN=$(xdotool search --onlyvisible --name "^$CAPTION\$" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

# click DX DY: a left click on the settings dialog, which is raised first (the readme window
# may lie over it).
click() {
  xdotool windowraise "$WIN"
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.2
}

# ms_until_text: milliseconds until a window "readme.wri" shows dark text (at most 30 s).
ms_until_text() {
  local start now w
  start=$(date +%s%N)
  while :; do
    now=$(date +%s%N)
    [ $(((now - start) / 1000000)) -gt 30000 ] && { echo 30001; return; }
    w=$(xdotool search --onlyvisible --name "^readme.wri\$" 2>/dev/null | head -1)
    if [ -n "$w" ]; then
      local WIDTH HEIGHT X Y SCREEN WINDOW
      eval "$(xdotool getwindowgeometry --shell "$w")"
      import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$E2E_TMP/readme.png" 2>/dev/null
      if [ "$(convert "$E2E_TMP/readme.png" -colorspace Gray -format "%[fx:minima<0.3]" info:)" = 1 ]; then
        now=$(date +%s%N)
        echo $(((now - start) / 1000000))
        return
      fi
    fi
    sleep 0.05
  done
}

# 1. One line of 4 MiB: the first screen shows at once; Cancel ends the dialog while the rest
#    of the file is still loading.
head -c $((4 * 1024 * 1024)) /dev/zero | tr '\0' 'v' >"$DATA/readme.wri"
open_dialog
click 208 346                       # Help
ms=$(ms_until_text)
echo "readme of one 4 MiB line: first screen after ${ms} ms"
[ "$ms" -le 30000 ] || fail "the readme window showed no text within 30 s"
cp "$E2E_TMP/readme.png" "$E2E_OUT/readme-long-line.png"
click 126 346                       # Cancel
ms=$(ms_until_exit "$E2E_SAVER_PID" 10000)
echo "Cancel closed the dialog ${ms} ms after it was clicked"
[ "$ms" -le 10000 ] || fail "Cancel did nothing while the readme loaded"

# 2. A FIFO named readme.wri: the window says it is no regular file, the dialog answers, and
#    further Helps bring the same window forward.
rm "$DATA/readme.wri"
mkfifo "$DATA/readme.wri"
open_dialog
click 208 346
ms=$(ms_until_text)
echo "readme that is a FIFO: first screen after ${ms} ms"
[ "$ms" -le 30000 ] || fail "a FIFO in the readme's place blocked the dialog"
kill -0 "$E2E_SAVER_PID" || fail "the dialog ended on a FIFO readme"
click 208 346
click 208 346
[ "$(xdotool search --onlyvisible --name "^readme.wri\$" | wc -l)" = 1 ] ||
  fail "three Helps opened $(xdotool search --onlyvisible --name "^readme.wri\$" | wc -l) windows"
click 126 346
wait_exit "$E2E_SAVER_PID" 5
[ "$E2E_RC" = 0 ] || fail "Cancel did not close the dialog: $E2E_RC"

# 3. 4 MiB of bare line ends: the window shows what it may of them, and the process's peak
#    memory, once the loading has ended (no growth for 3 s), is printed (measured, not held to a
#    limit here).
rm "$DATA/readme.wri"
head -c $((4 * 1024 * 1024)) /dev/zero | tr '\0' '\n' >"$DATA/readme.wri"
open_dialog
base=$(awk '/^VmHWM/ { print $2 }' "/proc/$E2E_SAVER_PID/status")
click 208 346
wait_window "readme.wri" 30 || fail "no readme window for 4 MiB of line ends"
last=0 same=0
for i in $(seq 1 240); do
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$E2E_SAVER_PID/status")
  if [ "$peak" = "$last" ]; then same=$((same + 1)); else same=0; last=$peak; fi
  [ "$same" -ge 12 ] && break
  sleep 0.25
done
echo "readme of 4 MiB of line ends: peak memory $((peak / 1024)) MB (the dialog alone $((base / 1024)) MB)"
kill -0 "$E2E_SAVER_PID" || fail "the dialog ended on 4 MiB of line ends"
click 126 346
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" = 0 ] || fail "Cancel did not close the dialog: $E2E_RC"

echo "readme viewer: passed"
