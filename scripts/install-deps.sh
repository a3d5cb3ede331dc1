#!/usr/bin/env bash
# Installs the Debian packages varnok-saver needs, only those that are missing (quick when
# everything is there already).
#   install-deps.sh run    what building and running the Linux program needs (scripts/run.sh)
#   install-deps.sh test   that, and everything the tests build and drive (scripts/test.sh; the
#                          default)
set -euo pipefail
want=${1:-test}
case "$want" in
  run | test) ;;
  *) echo "usage: install-deps.sh [run|test]" >&2; exit 2 ;;
esac

# One table: the set each package belongs to (a "test" install takes the "run" set too); one
# quoted string, so no apostrophe in its comments.
table='
# building the program and its data set
run   build-essential cmake pkg-config gzip
run   qt6-base-dev qt6-qpa-plugins libgl-dev libvulkan-dev
run   libsndfile1-dev libpulse-dev libx11-dev libxext-dev libxrender-dev
run   fonts-dejavu-core
# running it without a display: a virtual X server, pictures of it, a silent audio server
run   xvfb xauth x11-utils imagemagick pulseaudio pulseaudio-utils
# running it in a Wayland session: the Wayland plugin of Qt
run   qt6-wayland
# the unit tests and the include and format checks
test  libgtest-dev googletest libbenchmark-dev python3 git clang-format-14
# the end-to-end tests: input to the real program, recorded sound
test  x11-xserver-utils xdotool sox
# building the Debian package and checking what it installs the way distributions do
test  dpkg-dev file lintian desktop-file-utils appstream libxml2-utils man-db
# a real screensaver daemon that runs the saver in its own window
test  xscreensaver
# testing under Wayland: a headless compositor that starts the saver when idle, screenshots,
# typed keys
test  sway swayidle grim wtype
# the sound benchmark (scripts/bench-sound.sh): a busy machine, and a game-style saver to compare
test  stress-ng xscreensaver-data-extra
# the Windows program: cross compiler, Wine to test it, and the installer builder
test  g++-mingw-w64-x86-64-posix wine wine64 nsis
'
packages=()
while read -r set rest; do
  case "$set" in
    run) ;;
    test) [ "$want" = test ] || continue ;;
    *) continue ;;  # a comment or an empty line
  esac
  read -r -a more <<<"$rest"
  packages+=("${more[@]}")
done <<<"$table"

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}" >&2
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
