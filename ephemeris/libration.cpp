#include "libration.h"

#include "angles.h"
#include "julian_day.h"

#include <cmath>

namespace moon {

namespace {

double signedDeg(double deg)
{
    const double n = normalizedDeg(deg);
    return n > 180.0 ? n - 360.0 : n;
}

// The physical librations rho, sigma, tau of Meeus ch. 53 (after D. H.
// Eckhardt), in degrees.
struct Physical {
    double rho, sigma, tau;
};

Physical physicalLibration(double t, const LunarArguments& a)
{
    const double d = a.elongation;
    const double m = a.sunAnomaly;
    const double mp = a.moonAnomaly;
    const double f = a.argumentOfLatitude;
    const double k1 = 119.75 + 131.849 * t;
    const double k2 = 72.56 + 20.186 * t;
    const double rho = -0.02752 * cosDeg(mp) - 0.02245 * sinDeg(f) + 0.00684 * cosDeg(mp - 2 * f)
                       - 0.00293 * cosDeg(2 * f) - 0.00085 * cosDeg(2 * f - 2 * d) - 0.00054 * cosDeg(mp - 2 * d)
                       - 0.00020 * sinDeg(mp + f) - 0.00020 * cosDeg(mp + 2 * f) - 0.00020 * cosDeg(mp - f)
                       + 0.00014 * cosDeg(mp + 2 * f - 2 * d);
    const double sigma = -0.02816 * sinDeg(mp) + 0.02244 * cosDeg(f) - 0.00682 * sinDeg(mp - 2 * f)
                         - 0.00279 * sinDeg(2 * f) - 0.00083 * sinDeg(2 * f - 2 * d) + 0.00069 * sinDeg(mp - 2 * d)
                         + 0.00040 * cosDeg(mp + f) - 0.00025 * sinDeg(2 * mp) - 0.00023 * sinDeg(mp + 2 * f)
                         + 0.00020 * cosDeg(mp - f) + 0.00019 * sinDeg(mp - f) + 0.00013 * sinDeg(mp + 2 * f - 2 * d)
                         - 0.00010 * cosDeg(mp - 3 * f);
    const double tau = 0.02520 * a.eccentricityFactor * sinDeg(m) + 0.00473 * sinDeg(2 * mp - 2 * f)
                       - 0.00467 * sinDeg(mp) + 0.00396 * sinDeg(k1) + 0.00276 * sinDeg(2 * mp - 2 * d)
                       + 0.00196 * sinDeg(a.ascendingNode) - 0.00183 * cosDeg(mp - f) + 0.00115 * sinDeg(mp - 2 * d)
                       - 0.00096 * sinDeg(mp - d) + 0.00046 * sinDeg(2 * f - 2 * d) - 0.00039 * sinDeg(mp - f)
                       - 0.00032 * sinDeg(mp - m - d) + 0.00027 * sinDeg(2 * mp - m - 2 * d) + 0.00023 * sinDeg(k2)
                       - 0.00014 * sinDeg(2 * d) + 0.00014 * cosDeg(2 * mp - 2 * f) - 0.00012 * sinDeg(mp - 2 * f)
                       - 0.00012 * sinDeg(2 * mp) + 0.00011 * sinDeg(2 * mp - 2 * m - 2 * d);
    return {rho, sigma, tau};
}

}  // namespace

OpticalLibration opticalLibration(const SphericalPosition& apparentEcliptic, const LunarArguments& a,
                                  const Nutation& nutation)
{
    constexpr double i = kLunarEquatorInclinationDeg;
    const double w = apparentEcliptic.lonDeg - nutation.longitudeDeg - a.ascendingNode;
    const double beta = apparentEcliptic.latDeg;
    const double arcA = normalizedDeg(
        atan2Deg(sinDeg(w) * cosDeg(beta) * cosDeg(i) - sinDeg(beta) * sinDeg(i), cosDeg(w) * cosDeg(beta)));
    const double b = asinDeg(-sinDeg(w) * cosDeg(beta) * sinDeg(i) - sinDeg(beta) * cosDeg(i));
    return {signedDeg(arcA - a.argumentOfLatitude), b, arcA};
}

Libration libration(double jde, const SphericalPosition& apparentEcliptic, const SphericalPosition& apparentEquatorial,
                    const Nutation& nutation)
{
    const double t = centuriesSinceJ2000(jde);
    const LunarArguments a = lunarArguments(t);
    const OpticalLibration optical = opticalLibration(apparentEcliptic, a, nutation);
    const Physical p = physicalLibration(t, a);
    const double arcA = optical.nodeArcDeg;
    const double l = optical.lonDeg - p.tau + (p.rho * cosDeg(arcA) + p.sigma * sinDeg(arcA)) * tanDeg(optical.latDeg);
    const double b = optical.latDeg + p.sigma * cosDeg(arcA) - p.rho * sinDeg(arcA);

    // The Moon's north pole in equatorial coordinates: Meeus's X, Y give its
    // right ascension omega + 90 deg and cos(declination) = sqrt(X^2 + Y^2).
    // The position angle then follows from the triangle celestial pole - lunar
    // pole - Moon, solved with atan2 (Meeus's sin P with cos b in the
    // denominator is the sine rule of the same triangle).
    constexpr double i = kLunarEquatorInclinationDeg;
    const double eps = nutation.trueObliquityDeg();
    const double v = a.ascendingNode + nutation.longitudeDeg + p.sigma / sinDeg(i);
    const double x = sinDeg(i + p.rho) * sinDeg(v);
    const double y = sinDeg(i + p.rho) * cosDeg(v) * cosDeg(eps) - cosDeg(i + p.rho) * sinDeg(eps);
    const double poleSinDec = sinDeg(i + p.rho) * cosDeg(v) * sinDeg(eps) + cosDeg(i + p.rho) * cosDeg(eps);
    const double poleCosDec = std::hypot(x, y);
    const double poleRa = atan2Deg(x, y) + 90.0;
    const double dRa = poleRa - apparentEquatorial.lonDeg;
    const double dec = apparentEquatorial.latDeg;
    const double axis = atan2Deg(poleCosDec * sinDeg(dRa), poleSinDec * cosDeg(dec) - poleCosDec * sinDeg(dec) * cosDeg(dRa));
    return {signedDeg(l), b, normalizedDeg(axis)};
}

}  // namespace moon
