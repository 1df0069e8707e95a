#!/usr/bin/env bash
# moon-develop --auto on a 4000 x 4000 16-bit photograph, as a camera on the
# Earth takes it (in perspective from 360 000 km, relief, 60 degrees from full,
# seeing 1.5 px, noise), no clicks, from the process's start to the map
# written: on 2 cores (taskset -c 0,1, --threads 2) and on every core, the
# shortest of 5 runs each. With BASELINE_BUILD_DIR, another build's
# moon-develop runs the same jobs in the same run, its times beside ours, and
# the two registrations are compared; ours must be the same to the last digit
# on 2 threads as on every core. The machine's load is printed before and
# after: on a busy machine the figures are noisy.
# Goal: <= 2 s on 2 cores.
# Usage: bench/auto-speed.sh BUILD_DIR [BASELINE_BUILD_DIR]
set -euo pipefail
build=$(cd "${1:?usage: auto-speed.sh BUILD_DIR [BASELINE_BUILD_DIR]}" && pwd)
baseline=${2:+$(cd "$2" && pwd)}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/goals.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/tools/moon-render-photo" --albedo "$root/data/moon-albedo-2048x1024.jpg" --size 4000,4000 \
  --radius 1800 --centre 2000.4,1999.7 --view-centre 6.3,-6.8 --rotation 33 --sun 66,-2 --relief \
  --seeing 1.5 --noise 514 --depth 16 --distance 360000km "$work/photo.png" > /dev/null
cores=$(nproc)
job=("$work/photo.png" "$work/map.png" --auto --view-centre 6.3,-6.8 --force --json)

# shortest BUILD NAME CPUS THREADS: the shortest wall time of 5 runs of BUILD's
# moon-develop on the job, on CPUS (taskset) and THREADS threads, in seconds;
# the last run's registration is kept in $work/NAME.json.
shortest() {
  local program=$1/cli/moon-develop name=$2 cpus=$3 threads=$4 best= start end
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    taskset -c "$cpus" "$program" "${job[@]}" --threads "$threads" > "$work/$name.out"
    end=$(date +%s.%N)
    best=$(awk -v b="$best" -v s="$start" -v e="$end" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
  done
  python3 -c 'import json, sys; print(json.dumps(json.load(sys.stdin)["registration"], sort_keys=True))' \
    < "$work/$name.out" > "$work/$name.json"
  echo "$best"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %10s %10s\n' "--auto, 4000 x 4000, 16 bit" "2 cores" "$cores cores"
ours2=$(shortest "$build" ours-2 0,1 2)
oursAll=$(shortest "$build" ours-all "0-$((cores - 1))" "$cores")
printf '%-34s %8.2f s %8.2f s\n' "this build" "$ours2" "$oursAll"
if [ -n "$baseline" ]; then
  base2=$(shortest "$baseline" base-2 0,1 2)
  baseAll=$(shortest "$baseline" base-all "0-$((cores - 1))" "$cores")
  printf '%-34s %8.2f s %8.2f s\n' "baseline ($baseline)" "$base2" "$baseAll"
  awk -v a="$base2" -v b="$ours2" -v c="$baseAll" -v d="$oursAll" \
    'BEGIN { printf "%-34s %8.2f x %8.2f x\n", "baseline / this build", a / b, c / d }'
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
cmp -s "$work/ours-2.json" "$work/ours-all.json" && same=yes || same=NO
echo "registration on 2 threads the same as on $cores: $same"
if [ -n "$baseline" ]; then
  # The disc, rotation and the error estimate of each.
  for name in ours-2 base-2; do
    python3 -c 'import json, sys; r = json.load(sys.stdin)
print("%-8s centre %.3f, %.3f  scale %.3f  rotation %.4f deg  error estimate %.3f px" % (sys.argv[1],
      r["centreX"], r["centreY"], r["scale"], r["rotationDeg"], r["auto"]["errorEstimate"]))' "$name" < "$work/$name.json"
  done
fi
awk -v s="$ours2" "$goalAwk"'BEGIN {
  printf "4000 x 4000 --auto on 2 cores: %.2f s (goal <= 2 s: %s)\n", s, s <= 2 ? "met" : "NOT MET"
  goal("4000 x 4000: moon-develop --auto on 2 cores, s", s, "<=", 2, "-")
}'
[ "$same" = yes ]
