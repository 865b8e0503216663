#!/usr/bin/env bash
# Makes docs/images/bulletin-example.png, the README's picture of the shipped example's bulletin:
# sentolar run on a copy of examples/sentolar on 7 May 2026 at 10:00 (faketime), the bulletin
# drawn by bbsview --png. Also the CMake target bulletin_image; the test readme_bulletin_image
# makes it into a scratch file and compares the pixels with the committed picture.
#   scripts/bulletin-image.sh [SENTOLAR [BBSVIEW [OUT.png]]]   (default: the programs in build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sentolar="$(realpath "${1:-$root/build/generator/sentolar}")"
bbsview="$(realpath "${2:-$root/build/tools/bbsview}")"
out="${3:-$root/docs/images/bulletin-example.png}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/examples/sentolar/SENTOLAR.CFG" "$root/examples/sentolar/QUOTES.TXT" "$work/"
mkdir "$work/OUT"
(cd "$work" && sh "$root/tests/lib/faketime-exec" -f "2026-05-07 10:00:00" "$sentolar" </dev/null >/dev/null)
"$bbsview" --png "$out" "$work/OUT/QUOTE.BBS"
echo "$out made from:"
tr -d '\r' < "$work/OUT/QUOTE.BBS" | iconv -f CP437 -t UTF-8
echo
