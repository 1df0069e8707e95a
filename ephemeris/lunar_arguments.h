// The fundamental arguments of the lunar theory, in degrees (0..360), for T
// Julian centuries of TT since J2000.0 (Meeus ch. 47, eqs. 47.1-47.7).
#pragma once

namespace moon {

struct LunarArguments {
    double meanLongitude = 0.0;       // L', mean equinox of date, light-time included
    double elongation = 0.0;          // D, mean elongation of the Moon
    double sunAnomaly = 0.0;          // M, mean anomaly of the Sun
    double moonAnomaly = 0.0;         // M', mean anomaly of the Moon
    double argumentOfLatitude = 0.0;  // F, mean distance of the Moon from its ascending node
    double ascendingNode = 0.0;       // Omega, mean longitude of the ascending node
    double eccentricityFactor = 1.0;  // E (eq. 47.6), for the terms in M
};

LunarArguments lunarArguments(double t);

}  // namespace moon
