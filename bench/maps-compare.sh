#!/usr/bin/env bash
# Maps for other tools, side by side in one run, each time from process start
# to file written, best of 3:
#  - a 4001 x 4001 map from a 6000 x 6000 photograph as PNG against TIFF
#    (goal: PNG within 1.5 x of TIFF);
#  - the same map from a 16-bit grey TIFF of that photograph into a 16-bit
#    GeoTIFF, moon-develop against gdalwarp doing the same job (the photo
#    georeferenced in the orthographic projection of the fitted registration,
#    exact transforms, nearest resampling), on every core and on 2
#    (taskset -c 0,1), with moon-develop's split of load, unfold and write
#    (goal: gdalwarp / moon-develop >= 5 on every core);
#  - moon-develop's peak resident memory on the 16-bit job against photo + map
#    in 16 bits + GDAL's resident size + 20 MB (GDAL loads while the photo is
#    read and unfolded).
# With BASELINE_BUILD_DIR, another build's moon-develop does the 16-bit job
# too, in the same run, its time beside ours, and its map is compared with
# ours byte for byte.
# Usage: bench/maps-compare.sh BUILD_DIR [BASELINE_BUILD_DIR]
set -euo pipefail
build=${1:?usage: maps-compare.sh BUILD_DIR [BASELINE_BUILD_DIR]}
baseline=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
# The photo (see large-photo.sh), and its 16-bit version with the 8-bit levels
# spread over 0..65535.
. "$root/bench/large-photo.sh"
. "$root/bench/goals.sh"
gdal_translate -q -ot UInt16 -scale 0 255 0 65535 -colorinterp gray -co PHOTOMETRIC=MINISBLACK \
  "$work/photo.bmp" "$work/photo16.tif"
develop() { "$build/cli/moon-develop" "$@" "${job[@]}"; }

tiff=$(best develop "$work/photo.bmp" "$work/map.tif")
png=$(best develop "$work/photo.bmp" "$work/map.png")
awk -v t="$tiff" -v p="$png" -v ts="$(stat -c %s "$work/map.tif")" -v ps="$(stat -c %s "$work/map.png")" "$goalAwk"'BEGIN {
  printf "8-bit 4001 x 4001 map: TIFF %.3f s (%.1f MB), PNG %.3f s (%.1f MB): PNG / TIFF = %.2f (goal <= 1.5): %s\n",
    t, ts / 1e6, p, ps / 1e6, p / t, (p / t <= 1.5) ? "met" : "NOT MET"
  goal("4001 x 4001 map: PNG / TIFF time", p / t, "<=", 1.5, "-") }'

# gdalwarp's input: the 16-bit photo placed in the orthographic projection of
# the registration.
report=$(develop "$work/photo16.tif" "$work/map16.tif" --json)
placeForGdal
gdal_translate -q -a_srs "$ortho" -a_ullr $ullr "$work/photo16.tif" "$work/photo16-ortho.tif"
warp() {
  gdalwarp -q -overwrite -of GTiff -r near -et 0 -multi -wo NUM_THREADS="$1" -wm 2048 \
    -t_srs "$sinu" -ts 4001 4001 -te $te "$work/photo16-ortho.tif" "$work/gdalwarp16.tif"
}

for cores in all 2; do
  pin=()
  threads=ALL_CPUS
  if [ "$cores" = 2 ]; then
    pin=(taskset -c 0,1)
    threads=2
  fi
  ours=$(best "${pin[@]}" "$build/cli/moon-develop" "$work/photo16.tif" "$work/map16.tif" "${job[@]}")
  split=$("${pin[@]}" "$build/cli/moon-develop" "$work/photo16.tif" "$work/map16.tif" "${job[@]}" --timings 2>&1 >/dev/null |
    sed -n 's/^timings: //p')
  theirs=$(best "${pin[@]}" bash -c "$(declare -f warp); te='$te' work='$work' sinu='$sinu' warp $threads")
  before=
  if [ -n "$baseline" ]; then
    old=$(best "${pin[@]}" "$baseline/cli/moon-develop" "$work/photo16.tif" "$work/baseline16.tif" "${job[@]}")
    alike=$(cmp -s "$work/baseline16.tif" "$work/map16.tif" && echo "identical to ours" || echo "DIFFERENT from ours")
    before=$(awk -v t="$old" -v b="$theirs" -v alike="$alike" \
      'BEGIN { printf "; baseline build %.3f s, gdalwarp / baseline = %.1f, its map %s", t, b / t, alike }')
  fi
  awk -v a="$ours" -v b="$theirs" -v cores="$cores" -v times="$split" -v n="$(nproc)" -v before="$before" "$goalAwk"'BEGIN {
    label = cores == "all" ? n " cores" : "2 cores"
    printf "16-bit 6000 x 6000 TIFF to 4001 x 4001 16-bit GeoTIFF, %s: moon-develop %.3f s (%s), gdalwarp %.3f s: gdalwarp / moon-develop = %.1f%s%s\n",
      label, a, times, b, b / a, cores == "all" ? ((b / a >= 5) ? " (goal >= 5): met" : " (goal >= 5): NOT MET") : "", before
    if (cores == "all")
      goal("16-bit GeoTIFF on " label ": gdalwarp / moon-develop time", b / a, ">=", 5, "-") }'
done

/usr/bin/time -v "$build/cli/moon-develop" "$work/photo16.tif" "$work/map16.tif" "${job[@]}" \
  > /dev/null 2> "$work/time.txt"
peakKiB=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
imagesKiB=$(((6000 * 6000 + 4001 * 4001) * 2 / 1024))
gdalMiB=$(gdalResidentMiB)
budgetKiB=$((imagesKiB + (gdalMiB + 20) * 1024))
awk -v peak="$peakKiB" -v budget="$budgetKiB" -v images="$imagesKiB" -v gdal="$gdalMiB" "$goalAwk"'BEGIN {
  printf "16-bit job peak RSS: %.1f MiB; budget %.1f MiB (%.1f MiB of photo and map in 16 bits + GDAL %d MiB + 20 MiB): %s\n",
    peak / 1024, budget / 1024, images / 1024, gdal, peak <= budget ? "within budget" : "OVER BUDGET"
  goal("16-bit 4001 x 4001 GeoTIFF job peak RSS, MiB", peak / 1024, "<=", budget / 1024, "-") }'
