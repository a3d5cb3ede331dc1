#!/usr/bin/env bash
# The Unix command line as a terminal user and packaging tools meet it: with no display at all.
source "$E2E_LIB"
use_private_config
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$VARNOK_BIN" "$@"; }
# capture ARGS...: runs it into $E2E_TMP/out and $E2E_TMP/err; its status in rc.
capture() {
  set +e
  run "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  rc=$?
  set -e
}

# --help and --version: standard output, status 0, nothing on standard error.
for opt in --help -help --version; do
  capture "$opt"
  [ "$rc" = 0 ] || fail "$opt exited $rc"
  [ -s "$E2E_TMP/out" ] || fail "$opt printed nothing"
  [ ! -s "$E2E_TMP/err" ] || fail "$opt wrote to standard error: $(cat "$E2E_TMP/err")"
done
run --help | grep -q -- "--window-id ID" || fail "--help does not list --window-id"
run --version | grep -q "^varnok-saver [0-9]" || fail "--version: $(run --version)"
# A terminal of 80 columns shows --help unbroken.
wide=$(run --help | awk 'length > 80')
[ -z "$wide" ] || fail "--help lines wider than 80 columns: $wide"
# One release number, the build's: --version says it in its own form and in the intro's.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$E2E_BUILD/CMakeCache.txt")
IFS=. read -r major minor patch <<<"$version"
intro=$(printf 'Version: %d.%02d.%04d' "$major" "$minor" "$patch")
run --version | grep -qx "varnok-saver $version" || fail "--version does not say $version: $(run --version)"
run --version | grep -qF "\"$intro\"" || fail "--version does not give the intro's $intro: $(run --version)"
run --version | grep -q "MIT" || fail "--version names no licence"

# Bad lines: one line naming the option on standard error, status 2, nothing written, also
# where the rest of the line would have started a run.
write_settings
before=$(md5sum "$E2E_INI")
while IFS='|' read -r args mentions; do
  # shellcheck disable=SC2086
  capture $args
  [ "$rc" = 2 ] || fail "'$args' exited $rc"
  [ "$(wc -l <"$E2E_TMP/err")" = 1 ] || fail "'$args' wrote $(wc -l <"$E2E_TMP/err") lines: $(cat "$E2E_TMP/err")"
  grep -q -- "$mentions" "$E2E_TMP/err" || fail "'$args' said: $(cat "$E2E_TMP/err")"
  [ ! -s "$E2E_TMP/out" ] || fail "'$args' wrote to standard output"
done <<'CASES'
/s --volume 99999|--volume.*0 to 4000
--root --window-id banana|--window-id
/s --scene-minutes -3|--scene-minutes.*0 to 60
/s --first-scene 9|--first-scene.*0 to 5
/s --frobnicate|unknown option "--frobnicate"
/s --sound=1|--sound takes no value
CASES
[ "$(md5sum "$E2E_INI")" = "$before" ] || fail "a bad command line changed the settings"

# A bad value is echoed quoted, with its control characters escaped: a newline or an escape
# sequence in it never reaches the terminal.
capture /s --volume $'1\n\e[2J\e]0;x\a'
[ "$rc" = 2 ] || fail "a bad value with control characters exited $rc"
[ "$(wc -l <"$E2E_TMP/err")" = 1 ] || fail "a newline in a value reached standard error: $(cat -A "$E2E_TMP/err")"
grep -qF '"1\n\x1b[2J\x1b]0;x\x07"' "$E2E_TMP/err" || fail "the value is not quoted: $(cat -A "$E2E_TMP/err")"
! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$E2E_TMP/err" || fail "control characters reached the terminal: $(cat -A "$E2E_TMP/err")"

# No switch at all: still no window and status 0 (also a daemon's hack folder link run by
# hand), but one line on standard error that names --help.
capture
[ "$rc" = 0 ] || fail "a line without a switch should exit 0, not $rc"
[ ! -s "$E2E_TMP/out" ] || fail "a line without a switch wrote to standard output"
[ "$(wc -l <"$E2E_TMP/err")" = 1 ] && grep -q -- "--help" "$E2E_TMP/err" ||
  fail "a line without a switch should name --help in one line: $(cat "$E2E_TMP/err")"

# Words with one dash that are no option of ours: a warning each, then the old rule (here no
# switch: no window, status 0). Daemon options and the switches' own words get no warning.
while IFS='|' read -r args warned; do
  # shellcheck disable=SC2086
  capture $args
  [ "$rc" = 0 ] || fail "'$args' exited $rc"
  for w in $warned; do
    grep -qF "ignoring \"$w\"" "$E2E_TMP/err" || fail "'$args' gave no warning about $w: $(cat "$E2E_TMP/err")"
  done
  n=$(grep -c "ignoring" "$E2E_TMP/err" || true)
  [ "$n" = "$(wc -w <<<"$warned")" ] || fail "'$args' gave $n warnings: $(cat "$E2E_TMP/err")"
done <<'CASES'
-frobnicate|-frobnicate
-bogus -volum 5 -no-sond|-bogus -volum -no-sond
-fps -mono -visual default|
CASES
[ "$(md5sum "$E2E_INI")" = "$before" ] || fail "a line without a switch changed the settings"

# In a Wayland session without an X server, what runs only on X11 says so in one line, status 2.
for args in "/p 1234" "--root" "--window-id 0x400001"; do
  set +e
  # shellcheck disable=SC2086
  env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-e2e-none "$VARNOK_BIN" $args \
    >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  rc=$?
  set -e
  [ "$rc" = 2 ] || fail "'$args' under Wayland exited $rc"
  [ "$(wc -l <"$E2E_TMP/err")" = 1 ] && grep -q "runs on X11 only" "$E2E_TMP/err" ||
    fail "'$args' under Wayland should say in one line that it runs on X11 only: $(cat "$E2E_TMP/err")"
done

echo "command line e2e passed"
