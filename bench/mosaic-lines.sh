#!/usr/bin/env bash
# How a mosaic's cost grows with its lines: the three sample photographs
# repeated into sessions of 10, 200 and 600 lines, one 101 x 101 map, with the
# exposure survey beside --no-match (the same mosaic without it): wall time
# and peak resident memory of each. With --baseline OTHER_BUILD the mosaics are
# also made by that build's moon-develop and compared byte for byte.
# Usage: bench/mosaic-lines.sh BUILD_DIR [--baseline OTHER_BUILD_DIR]
set -euo pipefail
build=$(cd "${1:?usage: mosaic-lines.sh BUILD_DIR [--baseline OTHER_BUILD_DIR]}" && pwd)
baseline=
if [[ ${2:-} == --baseline ]]; then baseline=$(cd "${3:?--baseline needs a build folder}" && pwd); fi
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/samples/*.bmp "$work"

measure_width=22
source "$(dirname "$0")/measure.sh"
echo "a 101 x 101 mosaic of the three sample photographs, repeated, $(nproc) cores:"
for lines in 10 200 600; do
  {
    echo "photo,output,click1col,click1row,click2col,click2row"
    for ((n = 0; n < lines; ++n)); do
      case $((n % 3)) in
        0) echo "moon-north-up.bmp,,494,856,557,930" ;;
        1) echo "moon-south-up.bmp,,730,172,673,98" ;;
        2) echo "moon-partial.bmp,,390,490,491,608" ;;
      esac
    done
  } > "$work/s$lines.csv"
  (cd "$work" &&
    measure "$lines lines" "$build/cli/moon-develop" --batch "s$lines.csv" --mosaic "m$lines.png" --map-size 100,100 &&
    measure "$lines lines --no-match" "$build/cli/moon-develop" --batch "s$lines.csv" --mosaic "n$lines.png" \
      --map-size 100,100 --no-match)
  if [[ -n $baseline ]]; then
    (cd "$work" && measure "$lines lines, baseline" "$baseline/cli/moon-develop" --batch "s$lines.csv" \
      --mosaic "b$lines.png" --map-size 100,100)
    cmp -s "$work/m$lines.png" "$work/b$lines.png" && echo "  the same mosaic, byte for byte" ||
      echo "  MOSAICS DIFFER"
  fi
done
