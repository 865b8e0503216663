#!/usr/bin/env bash
# Installs the Debian packages that building and testing need (run as root on Debian 12).
set -euo pipefail
packages=(
  cmake g++ make python3
  libgtest-dev                      # unit tests
  libsdl2-dev libpng-dev libgif-dev zlib1g-dev   # the intro's window, captures, fonts
  console-data console-setup-linux  # 8 x 8 PC fonts for the intro's ROM
  faketime                          # fixed dates in tests
  g++-multilib binutils             # the real-mode DOS build
  dosbox                            # the DOS build's test machine
  xvfb xdotool imagemagick          # the window test
  dpkg-dev lintian                  # the Debian package: its dependencies, and its check
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
