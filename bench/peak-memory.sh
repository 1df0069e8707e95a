#!/usr/bin/env bash
# Peak resident memory of moon-develop making the default map (701 x 901) of a
# 1200 x 1000 photo, beside the budget: photo and map as 32-bit images + 20 MB.
# Usage: bench/peak-memory.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: peak-memory.sh BUILD_DIR}
develop="$build/cli/moon-develop"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The 1200 x 1000 north-up sample and its default map of 701 x 901 pixels.
photo="$(cd "$(dirname "$0")/.." && pwd)/samples/moon-north-up.bmp"
width=1200 height=1000 mapWidth=701 mapHeight=901

if ! /usr/bin/time -v "$develop" "$photo" "$work/map.bmp" --click1 494,856 --click2 557,930 \
  >/dev/null 2>"$work/time.txt"; then
  cat "$work/time.txt" >&2
  exit 1
fi

peakKiB=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
imagesKiB=$(((width * height + mapWidth * mapHeight) * 4 / 1024))
budgetKiB=$((imagesKiB + 20 * 1024))
. "$(dirname "$0")/goals.sh"
awk -v peak="$peakKiB" -v budget="$budgetKiB" -v images="$imagesKiB" "$goalAwk"'BEGIN {
  printf "moon-develop peak RSS: %d KiB (%.1f MiB); budget: %d KiB (%.1f MiB: %d KiB of photo and map + 20 MiB); %s\n",
    peak, peak / 1024, budget, budget / 1024, images, peak <= budget ? "within budget" : "OVER BUDGET"
  goal("moon-develop peak RSS on the default map, MiB", peak / 1024, "<=", budget / 1024, "-")
}'
