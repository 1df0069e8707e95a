#include "limb_statistics.h"

#include "linear_solve.h"
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace moon {

double coverageOf(const std::vector<EdgePoint>& points, const CircleFit& fit)
{
    constexpr int bins = 360;
    std::array<bool, bins> covered{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!fit.kept[i])
            continue;
        const double angle = std::atan2(points[i].y - fit.centreY, points[i].x - fit.centreX);
        covered[std::clamp(static_cast<int>((angle + std::numbers::pi) / (2 * std::numbers::pi) * bins), 0, bins - 1)] =
            true;
    }
    return std::count(covered.begin(), covered.end(), true) / double(bins);
}

template <std::size_t N>
std::optional<Matrix<N>> covarianceOf(const EdgeResiduals<N>& edge)
{
    constexpr std::size_t run = 16;
    constexpr double bias = 0.1;
    double sx = 0, sy = 0;
    for (const auto& [dx, dy] : edge.offsets) {
        sx += dx;
        sy += dy;
    }
    const double middle = std::atan2(sy, sx);
    std::vector<double> angles;
    for (const auto& [dx, dy] : edge.offsets)
        angles.push_back(std::remainder(std::atan2(dy, dx) - middle, 2 * std::numbers::pi));
    double halfArc = 1e-9;
    for (double a : angles)
        halfArc = std::max(halfArc, std::fabs(a));
    NormalEquations<N> normal;
    std::array<std::array<double, 3>, N> biasing{};  // sum of slope^T (1, t, t^2), t the angle along the arc in -1..1
    for (std::size_t i = 0; i < edge.slopes.size(); ++i) {
        normal.add(edge.slopes[i], 0.0);
        const double t = angles[i] / halfArc;
        const std::array<double, 3> shape{1.0, t, t * t};
        for (std::size_t m = 0; m < N; ++m)
            for (std::size_t n = 0; n < 3; ++n)
                biasing[m][n] += edge.slopes[i][m] * shape[n];
    }
    double runSquares = 0;
    const std::size_t runs = edge.residuals.size() / run;
    for (std::size_t k = 0; k < runs; ++k) {
        double mean = 0;
        for (std::size_t i = k * run; i < (k + 1) * run; ++i)
            mean += edge.residuals[i] / run;
        runSquares += mean * mean;
    }
    // Never below a hundredth of a pixel: no edge is found closer than that.
    const double variance = std::pow(std::max(edge.rms, 0.01), 2);
    const double inflation = runs > 1 ? std::max(1.0, run * runSquares / runs / variance) : 1.0;
    const std::optional<Matrix<N>> spread = inverse(normal.matrix);
    if (!spread)
        return std::nullopt;
    // The fit's error from a bias e along the arc is spread J^T e; with e
    // the shapes above, each of weight `bias`, its covariance is
    // bias^2 (spread B)(spread B)^T.
    std::array<std::array<double, 3>, N> moved{};
    for (std::size_t m = 0; m < N; ++m)
        for (std::size_t n = 0; n < 3; ++n)
            for (std::size_t k = 0; k < N; ++k)
                moved[m][n] += (*spread)[m][k] * biasing[k][n];
    Matrix<N> covariance{};
    for (std::size_t m = 0; m < N; ++m)
        for (std::size_t n = 0; n < N; ++n) {
            covariance[m][n] = variance * inflation * (*spread)[m][n];
            for (std::size_t k = 0; k < 3; ++k)
                covariance[m][n] += bias * bias * moved[m][k] * moved[n][k];
        }
    return covariance;
}

// The fits to the limb: the circle's three parameters, and the squeezed
// circle's five.
template std::optional<Matrix<3>> covarianceOf(const EdgeResiduals<3>&);
template std::optional<Matrix<5>> covarianceOf(const EdgeResiduals<5>&);

Matrix3 informationOf(const std::vector<EdgePoint>& points, const CircleFit& fit)
{
    EdgeResiduals<3> edge;
    edge.rms = fit.rms;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!fit.kept[i])
            continue;
        const double dx = points[i].x - fit.centreX, dy = points[i].y - fit.centreY;
        const double d = std::hypot(dx, dy);
        // Along the centre's row the distance falls by dy / d; along photo y, rises.
        edge.slopes.push_back({-dx / d, rowGradient(-dy / d), -1.0});
        edge.residuals.push_back(d - fit.radius);
        edge.offsets.push_back({dx, dy});
    }
    const std::optional<Matrix3> covariance = covarianceOf(edge);
    return covariance ? inverse(*covariance).value_or(Matrix3{}) : Matrix3{};
}

}  // namespace moon
