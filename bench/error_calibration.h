// The match's own error estimate beside the error it truly made, on rendered
// photographs of known geometry: whether a user can take the estimate at its
// word. Registrations are grouped by their estimate; each group shows the
// true errors' quadratic mean and worst, and how many exceed the estimate.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace moon {

class ErrorCalibration {
public:
    void add(double estimate, double error) { pairs_.push_back({estimate, error}); }

    void print(const char* label) const
    {
        std::printf("%s: the match's error estimate against its true error (px RMS over the disc)\n", label);
        std::printf("  estimate        count  true RMS  true worst  true > estimate\n");
        constexpr std::array<double, 6> edges{0, 0.05, 0.1, 0.15, 0.2, 0.25};
        for (std::size_t b = 0; b + 1 <= edges.size(); ++b) {
            const double low = edges[b], high = b + 1 < edges.size() ? edges[b + 1] : INFINITY;
            int count = 0, over = 0;
            double squares = 0, worst = 0;
            for (const auto& [estimate, error] : pairs_)
                if (estimate >= low && estimate < high) {
                    ++count;
                    over += error > estimate;
                    squares += error * error;
                    worst = std::max(worst, error);
                }
            if (count == 0)
                continue;
            std::printf("  %4.2f - %-8.2f %6d  %8.3f  %10.3f  %6d\n", low, high, count, std::sqrt(squares / count),
                        worst, over);
        }
        int over = 0, within = 0;
        for (const auto& [estimate, error] : pairs_) {
            over += error > estimate;
            within += error <= 2 * estimate;
        }
        std::printf("  all %zu: true error above the estimate %d times, within twice it %d times\n\n", pairs_.size(),
                    over, within);
    }

private:
    std::vector<std::pair<double, double>> pairs_;
};

}  // namespace moon
