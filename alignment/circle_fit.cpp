/*
 * Fits a circle to edge points in two stages: a linear solve gives a starting circle, then up to
 * thirty reweighted steps move its centre and radius. Each round measures all points against the
 * current circle, takes a cut-off from the median absolute residual and solves for a correction
 * from the points inside it. The last cut-off also decides which points count as kept.
 */
#include "circle_fit.h"

#include "linear_solve.h"

#include <algorithm>
#include <cmath>

namespace moon {
namespace {

// x^2 + y^2 + D x + E y + F = 0 by linear least squares, about the points' mean
// to keep the sums well scaled.
std::optional<Circle> kasa(std::span<const EdgePoint> points, double meanX, double meanY)
{
    NormalEquations<3> equations;
    for (const EdgePoint& p : points) {
        const double x = p.x - meanX, y = p.y - meanY;
        equations.add({x, y, 1.0}, -(x * x + y * y));
    }
    const auto s = equations.solve();
    if (!s)
        return std::nullopt;
    // D = -2 cx, E = -2 cy and F = cx^2 + cy^2 - r^2, all relative to the mean, which is added
    // back on return.
    const double cx = -(*s)[0] / 2, cy = -(*s)[1] / 2;
    const double rr = cx * cx + cy * cy - (*s)[2];
    // Written negated so that a NaN is refused too.
    if (!(rr > 0))
        return std::nullopt;
    return Circle{cx + meanX, cy + meanY, std::sqrt(rr)};
}

// Needs at least one value. An even count gives the upper middle one: of four, index 2.
double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

std::optional<CircleFit> fitCircle(std::span<const EdgePoint> points)
{
    if (points.size() < 3)
        return std::nullopt;
    double meanX = 0, meanY = 0;
    for (const EdgePoint& p : points) {
        meanX += p.x / points.size();
        meanY += p.y / points.size();
    }
    std::optional<Circle> circle = kasa(points, meanX, meanY);
    if (!circle)
        return std::nullopt;

    std::vector<double> residuals(points.size());
    const auto measure = [&] {
        for (std::size_t i = 0; i < points.size(); ++i)
            residuals[i] = std::hypot(points[i].x - circle->x, points[i].y - circle->y) - circle->r;
    };
    // Tukey's biweight cut-off, 4.685 robust standard deviations, never
    // below a tenth of a pixel so that exact edges still converge.
    double cutoff = 0.0;
    for (int iteration = 0; iteration < 30; ++iteration) {
        measure();
        std::vector<double> absolute(residuals.size());
        std::transform(residuals.begin(), residuals.end(), absolute.begin(), [](double r) { return std::fabs(r); });
        // A median of 0.02 pixels gives about 0.139; one of 0.01 would give 0.069 and is raised to
        // 0.1.
        cutoff = std::max(4.685 * 1.4826 * median(absolute), 0.1);
        NormalEquations<3> equations;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double u = residuals[i] / cutoff;
            // Left out for this round only: a point can return once the circle has moved.
            if (std::fabs(u) >= 1)
                continue;
            const double w = (1 - u * u) * (1 - u * u);
            const double dx = points[i].x - circle->x, dy = points[i].y - circle->y;
            const double d = std::hypot(dx, dy);
            if (d == 0)
                continue;
            // d(residual)/d(x, y, r) = (-dx / d, -dy / d, -1); the step cancels the residual.
            equations.add({-dx / d, -dy / d, -1.0}, -residuals[i], w);
        }
        const auto step = equations.solve();
        if (!step)
            return std::nullopt;
        circle = Circle{circle->x + (*step)[0], circle->y + (*step)[1], circle->r + (*step)[2]};
        if (std::hypot((*step)[0], (*step)[1]) + std::fabs((*step)[2]) < 1e-6)
            break;
    }
    // The last step moved the circle, so the residuals are stale until measured again; the cut-off
    // stays that of the last round.
    measure();

    CircleFit fit{circle->x, circle->y, circle->r, 0.0, std::vector<bool>(points.size()), 0};
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (std::fabs(residuals[i]) < cutoff) {
            fit.kept[i] = true;
            ++fit.keptCount;
            sum += residuals[i] * residuals[i];
        }
    }
    if (fit.keptCount < 3 || !(circle->r > 0))
        return std::nullopt;
    fit.rms = std::sqrt(sum / fit.keptCount);
    return fit;
}

}  // namespace moon
