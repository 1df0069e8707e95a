#!/usr/bin/env bash
# A night's session side by side with gdalwarp in one run: N 6000 x 6000 16-bit
# grey TIFF photographs (N = 6 and 30 unless SESSIONS says otherwise) to
# 4001 x 4001 16-bit GeoTIFF maps, moon-develop --batch against gdalwarp run
# once a photograph (exact transforms, nearest resampling, the photo placed in
# the orthographic projection of the fitted registration), from the first
# process's start to the last map written, on every core and on 2
# (taskset -c 0,1), with moon-develop's peak resident memory against its bound
# of two photographs and two maps in flight (the next photo read and the last
# map written while one is unfolded: 2 x 72 MB + 2 x 32 MB) + GDAL + 20 MB,
# and cmp of every session map against the same photograph developed alone.
# With BASELINE_BUILD_DIR, another build's moon-develop runs each session too,
# in the same run, its time and peak beside ours, and its maps are compared
# with ours byte for byte.
# Goals: gdalwarp / moon-develop >= 10 on every core, >= 6 on 2.
# Usage: bench/session-compare.sh BUILD_DIR [BASELINE_BUILD_DIR]
set -euo pipefail
build=$(cd "${1:?usage: session-compare.sh BUILD_DIR [BASELINE_BUILD_DIR]}" && pwd)
baseline=${2:+$(cd "$2" && pwd)}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/large-photo.sh"
. "$root/bench/goals.sh"
. "$root/bench/measure.sh"
measure_width=28
gdal_translate -q -ot UInt16 -scale 0 255 0 65535 -colorinterp gray -co PHOTOMETRIC=MINISBLACK \
  "$work/photo.bmp" "$work/photo16.tif"
rm "$work/photo.bmp"
options=("${job[@]:4}")  # the job less its clicks, which each line gives
clicks="$(click Grimaldi),$(click Langrenus)"

report=$("$build/cli/moon-develop" "$work/photo16.tif" "$work/alone.tif" "${job[@]}" --json)
placeForGdal
gdal_translate -q -a_srs "$ortho" -a_ullr $ullr "$work/photo16.tif" "$work/photo16-ortho.tif"
# gdalwarp's session: one run a photograph, one after another.
warpSession() {
  local count=$1 threads=$2
  for ((k = 0; k < count; ++k)); do
    gdalwarp -q -overwrite -of GTiff -r near -et 0 -multi -wo NUM_THREADS="$threads" -wm 2048 \
      -t_srs "$sinu" -ts 4001 4001 -te $te "$work/p$k-ortho.tif" "$work/gdalwarp$k.tif"
  done
}
seconds() { awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); print t[n] + 60 * t[n - 1] }' "$work/$1.time"; }
peak() { awk -F': ' '/Maximum resident set size/ { print $2 / 1024 }' "$work/$1.time"; }

gdal=$(gdalResidentMiB)
budget=$(awk -v g="$gdal" -v p="$(stat -c %s "$work/photo16.tif")" -v m="$(stat -c %s "$work/alone.tif")" \
  'BEGIN { printf "%.0f", (2 * p + 2 * m) / 1048576 + g + 20 }')
echo "GDAL's resident size ${gdal} MiB; the session's bound: 2 photos + 2 maps + GDAL + 20 MB = ${budget} MiB"

for count in ${SESSIONS:-6 30}; do
  : > "$work/session.csv"
  for ((k = 0; k < count; ++k)); do
    ln -f "$work/photo16.tif" "$work/p$k.tif"
    ln -f "$work/photo16-ortho.tif" "$work/p$k-ortho.tif"
    echo "p$k.tif,m$k.tif,$clicks" >> "$work/session.csv"
  done
  for cores in all 2; do
    pin=()
    threads=ALL_CPUS
    label="$(nproc) cores"
    if [ "$cores" = 2 ]; then
      pin=(taskset -c 0,1)
      threads=2
      label="2 cores"
    fi
    (cd "$work" && measure "moon-develop $count" "${pin[@]}" "$build/cli/moon-develop" --batch session.csv \
      "${options[@]}") > /dev/null
    before=
    if [ -n "$baseline" ]; then
      mkdir -p "$work/ours"
      for ((k = 0; k < count; ++k)); do mv "$work/m$k.tif" "$work/ours/"; done
      (cd "$work" && measure "baseline $count" "${pin[@]}" "$baseline/cli/moon-develop" --batch session.csv \
        "${options[@]}") > /dev/null
      alike=0
      for ((k = 0; k < count; ++k)); do
        cmp -s "$work/m$k.tif" "$work/ours/m$k.tif" && alike=$((alike + 1))
        mv -f "$work/ours/m$k.tif" "$work/m$k.tif"
      done
      before=$(awk -v s="$(seconds "baseline $count")" -v p="$(peak "baseline $count")" -v a="$alike" -v n="$count" \
        'BEGIN { printf "; baseline build %.2f s (%.3f s a photo, peak %.0f MiB), its maps identical to ours: %d of %d", s, s / n, p, a, n }')
    fi
    measure "gdalwarp $count" "${pin[@]}" bash -c \
      "$(declare -f warpSession); te='$te' work='$work' sinu='$sinu' warpSession $count $threads" > /dev/null
    same=0
    for ((k = 0; k < count; ++k)); do
      cmp -s "$work/m$k.tif" "$work/alone.tif" && same=$((same + 1))
    done
    awk -v a="$(seconds "moon-develop $count")" -v b="$(seconds "gdalwarp $count")" -v n="$count" \
      -v label="$label" -v cores="$cores" -v ours="$(peak "moon-develop $count")" -v theirs="$(peak "gdalwarp $count")" \
      -v budget="$budget" -v same="$same" -v before="$before" "$goalAwk"'BEGIN {
      target = cores == "all" ? 10 : 6
      printf "session of %d, %s: moon-develop %.2f s (%.3f s a photo, peak %.0f MiB, bound %d), gdalwarp %.2f s (peak %.0f MiB): gdalwarp / moon-develop = %.1f (goal >= %d): %s; maps identical to the photo developed alone: %d of %d%s\n",
        n, label, a, a / n, ours, budget, b, theirs, b / a, target, (b / a >= target) ? "met" : "NOT MET", same, n, before
      goal("session of " n " 16-bit GeoTIFF on " label ": gdalwarp / moon-develop time", b / a, ">=", target, "-")
      goal("session of " n " on " label ": peak MiB against its bound", ours, "<=", budget, "-") }'
    rm -f "$work"/m*.tif "$work"/gdalwarp*.tif
  done
done
