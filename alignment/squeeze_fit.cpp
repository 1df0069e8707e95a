#include "squeeze_fit.h"

#include "registered_photo.h"

#include <algorithm>
#include <cmath>

namespace moon {

double TracelessSqueeze::size() const
{
    return std::hypot(u, v);
}

std::array<double, 2> TracelessSqueeze::undo(double x, double y) const
{
    // (I - B)^-1 = (I + B) / (1 - m^2): B^2 = m^2 I.
    const double d = 1 - u * u - v * v;
    return {((1 + u) * x + v * y) / d, (v * x + (1 - u) * y) / d};
}

Squeeze squeezeOf(const TracelessSqueeze& b)
{
    const double m = b.size();
    if (m == 0)
        return {};
    return {2 * m / (1 + m), 0.5 * std::atan2(b.v, b.u)};
}

double acrossScale(const TracelessSqueeze& b)
{
    return 1 + b.size();
}

TracelessSqueeze tracelessOf(const Squeeze& squeeze)
{
    const double m = squeeze.fraction / (2 - squeeze.fraction);
    return {m * std::cos(2 * squeeze.direction), m * std::sin(2 * squeeze.direction)};
}

FittedSqueeze fittedSqueeze(const TracelessSqueeze& b, const std::array<std::array<double, 2>, 2>& covariance,
                            double radius)
{
    const double m = b.size();
    // Along (u, v) / m the size moves one for one; with no squeeze at all,
    // the larger of the two directions.
    double variance;
    if (m > 0) {
        const double gu = b.u / m, gv = b.v / m;
        variance = gu * gu * covariance[0][0] + 2 * gu * gv * covariance[0][1] + gv * gv * covariance[1][1];
    } else {
        const double mean = 0.5 * (covariance[0][0] + covariance[1][1]);
        const double half = std::hypot(0.5 * (covariance[0][0] - covariance[1][1]), covariance[0][1]);
        variance = mean + half;
    }
    // The shortening 2 m / (1 + m) times the radius, to first order 2 m radius.
    const Squeeze squeeze = squeezeOf(b);
    return {squeeze, squeeze.fraction * radius, 2 * radius * std::sqrt(std::max(0.0, variance))};
}

namespace {

// t^T information t for t = diag(m, 1), m the squeeze's matrix or its inverse
// as `map` applies it to the axes.
template <typename Map>
EdgeInformation carried(const EdgeInformation& information, Map map)
{
    const PhotoPosition ex = map({1, 0}), ey = map({0, 1});
    const EdgeInformation t{{{ex.x, ey.x, 0}, {ex.y, ey.y, 0}, {0, 0, 1}}};
    EdgeInformation result{};
    for (std::size_t m = 0; m < 3; ++m)
        for (std::size_t n = 0; n < 3; ++n)
            for (std::size_t k = 0; k < 3; ++k)
                for (std::size_t l = 0; l < 3; ++l)
                    result[m][n] += t[k][m] * information[k][l] * t[l][n];
    return result;
}

}  // namespace

EdgeInformation informationOnPhoto(const EdgeInformation& onPlane, const Squeeze& squeeze)
{
    if (squeeze.fraction == 0.0)
        return onPlane;
    return carried(onPlane, [&](PhotoPosition axis) { return unsqueezed(squeeze, axis); });
}

EdgeInformation informationOnPlane(const EdgeInformation& onPhoto, const Squeeze& squeeze)
{
    if (squeeze.fraction == 0.0)
        return onPhoto;
    return carried(onPhoto, [&](PhotoPosition axis) { return squeezed(squeeze, axis); });
}

}  // namespace moon
