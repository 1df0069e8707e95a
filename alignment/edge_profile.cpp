#include "edge_profile.h"

#include "linear_solve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace moon {

std::optional<BlurredStep> blurredStepEdge(std::span<const double> level, std::span<const bool> clipped,
                                           double inner, double step, double start)
{
    constexpr double reach = 6.0;
    const int first = std::max(0, static_cast<int>((start - reach - inner) / step));
    const int last = std::min(static_cast<int>(level.size()) - 1, static_cast<int>((start + reach - inner) / step));
    double outside = level[last], inside = level[first];
    // The blur starts where the steepest fall puts it, the height of the
    // step over the root of two pi times its slope: from a fixed guess a
    // step sharper than it is would be overshot to a negative blur.
    double steepestFall = 0;
    for (int i = first + 1; i < last; ++i)
        steepestFall = std::max(steepestFall, (level[i - 1] - level[i + 1]) / (2 * step));
    const double startBlur =
        steepestFall > 0 ? std::clamp((inside - outside) / (std::sqrt(2 * std::numbers::pi) * steepestFall), 0.3, 3.0)
                         : 1.5;
    std::array<double, 5> p{outside, inside - outside, 0.0, start, startBlur};  // sky, disc, slope, edge, blur
    bool anyClipped = false;
    for (int i = first; i <= last; ++i)
        anyClipped = anyClipped || clipped[i];
    for (int iteration = 0; iteration < 10; ++iteration) {
        NormalEquations<5> equations;
        for (int i = first; i <= last; ++i) {
            const double r = inner + i * step;
            const double d = p[3] - r;
            const double u = d / p[4];
            const double cdf = 0.5 * std::erfc(-u / std::numbers::sqrt2);
            const double pdf = std::exp(-0.5 * u * u) / std::sqrt(2 * std::numbers::pi);
            const double height = p[1] + p[2] * d;
            const double residual = level[i] - (p[0] + height * cdf);
            if (clipped[i] && residual <= 0)
                continue;
            equations.add({1.0, cdf, d * cdf, p[2] * cdf + height * pdf / p[4], -height * pdf * u / p[4]}, residual);
        }
        if (anyClipped)
            equations.add({0, 0, 1, 0, 0}, -p[2], 1e6);
        const auto delta = equations.solve();
        if (!delta)
            return std::nullopt;
        for (int m = 0; m < 5; ++m)
            p[m] += (*delta)[m];
        // No step more than halves the blur: a linearised step may reach past zero.
        p[4] = std::max(p[4], 0.5 * (p[4] - (*delta)[4]));
        if (!(p[4] > 0.2 && p[4] < reach && std::fabs(p[3] - start) < reach / 2))
            return std::nullopt;
        if (std::fabs((*delta)[3]) < 1e-4)
            break;
    }
    return BlurredStep{p[3], p[4]};
}

}  // namespace moon
