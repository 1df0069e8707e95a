// Julian day of a Gregorian calendar date (Meeus, Astronomical Algorithms,
// 2nd ed., ch. 7) and Julian centuries since J2000.0 (eq. 22.1).
#pragma once

namespace moon {

// `day` may carry the fraction of the day (4.81 is the 4th at 19h26m24s).
double julianDay(int year, int month, double day);

// Julian centuries of 36525 days since JD 2451545.0 (2000 January 1.5).
inline double centuriesSinceJ2000(double jd) { return (jd - 2451545.0) / 36525.0; }

}  // namespace moon
