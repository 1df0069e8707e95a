#!/usr/bin/env bash
# Runs the benchmarks of an existing build (it builds nothing) and prints the
# figures: unfold's time per map pixel against the baseline's, and the peak
# memory of moon-develop against its budget.
# Usage: bench/run.sh BUILD_DIR [benchmark options]
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR [benchmark options]}
shift
here=$(cd "$(dirname "$0")" && pwd)
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT

"$build/bench/moon-bench-unfold" --benchmark_out="$csv" --benchmark_out_format=csv "$@"

# The csv holds one row per benchmark, "unfold/<scene>" or "baseline/<scene>",
# with time_per_px in seconds as its last field.
echo
awk -F, '
  /^"(unfold|baseline)\// {
    gsub(/"/, "", $1); split($1, part, "/")
    perPixel[part[1], part[2]] = $NF * 1e9
    if (!(part[2] in seen)) { seen[part[2]] = 1; order[++scenes] = part[2] }
  }
  END {
    for (i = 1; i <= scenes; i++) {
      s = order[i]; ratio = perPixel["unfold", s] / perPixel["baseline", s]
      printf "%-16s unfold %6.2f ns/px, baseline %6.2f ns/px, ratio %.2f (goal <= 1.25): %s\n",
        s, perPixel["unfold", s], perPixel["baseline", s], ratio, ratio <= 1.25 ? "met" : "NOT MET"
    }
  }' "$csv"
"$here/peak-memory.sh" "$build"
