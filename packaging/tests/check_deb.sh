#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack and checks it the way a distribution
# would: its control fields, its layout under /usr, a stripped program, and lintian (no errors;
# the warnings are printed).
#   VARNOK_BUILD  the build tree;  VARNOK_PACKAGES  where the package goes (emptied first)
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$VARNOK_PACKAGES
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$VARNOK_BUILD/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$out"/varnok-saver_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, got: ${debs[*]:-none}"
deb=${debs[0]}
echo "package: $deb"
dpkg-deb -I "$deb" control

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = x11 ] || fail "Section is $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority is $(field Priority)"
# Found from the program's shared libraries, not written by hand.
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libpulse0 libsndfile1; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$(field Depends)" || fail "Depends lacks $lib: $(field Depends)"
done
[ "$(field Description | wc -l)" -gt 5 ] || fail "no long description"

# Layout: everything under /usr where desktops and daemons look for it.
dpkg-deb -c "$deb" >"$out/contents.txt"
expect=(
  ./usr/bin/varnok-saver
  ./usr/libexec/xscreensaver/varnok-saver
  ./usr/share/xscreensaver/config/varnok-saver.xml
  ./usr/share/applications/screensavers/varnok-saver.desktop
  "./usr/share/applications/$VARNOK_APP_ID.desktop"
  "./usr/share/metainfo/$VARNOK_APP_ID.metainfo.xml"
  ./usr/share/man/man6/varnok-saver.6.gz
  ./usr/share/doc/varnok-saver/copyright
  ./usr/share/doc/varnok-saver/changelog.gz
  ./usr/share/icons/hicolor/16x16/apps/varnok-saver.png
  ./usr/share/icons/hicolor/256x256/apps/varnok-saver.png
  ./usr/share/varnok-saver/Varnok1.BMP
  ./usr/share/varnok-saver/readme.wri
)
for p in "${expect[@]}"; do
  grep -qE " $p( ->|$)" "$out/contents.txt" || fail "package lacks $p"
done
grep -qE ' \./usr/libexec/xscreensaver/varnok-saver -> \.\./\.\./bin/varnok-saver$' \
  "$out/contents.txt" || fail "the hack folder link is not relative to bin/"
! grep -vE ' \./(usr(/.*)?)?$| \./usr/.* -> ' "$out/contents.txt" | grep -q . ||
  fail "files outside /usr: $(grep -v ' ./usr' "$out/contents.txt")"
! grep -qE '/(tests?|include|lib/cmake)/' "$out/contents.txt" || fail "build-only files packaged"

mkdir -p "$out/x"
dpkg-deb -x "$deb" "$out/x"
file -b "$out/x/usr/bin/varnok-saver" | grep -q ', stripped' || fail "program not stripped"
# The staged program is changed after CPack strips it: the checksums dpkg keeps must still match.
dpkg-deb -e "$deb" "$out/x/DEBIAN"
(cd "$out/x" && md5sum --quiet -c DEBIAN/md5sums) || fail "md5sums do not match the files"
rm -rf "$out/x"

lintian --version
set +e
lintian --tag-display-limit 0 --display-info --fail-on none "$deb" >"$out/lintian.txt" 2>&1
set -e
cat "$out/lintian.txt"
! grep -q '^E: ' "$out/lintian.txt" || fail "lintian reports errors"
echo "package checks passed; lintian warnings: $(grep -c '^W: ' "$out/lintian.txt" || true)"
