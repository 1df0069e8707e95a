#include "circle_ransac.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace moon {
namespace {

std::optional<Circle> circleThrough(const EdgePixel& a, const EdgePixel& b, const EdgePixel& c)
{
    const double bx = b.column - a.column, by = b.row - a.row;
    const double cx = c.column - a.column, cy = c.row - a.row;
    const double d = 2 * (bx * cy - by * cx);
    if (std::fabs(d) < 1e-9)
        return std::nullopt;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    return Circle{a.column + ux, a.row + uy, std::hypot(ux, uy)};
}

// Edge pixels on the circle (within 1.5 pixels) whose gradient points at its centre.
int support(const std::vector<EdgePixel>& edges, const Circle& circle)
{
    int count = 0;
    for (const EdgePixel& e : edges) {
        const double dx = circle.x - e.column, dy = circle.y - e.row;
        const double d = std::hypot(dx, dy);
        if (std::fabs(d - circle.r) < 1.5 && (dx * e.gx + dy * e.gy) > 0.9 * d)
            ++count;
    }
    return count;
}

// Draws enough that three pixels all on the circle come up at least once
// with 99.9 % confidence, when a share `inliers` of the pixels lie on it:
// log(0.001) / log(1 - inliers^3), from 50 to 600.
int trialsFor(double inliers)
{
    // Every pixel on the circle (a share of 1) makes the logarithm -inf, the count 0, so 50.
    return int(std::clamp(std::ceil(std::log(0.001) / std::log1p(-inliers * inliers * inliers)), 50.0, 600.0));
}

}  // namespace

std::optional<Circle> ransacCircle(std::vector<EdgePixel> edges, int width, int height)
{
    if (edges.size() < 3)
        return std::nullopt;
    std::mt19937 random(20261220);
    std::shuffle(edges.begin(), edges.end(), random);
    if (edges.size() > 4000)
        edges.resize(4000);
    std::uniform_int_distribution<std::size_t> pick(0, edges.size() - 1);
    const double largest = 20.0 * std::max(width, height);
    std::optional<Circle> best;
    int bestSupport = 0;
    // As the best circle's support grows, fewer draws are needed to find it.
    int trials = 600;
    for (int trial = 0; trial < trials; ++trial) {
        const auto circle = circleThrough(edges[pick(random)], edges[pick(random)], edges[pick(random)]);
        if (!circle || circle->r < 10 || circle->r > largest)
            continue;
        const int s = support(edges, *circle);
        if (s > bestSupport) {
            bestSupport = s;
            best = circle;
            trials = trialsFor(double(s) / double(edges.size()));
        }
    }
    // A circle needs the support of an arc of some length, not of a few pixels.
    if (!best || bestSupport < 30)
        return std::nullopt;
    return best;
}

}  // namespace moon
