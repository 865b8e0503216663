#!/usr/bin/env bash
# Configures and builds into build/: everything (host programs, tools, tests, DOS executables),
# or only the targets named, e.g. scripts/build.sh sentolar. PC_CMAKE_FLAGS goes to the configure
# step; the same flags on a later call keep what is built.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PC_CMAKE_FLAGS:-}
if [ $# -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
