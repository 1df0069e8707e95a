#include "lunar_arguments.h"

#include "angles.h"

namespace moon {

LunarArguments lunarArguments(double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    LunarArguments a;
    a.meanLongitude = normalizedDeg(218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841.0 - t4 / 65194000.0);
    a.elongation = normalizedDeg(297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868.0 - t4 / 113065000.0);
    a.sunAnomaly = normalizedDeg(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0);
    a.moonAnomaly = normalizedDeg(134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699.0 - t4 / 14712000.0);
    a.argumentOfLatitude = normalizedDeg(93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000.0 + t4 / 863310000.0);
    a.ascendingNode = normalizedDeg(125.0445479 - 1934.1362891 * t + 0.0020754 * t2 + t3 / 467441.0 - t4 / 60616000.0);
    a.eccentricityFactor = 1.0 - 0.002516 * t - 0.0000074 * t2;
    return a;
}

}  // namespace moon
