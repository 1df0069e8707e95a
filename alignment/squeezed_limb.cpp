#include "squeezed_limb.h"

#include "linear_solve.h"
#include "raster.h"

#include <cmath>

namespace moon {
namespace {

// The information of the edge's centre, radius across the squeeze and B
// together from the fit's covariance of (column, photo y, R, u, v), the
// radius across, R (1 + m), by its slopes `radiusSlope` in (R, u, v).
std::optional<Matrix<5>> jointInformation(const Matrix<5>& covariance, const std::array<double, 3>& radiusSlope)
{
    Matrix<5> t{};
    for (std::size_t k = 0; k < 5; ++k)
        t[k][k] = 1.0;
    for (std::size_t j = 0; j < 3; ++j)
        t[2][2 + j] = radiusSlope[j];
    Matrix<5> carried{};
    for (std::size_t m = 0; m < 5; ++m)
        for (std::size_t n = 0; n < 5; ++n)
            for (std::size_t k = 0; k < 5; ++k)
                for (std::size_t l = 0; l < 5; ++l)
                    carried[m][n] += t[m][k] * covariance[k][l] * t[n][l];
    return inverse(carried);
}

}  // namespace

std::optional<SqueezedLimb> squeezedLimb(const std::vector<PhotoPosition>& points, PhotoPosition centre,
                                         double radius, const Squeeze& start)
{
    // B on surface rows, which run downward: v turns sign.
    const TracelessSqueeze up = tracelessOf(start);
    std::array<double, 5> p{centre.x, centre.y, radius / acrossScale(up), up.u, -up.v};  // column, row, R, u, v
    EdgeResiduals<5> edge;
    for (int iteration = 0; iteration < 20; ++iteration) {
        const TracelessSqueeze b{p[3], p[4]};
        edge = {};
        NormalEquations<5> equations;
        double squares = 0;
        for (const PhotoPosition& q : points) {
            const auto [wx, wy] = b.undo(q.x - p[0], q.y - p[1]);
            const double w = std::hypot(wx, wy);
            // d|w| = w^T / |w| (I - B)^-1 (dB w - dc): B's slopes [[1, 0], [0, -1]] w and [[0, 1], [1, 0]] w.
            const auto [gx, gy] = b.undo(wx / w, wy / w);  // (I - B)^-1 symmetric
            const std::array<double, 5> slope{-gx, -gy, -1.0, gx * wx - gy * wy, gx * wy + gy * wx};
            const double residual = w - p[2];
            equations.add(slope, -residual);
            squares += residual * residual;
            // In photo y upward: the row's and v's slopes turn sign.
            edge.slopes.push_back({slope[0], rowGradient(slope[1]), slope[2], slope[3], -slope[4]});
            edge.residuals.push_back(residual);
            edge.offsets.push_back({wx, wy});
        }
        edge.rms = std::sqrt(squares / points.size());
        const auto step = equations.solve();
        if (!step)
            return std::nullopt;
        for (std::size_t m = 0; m < 5; ++m)
            p[m] += (*step)[m];
        if (std::fabs((*step)[0]) + std::fabs((*step)[1]) + std::fabs((*step)[2]) < 1e-6
            && std::fabs((*step)[3]) + std::fabs((*step)[4]) < 1e-9)
            break;
    }
    const std::optional<Matrix<5>> covariance = covarianceOf(edge);
    if (!covariance)
        return std::nullopt;
    const TracelessSqueeze b{p[3], -p[4]};  // photo y upward
    const double m = b.size(), across = p[2] * acrossScale(b);
    // The radius across, R (1 + m): its slopes by (R, u, v).
    const std::array<double, 3> radiusSlope{1 + m, m > 0 ? p[2] * b.u / m : 0.0, m > 0 ? p[2] * b.v / m : 0.0};
    Matrix3 marginal{};
    const auto row = [&](std::size_t k, std::size_t n) {
        if (k < 2)
            return (*covariance)[k][n];
        double sum = 0;
        for (std::size_t j = 0; j < 3; ++j)
            sum += radiusSlope[j] * (*covariance)[2 + j][n];
        return sum;
    };
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t l = 0; l < 3; ++l) {
            if (l < 2) {
                marginal[k][l] = row(k, l);
                continue;
            }
            for (std::size_t j = 0; j < 3; ++j)
                marginal[k][l] += row(k, 2 + j) * radiusSlope[j];
        }
    const std::optional<Matrix3> information = inverse(marginal);
    if (!information)
        return std::nullopt;
    const std::optional<Matrix<5>> joint = jointInformation(*covariance, radiusSlope);
    if (!joint)
        return std::nullopt;
    const std::array<std::array<double, 2>, 2> squeezeCovariance{
        {{(*covariance)[3][3], (*covariance)[3][4]}, {(*covariance)[4][3], (*covariance)[4][4]}}};
    // Beside the edge's scatter and slow bias, the limb's shape has a bias
    // of its own that no residual shows: toward the cusps, where the
    // terminator nears it, the lit limb dims and its edge creeps inward,
    // which a squeeze across the cusps takes up. Measured on a full Moon
    // rendered without any squeeze: 0.9 px of shortening at 270 px radius,
    // against 0.24 px of error from the scatter.
    constexpr double shapeBias = 0.25;
    FittedSqueeze squeeze = fittedSqueeze(b, squeezeCovariance, across);
    squeeze.uncertainty = std::hypot(squeeze.uncertainty, shapeBias);
    return SqueezedLimb{p[0], p[1], across, edge.rms, *information, squeeze, b, *joint};
}

}  // namespace moon
