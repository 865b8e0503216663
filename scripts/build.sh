#!/usr/bin/env bash
# Configures and builds everything into build/ (host programs, tools, tests, DOS executables).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PC_CMAKE_FLAGS:-}
cmake --build build -j"$(nproc)"
