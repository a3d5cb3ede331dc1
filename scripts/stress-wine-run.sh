#!/usr/bin/env bash
# Ends many saver runs of the Windows program under Wine and counts how they ended: by a key, a
# click or a mouse movement, with sound on and off, during the intro and in the first scene. A
# run that ends by a signal (a crash) is counted, its output kept, and its core dump too.
#   scripts/stress-wine-run.sh [RUNS]      (50 by default; needs ./build with the Windows program)
# Not a timed test: it takes about 15 minutes for 50 runs. Prints one line per run and a summary;
# exit code 1 when any run did not end with exit code 0.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNOK_BUILD_DIR:-$root/build}
runs=${1:-50}
export E2E_LIB="$root/tests/e2e/lib.sh" WINDOWS_BUILD="$build/windows" E2E_BUILD="$build"
export WINE_PREFIX=${WINE_PREFIX:-$build/windows/stress-prefix} E2E_OUT="$build/e2e-artifacts"
[ -f "$WINDOWS_BUILD/bin/varnok-saver.scr" ] || { echo "no $WINDOWS_BUILD/bin/varnok-saver.scr" >&2; exit 2; }
source "$root/tests/wine/lib.sh"
out="$E2E_OUT/stress-wine-run"
rm -rf "$out" && mkdir -p "$out"
[ -d "$WINEPREFIX" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }
start_xvfb 1024x768
start_pulse
# A crash leaves a core dump in the folder the run started in.
ulimit -c unlimited
CAPTION="Ostrel Unofficial Brolt Screen Saver"

# end_run HOW: ends the run the way a user would, on whatever window is on top.
end_run() {
  case $1 in
    key) xdotool key a ;;
    click) xdotool mousemove 500 400 click 1 ;;
    # The first mouse event of a run is swallowed: a second movement ends it.
    move) xdotool mousemove 300 300 sleep 0.3 mousemove 340 340 sleep 0.3 mousemove 380 380 ;;
  esac
}

declare -A counts=()
for i in $(seq 1 "$runs"); do
  sound=$((i % 2))
  how=$(sed -n "$(((i / 2) % 3 + 1))p" <<<$'key\nclick\nmove')
  phase=$([ $(((i / 6) % 2)) = 0 ] && echo intro || echo scene)
  write_settings_reg SoundEnabled=$sound FirstScene=$((i % 5 + 1)) Volume=3000
  xdotool mousemove 1 1
  mkdir -p "$out/run$i"
  (cd "$out/run$i" && exec wine "$WINDOWS_BUILD/bin/varnok-saver.scr" /s >scr.log 2>&1) &
  pid=$!
  E2E_PIDS+=($pid)
  wait_window "$CAPTION" 30 || true
  # During the intro (the splash shows from about 2 s on, the sounds load meanwhile), or in the
  # first scene with its sound playing (from about 18 s on).
  if [ "$phase" = intro ]; then sleep "$(awk -v i="$i" 'BEGIN { print 1 + (i * 7 % 40) / 10 }')"
  else sleep "$(awk -v i="$i" 'BEGIN { print 19 + (i * 7 % 30) / 10 }')"; fi
  end_run "$how"
  wait_exit "$pid" 20
  if [ "$E2E_RC" = timeout ]; then
    end_run key
    wait_exit "$pid" 10
  fi
  rc=$E2E_RC
  if [ "$rc" = timeout ]; then
    kind=hung
    wineserver -k 2>/dev/null || true
  elif [ "$rc" -gt 128 ]; then
    kind="signal $((rc - 128))"
  elif [ "$rc" = 0 ]; then
    kind=ok
  else
    kind="exit $rc"
  fi
  counts[$kind]=$((${counts[$kind]:-0} + 1))
  echo "run $i: sound $sound, $how during the $phase: $kind"
  if [ "$kind" = ok ]; then rm -rf "${out:?}/run$i"; else tr -d '\r' <"$out/run$i/scr.log" | tail -20; fi
  # The next run starts on a quiet prefix: no process of this one left.
  wineserver -w 2>/dev/null || true
done

signals=0
for kind in "${!counts[@]}"; do
  echo "$kind: ${counts[$kind]} of $runs"
  [[ $kind == signal* ]] && signals=$((signals + counts[$kind]))
done
echo "ended by a signal: $signals of $runs (kept in $out)"
[ "${counts[ok]:-0}" = "$runs" ]
