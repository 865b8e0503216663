#!/usr/bin/env bash
# How long a clean build takes: configure and build the committed tree (git archive HEAD) into a
# scratch folder, as scripts/test.sh configures it, and print the wall-clock and CPU times.
#   bench/clean-build.sh [JOBS [CMAKE_ARGS...]]     (default: 8 jobs, every part on)
# e.g. bench/clean-build.sh 8 --preset sentolar
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs=${1:-8}
shift || true
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
git -C "$root" archive HEAD | tar -x -C "$work"
mkdir "$work/build"
cd "$work"
/usr/bin/time -f "configure: %e s wall, %U s user, %S s system" \
  cmake -S . -B build -DPC_WERROR=ON "$@" >"$work/configure.log"
/usr/bin/time -f "build -j$jobs: %e s wall, %U s user, %S s system" \
  cmake --build build -j"$jobs" >"$work/build.log"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
