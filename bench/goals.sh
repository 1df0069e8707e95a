# Sourced by the benchmark scripts: goalAwk defines, for their awk programs,
# goal(what, figure, relation, target, floor), which appends the goal to the
# file MOON_BENCH_GOALS names for the summary run.sh prints at its end, as
# goal_record.h does for the C++ benchmarks; floor "-" for none.
goalAwk='function goal(what, figure, relation, target, floor) {
  if (ENVIRON["MOON_BENCH_GOALS"] != "")
    printf "%s\t%.4g\t%s\t%.4g\t%s\n", what, figure, relation, target, floor >> ENVIRON["MOON_BENCH_GOALS"]
}'
