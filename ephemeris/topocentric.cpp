#include "topocentric.h"

#include "angles.h"

#include <cmath>

namespace moon {

namespace {

constexpr double kEquatorialRadiusKm = 6378.14;
constexpr double kPolarOverEquatorial = 0.99664719;  // b / a

}  // namespace

GeocentricSite geocentricSite(const ObserverSite& site)
{
    const double u = std::atan(kPolarOverEquatorial * tanDeg(site.latDeg));
    const double h = site.heightM / (kEquatorialRadiusKm * 1000.0);
    return {kPolarOverEquatorial * std::sin(u) + h * sinDeg(site.latDeg), std::cos(u) + h * cosDeg(site.latDeg)};
}

SphericalPosition topocentricEquatorial(const SphericalPosition& geocentric, double greenwichSiderealDeg,
                                        const ObserverSite& site)
{
    // Longitudes count east positive here, so the local sidereal time is the
    // Greenwich one plus the longitude (Meeus, counting west, subtracts it).
    const double localSidereal = greenwichSiderealDeg + site.lonDeg;
    const GeocentricSite g = geocentricSite(site);
    const double r = geocentric.distanceKm;
    const double x = r * cosDeg(geocentric.latDeg) * cosDeg(geocentric.lonDeg)
                     - kEquatorialRadiusKm * g.rhoCosPhi * cosDeg(localSidereal);
    const double y = r * cosDeg(geocentric.latDeg) * sinDeg(geocentric.lonDeg)
                     - kEquatorialRadiusKm * g.rhoCosPhi * sinDeg(localSidereal);
    const double z = r * sinDeg(geocentric.latDeg) - kEquatorialRadiusKm * g.rhoSinPhi;
    const double distance = std::sqrt(x * x + y * y + z * z);
    return {normalizedDeg(atan2Deg(y, x)), asinDeg(z / distance), distance};
}

}  // namespace moon
