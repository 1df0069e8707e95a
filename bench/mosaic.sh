#!/usr/bin/env bash
# moon-develop --mosaic of ten photographs into one map, beside the same ten
# photographs developed as ten separate maps of the same size through --batch,
# in one run: wall time from process start to file written and peak resident
# memory of each, on every core. Each photograph is read twice by the mosaic
# (registration and exposure sample, then composition), once by --batch.
# Usage: bench/mosaic.sh BUILD_DIR [PHOTO_SIZE [MAP_WIDTH,MAP_HEIGHT]]
# Defaults: ten 4000 x 4000 photographs into an 8001 x 4001 map.
set -euo pipefail
build=${1:?usage: mosaic.sh BUILD_DIR [PHOTO_SIZE [MAP_WIDTH,MAP_HEIGHT]]}
size=${2:-4000}
map=${3:-8000,4000}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ten photographs of a few months' librations and turns of the camera, the
# disc nearly filling the frame; clicks on Aristarchus and Petavius where the
# renderer places them, rounded as a hand clicks.
printf 'name,lon,lat\nAristarchus,-47.4,23.7\nPetavius,60.4,-25.3\n' > "$work/refs.csv"
views=("-7,5.5" "6.5,-6" "1,-1.5" "-4,-6.5" "7,3" "-6,0" "3,6.5" "0,-4" "-2,2" "5,-2")
radius=$((size * 47 / 100))
render() {
  local n=$1 view=${views[$1]}
  "$build/tools/moon-render-photo" --albedo "$root/data/moon-albedo-2048x1024.jpg" --size "$size,$size" \
    --radius "$radius" --rotation $((n * 37)) --view-centre "$view" --features "$work/refs.csv" --csv \
    "$work/photo$n.png" > "$work/placements$n.csv"
}
# Five at a time, so as not to crowd a shared machine.
for n in "${!views[@]}"; do
  render "$n" &
  if ((n % 5 == 4)); then wait; fi
done
wait
echo "photo,output,click1col,click1row,click2col,click2row,ref1lon,ref1lat,ref2lon,ref2lat,viewlon,viewlat" > "$work/session.csv"
for n in "${!views[@]}"; do
  click() { awk -F, -v name="$1" '$1 == name { printf "%d,%d", $6 + 0.5, $7 + 0.5 }' "$work/placements$n.csv"; }
  echo "photo$n.png,map$n.bmp,$(click Aristarchus),$(click Petavius),-47.4,23.7,60.4,-25.3,${views[$n]}" >> "$work/session.csv"
done

source "$(dirname "$0")/measure.sh"
IFS=, read -r width height <<<"$map"
echo "ten ${size} x ${size} photographs (disc radius ${radius} px) into $((width + 1)) x $((height + 1)) map pixels, $(nproc) cores:"
measure mosaic "$build/cli/moon-develop" --mosaic "$work/mosaic.bmp" --batch "$work/session.csv" \
  --map-size "$map" --map-centre 0,0 --resample bilinear
measure batch "$build/cli/moon-develop" --batch "$work/session.csv" --map-size "$map" --map-centre 0,0 \
  --resample bilinear
grep '^mosaic:' "$work/mosaic.out"
