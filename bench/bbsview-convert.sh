#!/usr/bin/env bash
# bbsview's conversions of the shipped example's bulletin: the size of the file in each format
# and the time of one conversion (hyperfine), for comparing a change with what was before.
#   bash bench/bbsview-convert.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
sentolar="$build/generator/sentolar" bbsview="$build/tools/bbsview"
command -v hyperfine >/dev/null || { echo "needs hyperfine (Debian: hyperfine)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/examples/sentolar/." "$work/"
(cd "$work" && "$sentolar" >/dev/null)
bulletin="$work/OUT/QUOTE.BBS"
printf '%-11s %6s bytes\n' "@X original" "$(stat -c %s "$bulletin")"
for format in pcboard ansi utf8 synchronet pipe wildcat avatar html; do
  "$bbsview" --to "$format" -o "$work/out.$format" "$bulletin"
  printf '%-11s %6s bytes\n' "$format" "$(stat -c %s "$work/out.$format")"
done
hyperfine --shell=none --warmup 5 --runs 50 --style basic \
  "$bbsview --to ansi -o $work/bench.ans $bulletin" \
  "$bbsview --to html -o $work/bench.html $bulletin" \
  "$bbsview --from ansi --dump $work/out.ansi"
