#!/usr/bin/env bash
# Helpers for the tests of the Windows program under Wine, on top of the end-to-end helpers
# (private X server, private PulseAudio with a null sink, screenshots). Source it from a test.
#   WINE_PREFIX   the Wine prefix the tests share (made by make_prefix.sh, set by CTest)
#   WINDOWS_BUILD the cross build's folder (set by CTest)
#   WINDOWS_SKIP  why the Windows program was not built, when it was not (set by CTest)
if [ -n "${WINDOWS_SKIP:-}" ]; then
  echo "SKIPPED: $WINDOWS_SKIP" >&2
  exit 77
fi
# shellcheck source=../e2e/lib.sh
source "$E2E_LIB"

export WINEPREFIX="$WINE_PREFIX" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The prefix's server outlives the X server it was started on: end it before the X server goes.
wine_cleanup() {
  wineserver -k 2>/dev/null || true
  e2e_cleanup
}
trap wine_cleanup EXIT

# reg_query KEY VALUE: the text of a registry value, or nothing.
reg_query() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v v="$2" '$1 == v && $2 ~ /^REG_/ { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }'
}
