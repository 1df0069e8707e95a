#include "apparent_moon.h"

#include "angles.h"
#include "apparent_geocentric.h"
#include "apparent_moon_at.h"
#include "delta_t.h"
#include "ecliptic_equatorial.h"
#include "julian_day.h"
#include "libration.h"
#include "phase.h"
#include "sidereal_time.h"
#include "sun_position.h"
#include "topocentric.h"
#include "utc_time.h"

#include <cmath>

namespace moon {

namespace {

// The altitude of a body at right ascension and declination `equatorial` for a
// site of latitude `latDeg` at local sidereal time `localSiderealDeg` (Meeus
// eq. 13.6: sin h = sin phi sin delta + cos phi cos delta cos H).
double altitudeDeg(const SphericalPosition& equatorial, double localSiderealDeg, double latDeg)
{
    const double hourAngle = localSiderealDeg - equatorial.lonDeg;
    return asinDeg(sinDeg(latDeg) * sinDeg(equatorial.latDeg)
                   + cosDeg(latDeg) * cosDeg(equatorial.latDeg) * cosDeg(hourAngle));
}

// The parallactic angle of that body (Meeus eq. 14.1):
//   tan q = sin H / (tan phi cos delta - sin delta cos H).
double parallacticAngleDeg(const SphericalPosition& equatorial, double localSiderealDeg, double latDeg)
{
    const double hourAngle = localSiderealDeg - equatorial.lonDeg;
    return atan2Deg(sinDeg(hourAngle),
                    tanDeg(latDeg) * cosDeg(equatorial.latDeg) - sinDeg(equatorial.latDeg) * cosDeg(hourAngle));
}

}  // namespace

ApparentMoon apparentMoonAt(double jde, double jdUt, const std::optional<ObserverSite>& site)
{
    const Nutation n = nutation(jde);
    auto [ecliptic, equatorial] = apparentGeocentricMoon(jde, n);
    // The Sun lights the Moon the same for every observer.
    const SphericalPosition sun = sunApparent(jde);
    const SelenographicPoint subsolar =
        subsolarPoint(jde, equatorial, eclipticToEquatorial(sun, n.trueObliquityDeg()), n);
    double altitude = std::numeric_limits<double>::quiet_NaN();
    double parallactic = std::numeric_limits<double>::quiet_NaN();
    if (site) {
        // Fed with the direction from the observer instead of the geocentre,
        // the libration gives the selenographic position of the point facing
        // the observer exactly, with no need of Meeus's first-order
        // "topocentric libration" corrections (ch. 53).
        equatorial = topocentricEquatorial(equatorial, apparentSiderealTimeDeg(jdUt, n), *site);
        ecliptic = equatorialToEcliptic(equatorial, n.trueObliquityDeg());
        const double localSidereal = apparentSiderealTimeDeg(jdUt, n) + site->lonDeg;
        altitude = altitudeDeg(equatorial, localSidereal, site->latDeg);
        parallactic = parallacticAngleDeg(equatorial, localSidereal, site->latDeg);
    }
    const Libration lib = libration(jde, equatorial, n);
    // The Sun's parallax (under 9") is left out.
    const double phase = phaseAngleDeg(ecliptic, sun);
    return {lib.lonDeg, lib.latDeg, lib.axisDeg, ecliptic.distanceKm, illuminatedFraction(phase), subsolar.lonDeg,
            subsolar.latDeg, altitude, parallactic};
}

ApparentMoonResult apparentMoon(const UtcTime& time, const std::optional<ObserverSite>& site)
{
    if (!isRealUtcTime(time) || time.year < 1900 || time.year > 2100)
        return {std::nullopt, EphemerisFailure::dateOutOfRange};
    if (site && !(std::abs(site->latDeg) <= 90.0))
        return {std::nullopt, EphemerisFailure::latitudeOutOfRange};
    if (site && !(std::isfinite(site->lonDeg) && std::isfinite(site->heightM)))
        return {std::nullopt, EphemerisFailure::siteNotFinite};
    const double dayFraction = (time.hour + (time.minute + time.second / 60.0) / 60.0) / 24.0;
    const double jdUt = julianDay(time.year, time.month, time.day + dayFraction);
    const double jde = jdUt + deltaTSeconds(time.year, time.month) / 86400.0;
    return {apparentMoonAt(jde, jdUt, site), EphemerisFailure::dateOutOfRange};
}

SelenoPosition subsolarPoint(const ApparentMoon& moon)
{
    return {moon.subsolarLonDeg * radPerDeg, moon.subsolarLatDeg * radPerDeg};
}

}  // namespace moon
