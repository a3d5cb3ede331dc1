#!/usr/bin/env bash
# Helpers for the tests of the Windows program under Wine, on top of the end-to-end helpers
# (private X server, private PulseAudio with a null sink, screenshots). Source it from a test.
#   WINE_TEMPLATE a prepared Wine prefix (made by make_prefix.sh, set by CTest): each test runs
#                 in a copy of its own, with its own wineserver, so that tests run side by side
#                 and none sees what another changed
#   WINE_PREFIX   without WINE_TEMPLATE, the prefix to run in (the scripts under scripts/)
#   WINDOWS_BUILD the cross build's folder (set by CTest)
#   WINDOWS_SKIP  why the Windows program was not built, when it was not (set by CTest)
if [ -n "${WINDOWS_SKIP:-}" ]; then
  echo "SKIPPED: $WINDOWS_SKIP" >&2
  exit 77
fi
# shellcheck source=../e2e/lib.sh
source "$E2E_LIB"

if [ -n "${WINE_TEMPLATE:-}" ]; then
  [ -f "$WINE_TEMPLATE/system.reg" ] || fail "no Wine prefix in $WINE_TEMPLATE (the wine_prefix test makes it)"
  WINE_PREFIX="$E2E_TMP/prefix"
  # Wine's program files (about 700 MB) are linked, not copied: Wine never writes one in place.
  # Everything else (the registry, the .ini files Wine rewrites in place) is the test's own copy.
  if cp -a --link "$WINE_TEMPLATE" "$WINE_PREFIX" 2>/dev/null; then
    (cd "$WINE_PREFIX" && find . -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' \
      -o -iname '*.sys' -o -iname '*.acm' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.tlb' \
      -o -iname '*.ax' -o -iname '*.ds' -o -iname '*.msstyles' \) -print0 |
      xargs -0 -I{} cp -p --remove-destination "$WINE_TEMPLATE/{}" "{}")
  else
    rm -rf "$WINE_PREFIX"
    cp -a "$WINE_TEMPLATE" "$WINE_PREFIX"
  fi
fi
export WINEPREFIX="$WINE_PREFIX" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The prefix's server outlives the X server it was started on: end it, and wait until it has
# gone, before the X server goes and the test's folder (with its prefix) is removed.
wine_cleanup() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  e2e_cleanup
}
trap wine_cleanup EXIT

# reg_query KEY VALUE: the text of a registry value, or nothing.
reg_query() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v v="$2" '$1 == v && $2 ~ /^REG_/ { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }'
}

PREFS_KEY='HKCU\Software\VB and VBA Program Settings\Unofficial Varnok Screen Saver\Preferences'
# The desktop build's data set, as Windows names it (Wine's Z: drive is the Linux root).
DATA_WIN="Z:$(sed 's|/|\\|g' <<<"$WINDOWS_BUILD/../share/varnok-saver/")"

# write_settings_reg KEY=VALUE...: an initialised settings section in the registry, pointing at
# the desktop build's data set, with the values given in place of the defaults (one regedit run;
# a value given as "-" is left out).
write_settings_reg() {
  local -A v=([Path]="$DATA_WIN" [Volume]=4000 [Thunder]=1 [BackgroundNoise]=1 [IntroChord]=1
    [SoundEffects]=1 [PWProtected]=0 [Password]= [SoundEnabled]=1 [SceneMinutes]=10
    [FirstScene]=1 [Force800x600]=0)
  local kv k
  for kv in "$@"; do v[${kv%%=*}]=${kv#*=}; done
  {
    printf 'REGEDIT4\r\n\r\n[-HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Unofficial Varnok Screen Saver]\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Unofficial Varnok Screen Saver\\Preferences]\r\n'
    for k in "${!v[@]}"; do
      [ "${v[$k]}" = - ] && continue
      printf '"%s"="%s"\r\n' "$k" "$(sed 's/\\/\\\\/g' <<<"${v[$k]}")"
    done
  } >"$E2E_TMP/settings.reg"
  wine regedit /S "$(winepath -w "$E2E_TMP/settings.reg" 2>/dev/null)" >/dev/null 2>&1
}

# prefs_value KEY: the stored text of one settings value, or nothing.
prefs_value() { reg_query "$PREFS_KEY" "$1"; }

# start_scr ARGS...: the Windows program under Wine in the background; E2E_SAVER_PID, its output
# in E2E_SAVER_LOG.
start_scr() {
  E2E_SAVER_LOG="$E2E_TMP/scr.log"
  wine "$WINDOWS_BUILD/bin/varnok-saver.scr" "$@" >"$E2E_SAVER_LOG" 2>&1 &
  E2E_SAVER_PID=$!
  E2E_PIDS+=($E2E_SAVER_PID)
}
