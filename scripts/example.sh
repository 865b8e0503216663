#!/usr/bin/env bash
# Installs what building sentolar needs (a compiler and CMake, nothing else), builds sentolar
# and nothing else, runs it on the shipped example and shows the bulletin it wrote. What
# installing and building print goes to build/example.log and is shown only when a step fails.
# The build is configured with the other parts off; scripts/test.sh turns them on in the same
# build/ and goes on from it, installing what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/example.log
: >"$log"

# quietly WHAT COMMAND...: the command's output into the log; the log's end shown if it fails.
quietly() {
  local what=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    echo "$what failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

quietly "Installing the Debian packages" bash scripts/install-deps.sh sentolar
echo "Building sentolar (output in $log) ..."
quietly "Building sentolar" env PC_CMAKE_FLAGS="-DPC_WERROR=ON -DPC_INTRO=OFF -DPC_TOOLS=OFF \
-DPC_DOS=OFF -DPC_TESTS=OFF -DPC_FUZZ=OFF" bash scripts/build.sh sentolar

cd examples/sentolar
echo "Running sentolar in examples/sentolar:"
echo
status=0
../../build/generator/sentolar || status=$?
echo
echo "Exit code $status. The bulletin OUT/QUOTE.BBS (code page 437, shown as UTF-8):"
echo
iconv -f CP437 -t UTF-8 OUT/QUOTE.BBS | tr -d '\r'
echo
