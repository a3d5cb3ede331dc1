#!/usr/bin/env bash
# scripts/check-includes on small trees of its own: each case is one file with one include, and
# whether the check lets it pass.
set -euo pipefail
check=${1:?usage: check_includes_test.sh PATH/TO/check-includes}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# case: file | included header | 0 when the check passes it, 1 when it must refuse it
cases=(
  "scenes/saver.cpp|platform/qt/qt_image.h|1"
  "scenes/saver.cpp|platform/win32/text.h|1"
  "startup/hosted.cpp|platform/pulse/pulse_output.h|1"
  "startup/main.cpp|platform/qt/qt_services.h|0"
  "startup/win_main.cpp|platform/win32/text.h|0"
  "scenes/tests/saver_test.cpp|platform/qt/qt_image.h|0"
  "platform/forms/form.cpp|platform/qt/qt_forms.h|0"
  "scenes/saver.cpp|platform/desktop/hosted_saver_window.h|0"
  "platform/errors.cpp|scenes/saver.h|1"
  "scenes/saver.cpp|startup/program.h|1"
  "scenes/saver.cpp|<QImage>|1"
)
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r file header expected <<<"$c"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  cat >"$tree/README.md" <<'README'
## Layout

| Floor | Folder | What it holds | May include |
|-------|--------|---------------|-------------|
| 0 | `platform/` | services | `platform/` |
| 5 | `scenes/` | scenes | floors 0-4 |
| 7 | `startup/` | main | floors 0-6 |
README
  if [[ $header == "<"* ]]; then
    echo "#include $header" >"$tree/$file"
  else
    echo "#include \"$header\"" >"$tree/$file"
  fi
  git -C "$tree" init -q
  git -C "$tree" add -A
  got=0
  "$check" "$tree" >"$work/out" 2>&1 || got=1
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $file including $header: check gave $got, expected $expected"
    cat "$work/out"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "check-includes: ${#cases[@]} cases as expected"
exit "$failed"
