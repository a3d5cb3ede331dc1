#!/usr/bin/env bash
# Makes the Wine prefix each Windows test copies: a fresh one on every test run.
set -euo pipefail
WINE_PREFIX=${WINE_TEMPLATE:-$WINE_PREFIX}
unset WINE_TEMPLATE
source "$(dirname "$0")/lib.sh"
rm -rf "$WINE_PREFIX"
mkdir -p "$(dirname "$WINE_PREFIX")"
start_xvfb 1024x768
start=$(date +%s%N)
wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 || { cat "$E2E_TMP/wineboot.log" >&2; fail "wineboot failed"; }
wineserver -w
echo "Wine prefix made in $(( ($(date +%s%N) - start) / 1000000 )) ms: $WINE_PREFIX"
