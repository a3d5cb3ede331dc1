#!/usr/bin/env bash
# The files desktops read, checked with the tools that read them: the two desktop entries, the
# AppStream data, the screensaver daemon's options file against our schema, and the manual page.
#   PKG_SRC  packaging/ in the sources;  PKG_GEN  the files configured from it in the build tree
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/varnok-files.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# Desktop entries. The screensaver entry uses a reserved category, which the validator accepts
# only together with OnlyShowIn; hints (no main category) are not failures.
for f in "$PKG_SRC/varnok-saver.desktop" "$PKG_GEN/$VARNOK_APP_ID.desktop"; do
  out=$(desktop-file-validate "$f" 2>&1) || fail "desktop-file-validate $f: $out"
  ! grep -qE '(error|warning):' <<<"$out" || fail "desktop-file-validate $f: $out"
done
grep -qx 'Exec=varnok-saver --root' "$PKG_SRC/varnok-saver.desktop" || fail "screensaver entry must run --root"
grep -qx 'Exec=varnok-saver /c' "$PKG_GEN/$VARNOK_APP_ID.desktop" || fail "settings entry must run /c"

# AppStream: valid with its addresses checked as well (without --no-net, which the made-up ones
# needed; this machine is offline, so a link that is there cannot be loaded and fails too),
# launching the settings entry. Its links are the build's contact and screenshot address, and
# there are none without them.
metainfo="$PKG_GEN/$VARNOK_APP_ID.metainfo.xml"
out=$(appstreamcli validate --explain "$metainfo" 2>&1) || fail "appstreamcli: $out"
! grep -qE '^[EW]:' <<<"$out" || fail "appstreamcli: $out"
grep -q "<launchable type=\"desktop-id\">$VARNOK_APP_ID.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch the settings entry"
if [ -z "$VARNOK_CONTACT" ]; then
  ! grep -q '<url' "$metainfo" || fail "a home page without a contact: $(grep '<url' "$metainfo")"
fi
if [ -z "$VARNOK_SCREENSHOT_ADDRESS" ]; then
  ! grep -q '<screenshot' "$metainfo" || fail "a screenshot without its address being set"
fi

# The daemon's options file: our grammar plus the rules a grammar cannot state.
validate() { xmllint --noout --relaxng "$PKG_SRC/xscreensaver-config.rng" \
  --schematron "$PKG_SRC/xscreensaver-config.sch" "$1" 2>&1; }
xml="$PKG_SRC/varnok-saver.xml"
out=$(validate "$xml") || fail "varnok-saver.xml: $out"

# ... and the schema catches the mistakes such a file is prone to. Each line: what is wrong, and
# the sed edit that makes it so.
bad_cases=(
  'value switch without %|s/arg="--volume %"/arg="--volume"/'
  'default above the range|s/high="4000" default="4000"/high="4000" default="5000"/'
  'low above high|s/low="0" high="60"/low="61" high="60"/'
  'two list entries without a switch|s/ arg-set="--first-scene 1"//'
  'list entries with different switches|s/arg-set="--first-scene 5"/arg-set="--scene 5"/'
  'checkbox that adds nothing|s/ arg-unset="--no-sound"//'
  'no fixed switch|/<command /d'
  'element the daemon does not know|s|<command arg="--root"/>|&<colour id="c"/>|'
  'markup in the description|s|<_description>|<_description><b>bold</b>|'
  'unknown slider type|s/type="spinbutton"/type="dial"/'
)
for c in "${bad_cases[@]}"; do
  sed "${c#*|}" "$xml" >"$tmp/bad.xml"
  ! cmp -s "$xml" "$tmp/bad.xml" || fail "case '${c%%|*}' changed nothing"
  if validate "$tmp/bad.xml" >/dev/null; then fail "schema accepts: ${c%%|*}"; fi
done

# Manual page: renders without a warning from the formatter, and names every option the
# daemon's options file can pass.
man6="$PKG_GEN/varnok-saver.6.gz"
gzip -t "$man6" || fail "man page is not gzip"
err=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man6" 2>&1 >"$tmp/man.txt") || fail "man: $err"
[ -z "$err" ] || fail "man -l warns: $err"
# Wide lines, so that no name is hyphenated at a line end.
LC_ALL=C.UTF-8 MANWIDTH=250 man -l "$man6" >"$tmp/man.txt" 2>/dev/null
for opt in $(grep -o -- '--[a-z-]*' "$xml" | sort -u) --window-id --help --version /s /c /p \
  XSCREENSAVER_WINDOW XSECURELOCK_SAVER xss-lock xautolock programs:; do
  grep -q -- "$opt" "$tmp/man.txt" || fail "man page does not mention $opt"
done
# ... and every key of the settings file, each as an entry of its own.
for key in Path Volume SoundEnabled SceneMinutes FirstScene Force800x600 PWProtected Password \
  BackgroundNoise SoundEffects Thunder IntroChord; do
  grep -qE "^ +($key|[A-Za-z]+, $key)( |,|\$)" "$tmp/man.txt" || fail "man page lists no key $key"
done
echo "packaging files: all checks passed"
