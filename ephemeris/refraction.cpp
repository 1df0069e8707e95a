#include "refraction.h"

#include "angles.h"

#include <cmath>

namespace moon {

double refractionArcmin(double altitudeDeg)
{
    return 1.02 / tanDeg(altitudeDeg + 10.3 / (altitudeDeg + 5.11));
}

double refractionSqueeze(double altitudeDeg)
{
    // d/dh of 1.02 cot(x), x = h + 10.3 / (h + 5.11) in degrees: the cotangent's
    // derivative -1/sin^2 x per radian, dx/dh = 1 - 10.3 / (h + 5.11)^2; arc
    // minutes per degree over 60 is the dimensionless slope.
    const double x = altitudeDeg + 10.3 / (altitudeDeg + 5.11);
    const double dxdh = 1.0 - 10.3 / ((altitudeDeg + 5.11) * (altitudeDeg + 5.11));
    const double sinX = sinDeg(x);
    return 1.02 * radPerDeg * dxdh / (sinX * sinX) / 60.0;
}

}  // namespace moon
