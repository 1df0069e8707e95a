// A benchmark's goal for the summary bench/run.sh prints at its end: what was
// measured, the figure, the goal as a relation and a target, and the floor
// (the best any fit of the same data can reach), appended as one
// tab-separated line to the file MOON_BENCH_GOALS names; nothing when the
// variable is unset, as when a benchmark runs alone.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace moon {

inline void recordGoal(const std::string& what, double figure, const char* relation, double goal,
                       std::optional<double> floor = std::nullopt)
{
    const char* file = std::getenv("MOON_BENCH_GOALS");
    if (!file || !*file)
        return;
    if (std::FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%s\t%.4g\t%s\t%.4g\t", what.c_str(), figure, relation, goal);
        if (floor)
            std::fprintf(out, "%.4g\n", *floor);
        else
            std::fprintf(out, "-\n");
        std::fclose(out);
    }
}

}  // namespace moon
