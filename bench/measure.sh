# measure NAME COMMAND...: runs COMMAND, its output kept in $work/NAME.out, and
# prints NAME with its wall time and peak resident memory; a failure ends the
# script with the command's messages. Sourced by the benchmark scripts, which
# set $work and, to widen NAME's column, $measure_width.
measure() {
  local name=$1
  shift
  /usr/bin/time -v "$@" > "$work/$name.out" 2> "$work/$name.time" || { cat "$work/$name.time" >&2; exit 1; }
  awk -F': ' -v name="$name" -v width="${measure_width:-8}" '
    /Elapsed \(wall clock\)/ { n = split($2, t, ":"); wall = t[n] + 60 * t[n - 1] + (n > 2 ? 3600 * t[n - 2] : 0) }
    /Maximum resident set size/ { peak = $2 }
    END { printf "%-*s %7.2f s, peak RSS %6.0f MiB\n", width, name, wall, peak / 1024 }' "$work/$name.time"
}
