#!/usr/bin/env bash
# Runs a test program in a private X server of its own: a Qt test on the real window system.
#   under_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail
source "$E2E_LIB"
start_xvfb 1024x768
"$@"
