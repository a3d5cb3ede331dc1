#!/usr/bin/env bash
# Builds the Debian packages from the build tree with CPack (the program, and the data set as an
# "all" package it depends on) and checks them the way a distribution would: their control
# fields, their layout under /usr, a stripped and hardened program, no made-up addresses, and
# lintian (no errors, no hardening or big-data tags; the warnings are printed).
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
datas=("$out"/varnok-saver-data_*_all.deb)
[ ${#datas[@]} -eq 1 ] || fail "expected one data package for all architectures, got: ${datas[*]:-none}"
data=${datas[0]}
echo "packages: $deb $data"
dpkg-deb -I "$deb" control
dpkg-deb -I "$data" control

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = x11 ] || fail "Section is $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority is $(field Priority)"
# Found from the program's shared libraries, not written by hand.
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libpulse0 libsndfile1; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$(field Depends)" || fail "Depends lacks $lib: $(field Depends)"
done
[ "$(field Description | wc -l)" -gt 5 ] || fail "no long description"
# The program needs exactly its own version of the data set.
version=$(field Version)
grep -qE "(^|, )varnok-saver-data \(= $version\)(,|$)" <<<"$(field Depends)" ||
  fail "Depends lacks varnok-saver-data (= $version): $(field Depends)"
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "data package is not Architecture: all"
[ "$(dpkg-deb -f "$data" Version)" = "$version" ] || fail "data package version differs"
[ -z "$(dpkg-deb -f "$data" Depends)" ] || fail "data package depends on $(dpkg-deb -f "$data" Depends)"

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
  ./usr/share/doc/varnok-saver/README.md
)
for p in "${expect[@]}"; do
  grep -qE " $p( ->|$)" "$out/contents.txt" || fail "package lacks $p"
done
# The data set, and nothing of it in the program's package.
dpkg-deb -c "$data" >"$out/data-contents.txt"
for p in ./usr/share/varnok-saver/Varnok1.BMP ./usr/share/varnok-saver/readme.wri \
  ./usr/share/varnok-saver/wind.wav ./usr/share/doc/varnok-saver-data/copyright \
  ./usr/share/doc/varnok-saver-data/changelog.gz; do
  grep -qE " $p$" "$out/data-contents.txt" || fail "data package lacks $p"
done
! grep -q ' \./usr/share/varnok-saver/' "$out/contents.txt" || fail "the program's package holds data"
! grep -vE ' \./(usr/(share/(doc/)?)?)?$| \./usr/share/(varnok-saver|doc/varnok-saver-data)/' \
  "$out/data-contents.txt" | grep -q . || fail "data package holds more: $(cat "$out/data-contents.txt")"
grep -qE ' \./usr/libexec/xscreensaver/varnok-saver -> \.\./\.\./bin/varnok-saver$' \
  "$out/contents.txt" || fail "the hack folder link is not relative to bin/"
! grep -vE ' \./(usr(/.*)?)?$| \./usr/.* -> ' "$out/contents.txt" | grep -q . ||
  fail "files outside /usr: $(grep -v ' ./usr' "$out/contents.txt")"
! grep -qE '/(tests?|include|lib/cmake)/' "$out/contents.txt" || fail "build-only files packaged"

mkdir -p "$out/x"
dpkg-deb -x "$deb" "$out/x"
file -b "$out/x/usr/bin/varnok-saver" | grep -q ', stripped' || fail "program not stripped"
# Hardened as Debian builds its packages: full RELRO with immediate binding, a stack protector
# and checked libc functions.
readelf -lW "$out/x/usr/bin/varnok-saver" | grep -q GNU_RELRO || fail "program has no RELRO"
readelf -dW "$out/x/usr/bin/varnok-saver" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || fail "program binds lazily"
readelf -sW --dyn-syms "$out/x/usr/bin/varnok-saver" >"$out/symbols.txt"
grep -q '__stack_chk_fail' "$out/symbols.txt" || fail "program has no stack protector"
grep -qE '__[a-z]+_chk@' "$out/symbols.txt" || fail "program uses no checked libc functions"
# No address that cannot work, in any file of either package: the reports and the about box in
# the program, the control fields, the changelog, the copyright file, the AppStream data.
dpkg-deb -x "$data" "$out/x"
for d in "$deb" "$data"; do dpkg-deb -f "$d" >>"$out/x/control-fields"; done
zcat "$out/x/usr/share/doc/varnok-saver/changelog.gz" >"$out/x/changelog.txt"
placeholder='[a-z0-9.-]+\.(invalid|example|test)\b|example\.(com|org|net)\b'
found=$(grep -rlaE "$placeholder" "$out/x" || true)
[ -z "$found" ] || fail "made-up addresses in: $found ($(grep -rhoaE "$placeholder" "$out/x" | sort -u))"
# The staged program is changed after CPack strips it: the checksums dpkg keeps must still match.
dpkg-deb -e "$deb" "$out/x/DEBIAN"
(cd "$out/x" && md5sum --quiet -c DEBIAN/md5sums) || fail "md5sums do not match the files"
rm -rf "$out/x"

lintian --version
set +e
lintian --tag-display-limit 0 --display-info --fail-on none "$deb" "$data" >"$out/lintian.txt" 2>&1
set -e
cat "$out/lintian.txt"
# A package made without a contact address or DEBEMAIL names its builder at this machine as the
# maintainer, which lintian rightly reports (README "The Debian package"); nothing else may be an
# error.
local_maintainer='(bogus-mail-host|bogus-mail-host-in-debian-changelog|root-in-contact) '
! grep -E '^E: ' "$out/lintian.txt" | grep -vqE ": $local_maintainer" || fail "lintian reports errors"
! grep -qE ': (hardening-no-[a-z]+|arch-dep-package-has-big-usr-share)( |$)' "$out/lintian.txt" ||
  fail "lintian: $(grep -E 'hardening-no-|big-usr-share' "$out/lintian.txt")"
echo "package checks passed; lintian warnings: $(grep -c '^W: ' "$out/lintian.txt" || true)"
