#!/usr/bin/env bash
# Peak resident memory of moon-develop making the default map (701 x 901) of a
# 1200 x 1000 photo, beside the budget: photo and map as 32-bit images + 20 MB.
# Usage: bench/peak-memory.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: peak-memory.sh BUILD_DIR}
develop="$build/cli/moon-develop"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

width=1200 height=1000 mapWidth=701 mapHeight=901

# Little-endian bytes of a number, as printf escapes.
le() {
  local value=$1 bytes=$2 out=""
  for ((i = 0; i < bytes; i++)); do
    out+=$(printf '\\x%02x' $(((value >> (8 * i)) & 255)))
  done
  printf '%s' "$out"
}

# A mid-grey 24-bit BMP photo: 54-byte header, bottom-up rows of 3600 bytes.
rowBytes=$((width * 3))
imageBytes=$((rowBytes * height))
{
  printf "BM$(le $((54 + imageBytes)) 4)$(le 0 4)$(le 54 4)"
  printf "$(le 40 4)$(le $width 4)$(le $height 4)$(le 1 2)$(le 24 2)$(le 0 4)$(le $imageBytes 4)"
  printf "$(le 2835 4)$(le 2835 4)$(le 0 4)$(le 0 4)"
  head -c "$imageBytes" /dev/zero | tr '\0' '\200'
} >"$work/photo.bmp"

if ! /usr/bin/time -v "$develop" "$work/photo.bmp" "$work/map.bmp" --click1 494,143 --click2 557,69 \
  >/dev/null 2>"$work/time.txt"; then
  cat "$work/time.txt" >&2
  exit 1
fi

peakKiB=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
imagesKiB=$(((width * height + mapWidth * mapHeight) * 4 / 1024))
budgetKiB=$((imagesKiB + 20 * 1024))
awk -v peak="$peakKiB" -v budget="$budgetKiB" -v images="$imagesKiB" 'BEGIN {
  printf "moon-develop peak RSS: %d KiB (%.1f MiB); budget: %d KiB (%.1f MiB: %d KiB of photo and map + 20 MiB); %s\n",
    peak, peak / 1024, budget, budget / 1024, images, peak <= budget ? "within budget" : "OVER BUDGET"
}'
