#!/usr/bin/env bash
# Installs the Debian packages that building and testing need (run as root on Debian 12), and
# the npm package of the DOSBox-X tests.
#   scripts/install-deps.sh            everything: all the programs, their tests, the packages
#   scripts/install-deps.sh sentolar   only what building sentolar needs (a compiler and CMake)
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
case $what in
  all|sentolar) ;;
  *) echo "usage: $0 [all|sentolar]" >&2; exit 2 ;;
esac
# What sentolar needs and nothing else: it links only the C library.
sentolar_packages=(cmake g++ make)
packages=(
  "${sentolar_packages[@]}" python3
  libgtest-dev                      # unit tests
  clang libclang-rt-14-dev          # libFuzzer targets (-fsanitize=fuzzer) under ASan and UBSan
  libsdl2-dev libpng-dev libgif-dev zlib1g-dev   # the intro's window, captures, fonts
  console-data console-setup-linux  # 8 x 8 PC fonts for the intro's ROM
  faketime                          # fixed dates in tests
  g++-multilib binutils             # the real-mode DOS build
  dosbox                            # the DOS build's test machine
  xvfb xdotool imagemagick          # the window test; images compared by pixel
  libansilove-dev                   # bbsview's PNG images
  libjxl-dev libssl-dev             # the intro door's JPEG XL frames and their MD5 sums
  libjxl-tools libsixel-bin tmux    # the door's frames decoded (djxl, sixel2png) and read back
  xterm                             # the door in a real Sixel terminal (under xvfb)
  ansilove chromium                 # outside readers of bbsview's ansi files and web pages
  fortunes-min fortunes-de fortunes-es  # real collections for quotefile's tests
  fortune-mod                       # fortune and strfile read back quotefile's fortune export
  groff-base                        # the man pages checked
  libgl1-mesa-dri                   # the window test's OpenGL: Mesa's software rasteriser, as without a graphics card
  dpkg-dev lintian                  # the Debian packages: their dependencies, and their check
  systemd                           # systemd-analyze checks the units and scores their sandbox
  hyperfine time strace             # bench/: wall times, peak memory, system calls
)
if [ "$what" = sentolar ]; then
  packages=("${sentolar_packages[@]}")
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node and npm for DOSBox-X (below): Debian's, unless the machine brings its own.
if [ "$what" = all ] && { ! command -v node >/dev/null || ! command -v npm >/dev/null; }; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi

[ "$what" = all ] || exit 0

# DOSBox-X as a 386 without a maths coprocessor, for the DOS tests: the npm package emulators,
# at the version pinned in tests/dos/package.json and package-lock.json.
if ! npm ls --prefix tests/dos --silent >/dev/null 2>&1; then
  npm ci --prefix tests/dos --no-audit --no-fund --loglevel=error
fi
