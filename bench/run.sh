#!/usr/bin/env bash
# Runs the benchmarks of an existing build (it builds nothing) and prints the
# figures: unfold's time per map pixel against the baseline's, develop and load
# through the window, the peak memory of moon-develop against its budget, the
# accuracy of the view centre against NASA SVS's libration table, the
# misregistration and time of each way of registering a photograph, with
# clicks and without, close-ups without a limb, and a mosaic of ten photographs beside the same
# photographs as ten maps, and --auto on a 4000 x 4000 photograph on 2 cores
# and on every core; at the end every goal with its figure, its floor
# where one is known (the best any fit of the same data can reach) and its
# verdict.
# Usage: bench/run.sh BUILD_DIR [benchmark options]
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR [benchmark options]}
shift
here=$(cd "$(dirname "$0")" && pwd)
. "$here/goals.sh"
csv=$(mktemp)
MOON_BENCH_GOALS=$(mktemp)
export MOON_BENCH_GOALS
trap 'rm -f "$csv" "$MOON_BENCH_GOALS"' EXIT

"$build/bench/moon-bench-unfold" --benchmark_out="$csv" --benchmark_out_format=csv "$@"

# The csv holds one row per benchmark, "unfold/<scene>", "unfold_perspective/<scene>"
# or "baseline/<scene>", with time_per_px in seconds as its last field.
echo
awk -F, "$goalAwk"'
  /^"(unfold|unfold_perspective|baseline)\// {
    gsub(/"/, "", $1); split($1, part, "/")
    perPixel[part[1], part[2]] = $NF * 1e9
    if (!(part[2] in seen)) { seen[part[2]] = 1; order[++scenes] = part[2] }
  }
  END {
    for (i = 1; i <= scenes; i++) {
      s = order[i]; ratio = perPixel["unfold", s] / perPixel["baseline", s]
      printf "%-16s unfold %6.2f ns/px, baseline %6.2f ns/px, ratio %.2f (goal <= 1.25): %s\n",
        s, perPixel["unfold", s], perPixel["baseline", s], ratio, ratio <= 1.25 ? "met" : "NOT MET"
      goal(s ": unfold / baseline time", ratio, "<=", 1.25, "-")
      camera = perPixel["unfold_perspective", s] / perPixel["unfold", s]
      printf "%-16s perspective camera %6.2f ns/px, parallel %6.2f ns/px, ratio %.2f (goal <= 1.10): %s\n",
        s, perPixel["unfold_perspective", s], perPixel["unfold", s], camera, camera <= 1.10 ? "met" : "NOT MET"
      goal(s ": perspective / parallel camera time", camera, "<=", 1.10, "-")
    }
  }' "$csv"

# Develop through the real window against unfold alone, on the offscreen
# platform and on an X server of its own.
window() {
  "$build/bench/moon-bench-window" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, -v platform="$1" "$goalAwk"'
    /_median"/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); ms[$1] = $3 }
    END {
      ratio = ms["windowDevelop"] / ms["unfoldAlone"]
      printf "%-9s develop through the window %6.1f ms, unfold alone %6.1f ms, ratio %.2f (goal <= 1.5): %s\n",
        platform, ms["windowDevelop"], ms["unfoldAlone"], ratio, ratio <= 1.5 ? "met" : "NOT MET"
      printf "%-9s Qt alone, repainting 901 single rows of a plain widget: %.1f ms\n",
        platform, ms["bareRowRepaints"]
      printf "%-9s load of an 8000 x 6000 photograph through the window %6.0f ms (goal < 2000)\n",
        platform, ms["windowLoadLargePhoto/iterations:3"]
      goal(platform ": develop through the window / unfold alone", ratio, "<=", 1.5, "-")
      goal(platform ": load of an 8000 x 6000 photograph, ms", ms["windowLoadLargePhoto/iterations:3"], "<=", 2000, "-")
      printf "%-9s one wheel notch over it, repainted %.2f ms; Qt alone, repainting as many pixels of a plain widget: %.2f ms\n",
        platform, ms["windowPanLargePhoto"], ms["bareShownAreaRepaint"]
    }'
}
QT_QPA_PLATFORM=offscreen window offscreen
goalAwk=$goalAwk QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c "$(declare -f window); build=$build; window Xvfb"

"$here/peak-memory.sh" "$build"

echo
"$build/bench/moon-bench-view-centre"
# Registration by two clicks, five points, the disc's edge and the match
# against the albedo map on rendered photographs, five hand scatters each.
echo
"$build/bench/moon-bench-registration" "$here/../data/moon-albedo-2048x1024.jpg" 5
# Registration with no clicks on rendered photographs of every phase.
echo
"$build/bench/moon-bench-auto-registration" "$here/../data/moon-albedo-2048x1024.jpg"
# Close-ups without a limb, from a rough centre and scale, and from a far hint.
echo
"$build/bench/moon-bench-close-up" "$here/../data/moon-albedo-2048x1024.jpg"
echo
"$here/mosaic.sh" "$build"
echo
"$here/maps-compare.sh" "$build"
echo
"$here/session-compare.sh" "$build"
# No clicks on a 4000 x 4000 photograph, on 2 cores and on every core.
echo
"$here/auto-speed.sh" "$build"
# Crater lookups by name and position, each against a plain scan (goal: under 1 ms).
echo
"$build/bench/moon-bench-crater-lookup" --benchmark_format=csv 2>/dev/null | awk -F, "$goalAwk"'
  /^"(lookup|baseline)\// {
    gsub(/"/, "", $1); us = $3  # the benchmarks report microseconds
    printf "%-22s %9.2f us per lookup%s\n", $1, us, $1 ~ /^lookup/ ? (us < 1000 ? " (goal < 1 ms: met)" : " (goal < 1 ms: NOT MET)") : ""
    if ($1 ~ /^lookup/)
      goal($1 ": us per lookup", us, "<=", 1000, "-")
  }'

# Heights from shadows on a rendered photograph with relief, against its heights.
echo
QT_QPA_PLATFORM=offscreen "$build/bench/moon-bench-shadow-height" "$here/../data/moon-albedo-2048x1024.jpg" 2>/dev/null

# Every goal: met, short by how much, or below the floor, where no fit of the
# same data could meet it.
echo
echo "Goals: the figure, the goal, the floor (the best any fit of the same data reaches; - where none is"
echo "known) and the verdict"
awk -F'\t' '
  {
    met = $3 == "<=" ? $2 <= $4 : $2 >= $4
    if (met) {
      verdict = "met"; ++metCount
    } else if ($5 != "-" && $3 == "<=" && $5 > $4) {
      verdict = "NOT MET: the goal lies below the floor"; ++belowFloor
    } else {
      verdict = sprintf("NOT MET: short by %.2g", $3 == "<=" ? $2 - $4 : $4 - $2); ++short
    }
    printf "%-56s %9s  %s %-7s  floor %-7s  %s\n", $1, $2, $3, $4, $5, verdict
  }
  END {
    printf "%d goals: %d met, %d short of a goal that can be met, %d below their floor\n",
      NR, metCount, short, belowFloor
  }' "$MOON_BENCH_GOALS"
