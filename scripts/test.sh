#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Every part on, whatever an earlier configure of build/ (the quick start's) chose.
PC_CMAKE_FLAGS="-DPC_WERROR=ON -DPC_INTRO=ON -DPC_TOOLS=ON -DPC_DOS=ON -DPC_TESTS=ON -DPC_FUZZ=ON" \
  bash scripts/build.sh
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" || status=$?
# What libfaketime left of the programs that ended with _exit or were killed.
sh tests/lib/faketime-sweep
exit "$status"
