#!/usr/bin/env bash
# Times `varnok-saver --help` and `--version` with no display, the way packaging tools, help2man
# and users over SSH start them: the whole process, start-up included. Quote the median.
#   usage: scripts/bench-cli.sh [BINARY]   (default: the build tree's program)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-${VARNOK_BUILD_DIR:-$root/build}/bin/varnok-saver}
[ -x "$bin" ] || { echo "no program at $bin: build first" >&2; exit 1; }
runs=${BENCH_RUNS:-30}
for opt in --version --help; do
  echo "== $bin $opt (DISPLAY unset), $runs runs"
  if command -v farm-bench >/dev/null; then
    env -u DISPLAY -u WAYLAND_DISPLAY farm-bench -n "$runs" --warmup 3 -- "$bin" "$opt"
  elif command -v hyperfine >/dev/null; then
    env -u DISPLAY -u WAYLAND_DISPLAY hyperfine -N -w 3 -r "$runs" "$bin $opt"
  else
    # Neither tool: the median of plain wall-clock runs.
    for _ in $(seq "$runs"); do
      s=$(date +%s%N)
      env -u DISPLAY -u WAYLAND_DISPLAY "$bin" "$opt" >/dev/null
      echo $((($(date +%s%N) - s) / 1000))
    done | sort -n | awk '{a[NR]=$1} END {printf "median %.1f ms\n", a[int((NR+1)/2)]/1000}'
  fi
done
