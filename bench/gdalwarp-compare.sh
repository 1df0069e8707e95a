#!/usr/bin/env bash
# moon-develop against gdalwarp on the same job, side by side in one run: a
# 4001 x 4001 sinusoidal map from a 6000 x 6000 photograph on every core, from
# process start to file written, best of 3 runs each. gdalwarp gets the photo
# georeferenced in the orthographic projection of the fitted registration (north
# up, so no rotation) and expanded to RGB, as moon-develop reads it, so that both
# write a 24-bit BMP; exact transforms and nearest resampling.
# Usage: bench/gdalwarp-compare.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: gdalwarp-compare.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
# The photo: see large-photo.sh.
. "$root/bench/large-photo.sh"

develop=("$build/cli/moon-develop" "$work/photo.bmp" "$work/moon-develop.bmp" "${job[@]}")
report=$("${develop[@]}" --json)
echo "registration: scale $(field scale) px per Moon radius, rotation $(field rotationDeg) deg (taken as 0 for gdalwarp)"

placeForGdal
gdal_translate -q -of GTiff -expand rgb -a_srs "$ortho" -a_ullr $ullr "$work/photo.bmp" "$work/photo-ortho.tif"
warp=(gdalwarp -q -overwrite -of BMP -r near -et 0 -multi -wo NUM_THREADS=ALL_CPUS -wm 2048
  -t_srs "$sinu" -ts 4001 4001 -te $te "$work/photo-ortho.tif" "$work/gdalwarp.bmp")
ours=$(best "${develop[@]}")
theirs=$(best "${warp[@]}")
awk -v a="$ours" -v b="$theirs" -v cores="$(nproc)" 'BEGIN {
  printf "moon-develop %.3f s, gdalwarp %.3f s (%d cores, best of 3): gdalwarp / moon-develop = %.1f (goal >= 3): %s\n",
    a, b, cores, b / a, (b / a >= 3) ? "met" : "NOT MET" }'
