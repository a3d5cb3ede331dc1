#!/usr/bin/env bash
# The Debian packages as a user gets them: unpacked with dpkg -x, the program answers --version and
# --help without a display, runs /s under a virtual X server with the data set it ships (started
# through the hack folder's link, as XScreenSaver starts it), and writes first-run defaults that
# equal the ones the daemon's options file declares.
#   VARNOK_PACKAGES  the folder packaging_deb built the package in
source "$E2E_LIB"
shopt -s nullglob
debs=("$VARNOK_PACKAGES"/varnok-saver_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "no package in $VARNOK_PACKAGES (packaging_deb builds it)"
datas=("$VARNOK_PACKAGES"/varnok-saver-data_*.deb)
[ ${#datas[@]} -eq 1 ] || fail "no data package in $VARNOK_PACKAGES"
root="$E2E_TMP/unpacked root"
dpkg -x "${debs[0]}" "$root"
dpkg -x "${datas[0]}" "$root"
bin="$root/usr/bin/varnok-saver"
version=$(dpkg-deb -f "${debs[0]}" Version)

# No display, no toolkit: both answer on standard output and exit 0.
use_private_config
for opt in --version --help; do
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$bin" "$opt" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  rc=$?
  set -e
  [ "$rc" = 0 ] || fail "$opt exited $rc: $(cat "$E2E_TMP/err")"
  [ ! -s "$E2E_TMP/err" ] || fail "$opt wrote to standard error: $(cat "$E2E_TMP/err")"
  [ ! -e "$E2E_INI" ] || fail "$opt wrote settings"
  cp "$E2E_TMP/out" "$E2E_TMP/out$opt"
done
grep -q "$version" "$E2E_TMP/out--version" || fail "--version does not say $version: $(cat "$E2E_TMP/out--version")"
# Every option the daemon's options file passes is one --help explains.
for opt in $(grep -o -- '--[a-z-]*' "$root/usr/share/xscreensaver/config/varnok-saver.xml" | sort -u) \
  --window-id /s /c /p; do
  grep -q -- "$opt" "$E2E_TMP/out--help" || fail "--help does not mention $opt"
done

# AppStream sees the whole unpacked tree: the metainfo, the entry it launches, the icon.
out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "validate-tree: $out"
! grep -qE '^[EW]:' <<<"$out" || fail "validate-tree: $out"

# A first run from the unpacked tree, started through the link in the hack folder.
start_xvfb 800x600
use_private_config
VARNOK_BIN="$root/usr/libexec/xscreensaver/varnok-saver" start_saver /s
sleep 5
kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the run ended early: $(cat "$E2E_SAVER_LOG")"
shot="$E2E_TMP/package-run.png"
screenshot "$shot"
mkdir -p "$E2E_OUT" && cp "$shot" "$E2E_OUT/package-run.png"
colours=$(convert "$shot" -format %k info:)
[ "$colours" -gt 50 ] || fail "the screen shows $colours colours: no scene drawn"
# One process, the one started, owns the saver window: xss-lock and xautolock wait for the
# process they start, so /s must not hand its run to a child.
xdotool search --onlyvisible --pid "$E2E_SAVER_PID" >/dev/null || fail "the started process has no window"
! pgrep -P "$E2E_SAVER_PID" >/dev/null || fail "/s started child processes: $(pgrep -a -P "$E2E_SAVER_PID")"
kill -TERM "$E2E_SAVER_PID"
wait_exit "$E2E_SAVER_PID" 10
[ "$E2E_RC" != timeout ] || fail "the run did not end on SIGTERM"
grep -qxF "Path=$root/usr/share/varnok-saver/" "$E2E_INI" ||
  fail "first run did not find the packaged data: $(grep Path "$E2E_INI")"

# The daemon's options add nothing at their defaults, so those must be the program's own.
xml="$root/usr/share/xscreensaver/config/varnok-saver.xml"
xdefault() { xmllint --xpath "string(//number[@arg='$1 %']/@default)" "$xml"; }
ini() { sed -n "s/^$1=//p" "$E2E_INI"; }
[ "$(ini Volume)" = "$(xdefault --volume)" ] || fail "Volume $(ini Volume) vs $(xdefault --volume)"
[ "$(ini SceneMinutes)" = "$(xdefault --scene-minutes)" ] || fail "SceneMinutes differs"
# Sound is on unless the box adds --no-sound; the default list entry (random) adds nothing.
xmllint --xpath "//boolean[@arg-unset='--no-sound']" "$xml" >/dev/null || fail "sound is not on by default"
[ "$(ini SoundEnabled)" = 1 ] || fail "SoundEnabled $(ini SoundEnabled)"
[ "$(xmllint --xpath "string(//option[not(@arg-set)]/@id)" "$xml")" = random ] || fail "default scene"
[ "$(ini FirstScene)" = 0 ] || fail "FirstScene $(ini FirstScene)"
echo "1 passed, 0 failed"
