#include "disc.h"

#include <cmath>

namespace moon {

DiscPoint discProject(SelenoPosition position, ViewCentre view)
{
    // Orthographic projection about (L0, B0) with d = lon - L0:
    //   x = sin d cos lat,  y = sin lat cos B0 - cos d cos lat sin B0.
    const double d = position.lon - view.lon;
    return {std::sin(d) * std::cos(position.lat),
            std::sin(position.lat) * std::cos(view.lat)
                - std::cos(d) * std::cos(position.lat) * std::sin(view.lat)};
}

double nearSideDepth(SelenoPosition position, ViewCentre view)
{
    return nearSideDepth(std::cos(position.lat), std::sin(position.lat), std::cos(position.lon - view.lon),
                         std::cos(view.lat), std::sin(view.lat));
}

std::optional<SelenoPosition> discUnproject(DiscPoint point, ViewCentre view)
{
    return discUnproject(point, view, std::sin(view.lat), std::cos(view.lat));
}

}  // namespace moon
