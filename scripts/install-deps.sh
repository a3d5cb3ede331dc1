#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running varnok-saver need.
# Quick when everything is already there: it only calls apt-get for what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev libvulkan-dev
  libsndfile1-dev libpulse-dev libx11-dev libxext-dev libxrender-dev
  libgtest-dev googletest libbenchmark-dev
  fonts-dejavu-core
  # the include and format checks among the tests
  python3 git clang-format-14
  # running and testing under a virtual X server, with real audio through a null sink
  xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick pulseaudio pulseaudio-utils sox
  # building the Debian package and checking what it installs the way distributions do
  dpkg-dev file lintian desktop-file-utils appstream libxml2-utils man-db
  # a real screensaver daemon that runs the saver in its own window
  xscreensaver
  # running and testing under Wayland: a headless compositor that starts the saver when idle,
  # screenshots, typed keys, and Qt's Wayland plugin
  sway swayidle grim wtype qt6-wayland
  # the sound benchmark (scripts/bench-sound.sh): a busy machine, and a game-style saver to compare
  stress-ng xscreensaver-data-extra
  # the Windows program: cross compiler, Wine to test it, and the installer builder
  g++-mingw-w64-x86-64-posix wine wine64 nsis
)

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
