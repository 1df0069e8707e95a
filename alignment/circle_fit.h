// A circle fitted to edge points, robust against points that lie on other
// edges (the terminator, craters, the frame).
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace moon {

struct EdgePoint {
    double x = 0.0;
    double y = 0.0;
};

// A circle on the photo's surface: centre column and row, radius, in pixels.
struct Circle {
    double x, y, r;
};

struct CircleFit {
    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 0.0;
    double rms = 0.0;           // radial residual of the points kept
    std::vector<bool> kept;     // per point: within the fit's tolerance
    int keptCount = 0;
};

// Starts from the algebraic (Kasa) circle, then minimises the geometric
// distances with Tukey's biweight, its scale from the residuals' median
// absolute deviation, so that far points stop counting. Empty for fewer than
// three points or points on one line.
std::optional<CircleFit> fitCircle(std::span<const EdgePoint> points);

}  // namespace moon
