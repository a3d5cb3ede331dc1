#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests share: a fresh one on every test run.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
rm -rf "$WINE_PREFIX"
mkdir -p "$(dirname "$WINE_PREFIX")"
start_xvfb 1024x768
start=$(date +%s%N)
wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 || { cat "$E2E_TMP/wineboot.log" >&2; fail "wineboot failed"; }
wineserver -w
echo "Wine prefix made in $(( ($(date +%s%N) - start) / 1000000 )) ms: $WINE_PREFIX"
