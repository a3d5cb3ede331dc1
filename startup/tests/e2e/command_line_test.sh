#!/usr/bin/env bash
# The Unix command line as a terminal user and packaging tools meet it: with no display at all.
source "$E2E_LIB"
use_private_config
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$VARNOK_BIN" "$@"; }

# --help and --version: standard output, status 0, nothing on standard error.
for opt in --help -help --version; do
  set +e
  run "$opt" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  rc=$?
  set -e
  [ "$rc" = 0 ] || fail "$opt exited $rc"
  [ -s "$E2E_TMP/out" ] || fail "$opt printed nothing"
  [ ! -s "$E2E_TMP/err" ] || fail "$opt wrote to standard error: $(cat "$E2E_TMP/err")"
done
run --help | grep -q -- "--window-id ID" || fail "--help does not list --window-id"
run --version | grep -q "^varnok-saver [0-9]" || fail "--version: $(run --version)"

# Bad lines: one line naming the option on standard error, status 2, nothing written, also
# where the rest of the line would have started a run.
write_settings
before=$(md5sum "$E2E_INI")
while IFS='|' read -r args mentions; do
  set +e
  # shellcheck disable=SC2086
  run $args >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  rc=$?
  set -e
  [ "$rc" = 2 ] || fail "'$args' exited $rc"
  [ "$(wc -l <"$E2E_TMP/err")" = 1 ] || fail "'$args' wrote $(wc -l <"$E2E_TMP/err") lines: $(cat "$E2E_TMP/err")"
  grep -q -- "$mentions" "$E2E_TMP/err" || fail "'$args' said: $(cat "$E2E_TMP/err")"
  [ ! -s "$E2E_TMP/out" ] || fail "'$args' wrote to standard output"
done <<'CASES'
/s --volume 99999|--volume.*0 to 4000
--root --window-id banana|--window-id
/s --scene-minutes -3|--scene-minutes.*0 to 60
/s --first-scene 9|--first-scene.*0 to 5
/s --frobnicate|unknown option --frobnicate
CASES
[ "$(md5sum "$E2E_INI")" = "$before" ] || fail "a bad command line changed the settings"

# Words that are no option of ours keep the old rule: no switch, no window, status 0.
run -frobnicate || fail "a line without a switch should exit 0"
[ "$(md5sum "$E2E_INI")" = "$before" ] || fail "a line without a switch changed the settings"

echo "command line e2e passed"
