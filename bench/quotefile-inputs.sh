#!/usr/bin/env bash
# Benchmark of quotefile on inputs it must refuse and on real collections: wall time and peak
# memory (maximum resident set size) of each run, from /usr/bin/time -v. Prints figures; it is
# not a test.
#
#   bench/quotefile-inputs.sh [QUOTEFILE]
#
# - a 500 MB single line on standard input (refused once 64 MiB have come)
# - a 500 MB single line in a file (refused by its size, before it is read)
# - 60 MB of short lines in a file: the largest input it takes, read whole
# - Debian's German collections, their .u8 links and indexes included
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
QUOTEFILE=$(realpath "${1:-$ROOT/build/tools/quotefile}")
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

head -c 500000000 /dev/zero | tr '\0' x > "$SCRATCH/line500m"
yes 'A short quote of some forty-odd characters, said often.' | head -c 60000000 > "$SCRATCH/short60m" || true  # yes ends by SIGPIPE

measure() {
    local what=$1
    shift
    /usr/bin/time -v -o "$SCRATCH/time" "$@" >/dev/null 2>"$SCRATCH/err" || true
    local wall rss
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$SCRATCH/time")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$SCRATCH/time")
    local status
    status=$(sed -n 's/.*Exit status: //p' "$SCRATCH/time")
    printf '%-44s exit %s  %9s s  %7d MiB peak\n' "$what" "$status" "$wall" $((rss / 1024))
}

measure "500 MB line on standard input" sh -c '"$0" import - -o "$1" < "$2"' "$QUOTEFILE" "$SCRATCH/out" "$SCRATCH/line500m"
measure "500 MB line in a file" "$QUOTEFILE" import "$SCRATCH/line500m" -o "$SCRATCH/out"
measure "60 MB of short lines" "$QUOTEFILE" import --quiet "$SCRATCH/short60m" -o "$SCRATCH/out"
measure "check of 60 MB of LF-ended lines" "$QUOTEFILE" check "$SCRATCH/short60m"
if [ -d /usr/share/games/fortunes/de ]; then
    measure "fortunes-de, links and indexes included" "$QUOTEFILE" import --quiet /usr/share/games/fortunes/de/* -o "$SCRATCH/out"
fi
