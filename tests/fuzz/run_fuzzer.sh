#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from its committed corpus; a crash, a leak or a
# sanitizer report ends it with a non-zero exit code (and the input that did it is printed).
# New inputs go to a scratch copy, never into the repository. The seed is fixed (PC_FUZZ_SEED,
# default 1), so that a run explores the same inputs in the same order on every machine and a
# slower one only stops earlier; a longer hunt: PC_FUZZ_SEED=0 (random) and more seconds.
# Usage: run_fuzzer.sh FUZZER CORPUS_DIR SECONDS
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$corpus"/* "$work/corpus/"
cd "$work"
"$fuzzer" -seed="${PC_FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" corpus 2>&1 | tail -20 || {
  for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
    [ -f "$crash" ] && { echo "== $crash"; od -c "$crash" | head -20; }
  done
  exit 1
}
