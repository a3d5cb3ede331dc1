#!/usr/bin/env bash
# The forms at 144 DPI: the Wine prefix's LogPixels set for one run of the forms' size test and the
# conformance table (the pointer given in device pixels, the windows read back scaled), and
# put back after. Wine 8 reads HKCU\Control Panel\Desktop first (where winecfg writes it) and
# HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts when that has none.
#   forms_dpi.sh win32_platform_tests.exe
set -euo pipefail
source "$(dirname "$0")/lib.sh"
start_xvfb 1024x768
key='HKCU\Control Panel\Desktop'
before=$(reg_query "$key" LogPixels || true)
put_back() {
  if [ -n "$before" ]; then
    wine reg add "$key" /v LogPixels /t REG_DWORD /d "$before" /f >/dev/null 2>&1 || true
  else
    wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true
  fi
  wine_cleanup
}
trap put_back EXIT
wine reg add "$key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
VARNOK_TEST_DPI=144 wine "$1" --gtest_filter='Win32FormsDpi.*:*Win32Conformance*'
