#!/usr/bin/env bash
# Starting on desktops that cannot be used, and on brand-new X servers.
source "$E2E_LIB"
use_private_config

# A session Qt cannot start on (Wayland only, without Qt's Wayland plugin; an unknown platform):
# the same clean "needs a graphical desktop" exit as without a display, never an abort.
mkdir -p "$E2E_TMP/wl" && chmod 700 "$E2E_TMP/wl"
for setting in "WAYLAND_DISPLAY=wayland-0" "WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland" \
  "QT_QPA_PLATFORM=nosuchplatform"; do
  set +e
  # shellcheck disable=SC2086
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$E2E_TMP/wl" \
    $setting "$VARNOK_BIN" /s 2>&1)
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "$setting: exit code $rc instead of 2: $out"
  grep -q "the saver needs a graphical desktop" <<<"$out" || fail "$setting: no message: $out"
done
[ ! -e "$E2E_INI" ] || fail "a start without a desktop wrote settings"

# Cold starts: each on an X server of its own that has no other client, so that it resets when
# its last client leaves. The start's display check must not be that last client while Qt
# connects. "/p 0" connects and ends at once.
cold_starts() {
  local n=$1 i files=() servers=() pids=() rc failures=0
  for i in $(seq 1 "$n"); do
    files+=("$E2E_TMP/displayfd.$i")
    Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp 3>"${files[-1]}" 2>/dev/null &
    servers+=($!)
    E2E_PIDS+=($!)
  done
  for i in $(seq 0 $((n - 1))); do
    local tries=0
    until [ -s "${files[$i]}" ]; do
      tries=$((tries + 1))
      [ $tries -lt 200 ] || fail "Xvfb did not start"
      sleep 0.05
    done
  done
  for i in $(seq 0 $((n - 1))); do
    DISPLAY=":$(cat "${files[$i]}")" QT_QPA_PLATFORM=xcb "$VARNOK_BIN" /p 0 \
      >"$E2E_TMP/cold.$i.log" 2>&1 &
    pids+=($!)
  done
  for i in $(seq 0 $((n - 1))); do
    rc=0
    wait "${pids[$i]}" || rc=$?
    if [ "$rc" -ne 0 ]; then
      failures=$((failures + 1))
      echo "cold start $i: exit code $rc: $(head -c 300 "$E2E_TMP/cold.$i.log")" >&2
    fi
  done
  for i in "${servers[@]}"; do kill "$i" 2>/dev/null || true; done
  for i in "${servers[@]}"; do wait "$i" 2>/dev/null || true; done
  [ "$failures" -eq 0 ] || fail "$failures of $n cold starts failed"
}
cold_starts 12
echo "display test passed"
