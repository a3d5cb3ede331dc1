#!/usr/bin/env bash
# Ends a process of the Windows program's sound many times under Wine, the way a run ends, while
# a sound plays (tests/wine/sound_exit_probe.cpp), and counts how the runs ended. Much quicker
# than scripts/stress-wine-run.sh at finding a crash at the end of a run that sound causes: each
# run takes under a second.
#   scripts/stress-wine-sound-exit.sh [RUNS]      (200 by default; needs ./build)
# Exit code 1 when any run did not end with exit code 0.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNOK_BUILD_DIR:-$root/build}
runs=${1:-200}
probe="$build/windows/tests/sound_exit_probe.exe"
[ -f "$probe" ] || { echo "no $probe" >&2; exit 2; }
export E2E_LIB="$root/tests/e2e/lib.sh" WINDOWS_BUILD="$build/windows" E2E_BUILD="$build"
export WINE_PREFIX=${WINE_PREFIX:-$build/windows/stress-prefix} E2E_OUT="$build/e2e-artifacts"
source "$root/tests/wine/lib.sh"
[ -d "$WINEPREFIX" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }
start_pulse
# A server that stays between the runs, as on a running system.
wineserver -p

declare -A counts=()
for i in $(seq 1 "$runs"); do
  rc=0
  wine "$probe" $((100 + i * 37 % 400)) >/dev/null 2>&1 || rc=$?
  [ "$rc" = 3 ] && { echo "no sound device" >&2; exit 2; }
  kind=$([ "$rc" -gt 128 ] && echo "signal $((rc - 128))" || echo "exit $rc")
  counts[$kind]=$((${counts[$kind]:-0} + 1))
done
signals=0
for kind in "${!counts[@]}"; do
  echo "$kind: ${counts[$kind]} of $runs"
  [[ $kind == signal* ]] && signals=$((signals + counts[$kind]))
done
echo "ended by a signal: $signals of $runs"
[ "${counts[exit 0]:-0}" = "$runs" ]
