#include "shadow_height.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace moon {

double sunElevation(SelenoPosition at, SelenoPosition subsolar)
{
    const double cosine = std::sin(at.lat) * std::sin(subsolar.lat)
                          + std::cos(at.lat) * std::cos(subsolar.lat) * std::cos(at.lon - subsolar.lon);
    return std::asin(std::clamp(cosine, -1.0, 1.0));
}

double shadowHeight(double angle, double elevation)
{
    if (elevation + angle >= std::numbers::pi / 2.0)
        return std::numeric_limits<double>::infinity();
    return std::cos(elevation) / std::cos(elevation + angle) - 1.0;
}

}  // namespace moon
