#!/usr/bin/env bash
# Installs what is missing, builds, runs sentolar on the shipped example and shows the bulletin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cd examples/sentolar
status=0
../../build/generator/sentolar || status=$?
echo "--- exit code $status; the bulletin OUT/QUOTE.BBS (code page 437, shown as UTF-8):"
iconv -f CP437 -t UTF-8 OUT/QUOTE.BBS | tr -d '\r'
echo
