# Sourced by the benchmarks of a 4001 x 4001 map from a 6000 x 6000 photograph,
# with build and root set: makes the folder $work (removed on exit) and renders
# into $work/photo.bmp a disc of radius 2800 about (3000, 3000), north up, seen
# from lon0, lat0; click NAME gives Grimaldi's or Langrenus's place on it as
# COLUMN,ROW, and job holds moon-develop's options for the map from those two.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lon0=6.3 lat0=-6.8
printf 'name,lon,lat\nGrimaldi,-68.6,-5.2\nLangrenus,61.1,-8.9\n' > "$work/refs.csv"
"$build/tools/moon-render-photo" --albedo "$root/data/moon-albedo-2048x1024.jpg" --size 6000,6000 \
  --radius 2800 --centre 3000,3000 --view-centre "$lon0,$lat0" --rotation 0 \
  --features "$work/refs.csv" --csv "$work/photo.bmp" > "$work/placements.csv"
click() { awk -F, -v name="$1" '$1 == name { printf "%s,%s", $6, $7 }' "$work/placements.csv"; }
job=(--click1 "$(click Grimaldi)" --click2 "$(click Langrenus)" --ref1 -68.6,-5.2 --ref2 61.1,-8.9
  --view-centre "$lon0,$lat0" --map-size 4000,4000 --map-centre "$lon0,$lat0")

# best COMMAND...: the shortest of 3 runs of COMMAND in seconds, from process
# start to exit, its output thrown away; nothing, and a failure, when a run fails.
best() {
  local best=
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null || return
    end=$(date +%s.%N)
    best=$(awk -v b="$best" -v t="$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" \
      'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}

# field NAME: the first value of NAME in $report, moon-develop's --json output.
field() { grep -o "\"$1\":[^,}]*" <<<"$report" | head -1 | cut -d: -f2; }

# With $report the job's registration, the job as gdalwarp takes it: ortho and
# ullr place the photo (gdal_translate -a_srs "$ortho" -a_ullr $ullr) in the
# orthographic projection of the registration, north up (its rotation taken as
# 0), metres on a Moon of radius 1737400 m; sinu and te are the map's sinusoidal
# projection and extent (gdalwarp -t_srs "$sinu" -te $te). Photo y runs up
# from the bottom row (5999), pixel edges half a pixel from the centres.
placeForGdal() {
  local radius=1737400 ulx uly lrx lry m latc half
  read -r ulx uly lrx lry m latc <<<"$(awk -v s="$(field scale)" -v cx="$(field centreX)" -v cy="$(field centreY)" \
    -v r=$radius -v lat="$lat0" 'BEGIN {
    m = r / s
    printf "%.6f %.6f %.6f %.6f %.9f %.6f", (-0.5 - cx) * m, (5999.5 - cy) * m, (5999.5 - cx) * m, (-0.5 - cy) * m, m, r * lat * atan2(1, 1) / 45 }')"
  ullr="$ulx $uly $lrx $lry"
  half=$(awk -v m="$m" 'BEGIN { printf "%.6f", 2000.5 * m }')
  te=$(awk -v h="$half" -v c="$latc" 'BEGIN { printf "%.6f %.6f %.6f %.6f", -h, c - h, h, c + h }')
  ortho="+proj=ortho +lat_0=$lat0 +lon_0=$lon0 +R=$radius +units=m +no_defs"
  sinu="+proj=sinu +lon_0=$lon0 +R=$radius +units=m +no_defs"
}

# gdalResidentMiB: GDAL's resident size in MiB, the peak of moon-develop writing
# a 1 x 1 GeoTIFF map less that of a 1 x 1 BMP map of the same small photo.
gdalResidentMiB() {
  "$build/tools/moon-render-photo" --albedo "$root/data/moon-albedo-2048x1024.jpg" --size 64,64 --radius 30 \
    --centre 32,32 --view-centre "$lon0,$lat0" --rotation 0 "$work/tiny.bmp" > /dev/null
  local tiny=(--click1 20,20 --click2 40,40 --ref1 -30,0 --ref2 30,10 --view-centre "$lon0,$lat0" --map-size 0,0)
  local ext peaks=()
  for ext in tif bmp; do
    /usr/bin/time -f %M "$build/cli/moon-develop" "$work/tiny.bmp" "$work/tiny-map.$ext" "${tiny[@]}" \
      > /dev/null 2> "$work/tiny-$ext.time"
    peaks+=("$(tail -1 "$work/tiny-$ext.time")")
  done
  awk -v t="${peaks[0]}" -v b="${peaks[1]}" 'BEGIN { printf "%.0f", (t - b) / 1024 }'
}
