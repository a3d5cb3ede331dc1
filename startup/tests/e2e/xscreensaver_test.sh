#!/usr/bin/env bash
# The real xscreensaver daemon runs the installed saver as its only hack: activated, it shows
# our scenes full screen; a pointer move makes the daemon end our process. The daemon refuses
# to run hacks as root, so as root the daemon and its hack run as "nobody".
source "$E2E_LIB"
command -v xscreensaver >/dev/null || fail "xscreensaver is not installed (scripts/install-deps.sh)"
OUT="${E2E_OUT:-$E2E_TMP}/xscreensaver"
mkdir -p "$OUT"
start_xvfb 800x600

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
cat >"$H/.xscreensaver" <<XSS
mode:		one
selected:	0
lock:		False
splash:		False
fade:		False
unfade:		False
timeout:	1:00:00
programs:	"Varnok" $E2E_TMP/inst/bin/varnok-saver --root --no-sound \n\\
XSS
[ "$user" = "$(id -u)" ] || chown -R "$user:$user" "$H"

"${as_user[@]}" env -i HOME="$H" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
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
  hack=$(pgrep -u "$user" -f "inst/bin/varnok-saver" | head -1 || true)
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

echo "xscreensaver e2e passed"
