#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
PC_CMAKE_FLAGS="-DPC_WERROR=ON" bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
