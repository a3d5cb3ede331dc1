#!/usr/bin/env bash
# `cmake --install` into a prefix with spaces in its path, and into a staging folder (DESTDIR)
# with spaces: every file lands, the hack folder's link is relative, and the tree still runs after
# being moved, finding its data beside the program.
source "$E2E_LIB"

layout=(
  bin/varnok-saver
  libexec/xscreensaver/varnok-saver
  share/xscreensaver/config/varnok-saver.xml
  share/applications/screensavers/varnok-saver.desktop
  "share/applications/$VARNOK_APP_ID.desktop"
  "share/metainfo/$VARNOK_APP_ID.metainfo.xml"
  share/man/man6/varnok-saver.6.gz
  share/doc/varnok-saver/copyright
  share/doc/varnok-saver/changelog.gz
  share/icons/hicolor/48x48/apps/varnok-saver.png
  share/varnok-saver/Varnok5.BMP
)
check_tree() {
  local top=$1 p
  for p in "${layout[@]}"; do [ -e "$top/$p" ] || fail "missing $top/$p"; done
  [ "$(readlink "$top/libexec/xscreensaver/varnok-saver")" = ../../bin/varnok-saver ] ||
    fail "link: $(readlink "$top/libexec/xscreensaver/varnok-saver")"
}

prefix="$E2E_TMP/my programs/varnok saver"
cmake --install "$E2E_BUILD" --prefix "$prefix" >"$E2E_TMP/install.log" ||
  fail "install failed: $(cat "$E2E_TMP/install.log")"
check_tree "$prefix"
# Installing again over the same tree (an upgrade) works too.
cmake --install "$E2E_BUILD" --prefix "$prefix" >/dev/null || fail "second install failed"
check_tree "$prefix"

DESTDIR="$E2E_TMP/stage dir" cmake --install "$E2E_BUILD" --prefix /usr >/dev/null ||
  fail "staged install failed"
check_tree "$E2E_TMP/stage dir/usr"

# Moved after installing: the first run, started through the link, writes the new data folder.
moved="$E2E_TMP/moved here/with spaces"
mkdir -p "$(dirname "$moved")"
mv "$prefix" "$moved"
start_xvfb 640x480
use_private_config
VARNOK_BIN="$moved/libexec/xscreensaver/varnok-saver" start_saver /s
sleep 4
kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "the run ended early: $(cat "$E2E_SAVER_LOG")"
shot="$E2E_TMP/moved.png"
screenshot "$shot"
[ "$(convert "$shot" -format %k info:)" -gt 50 ] || fail "nothing drawn from the moved tree"
kill -TERM "$E2E_SAVER_PID"
wait_exit "$E2E_SAVER_PID" 10
grep -qxF "Path=$moved/share/varnok-saver/" "$E2E_INI" || fail "Path: $(grep Path "$E2E_INI")"

# The second run reads that path back, spaces and all, and draws again.
VARNOK_BIN="$moved/bin/varnok-saver" start_saver /s
sleep 3
kill -0 "$E2E_SAVER_PID" 2>/dev/null || fail "second run ended early: $(cat "$E2E_SAVER_LOG")"
kill -TERM "$E2E_SAVER_PID"
wait_exit "$E2E_SAVER_PID" 10
echo "1 passed, 0 failed"
