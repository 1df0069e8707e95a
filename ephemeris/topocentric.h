// The Moon as seen from a place on the Earth rather than from its centre.
#pragma once

#include "apparent_moon.h"
#include "moon_position.h"

namespace moon {

// rho sin(phi') and rho cos(phi'): the observer's geocentric position in
// equatorial radii of the Earth (Meeus ch. 11, IAU 1976 ellipsoid).
struct GeocentricSite {
    double rhoSinPhi = 0.0;
    double rhoCosPhi = 1.0;
};

GeocentricSite geocentricSite(const ObserverSite& site);

// Right ascension, declination and distance seen from `site` for the
// geocentric ones, at the local sidereal time `greenwichSiderealDeg` + the
// site's east longitude. Exact: the observer's position vector is subtracted
// from the Moon's (Meeus ch. 40 gives the same as eqs. 40.2 and 40.3).
SphericalPosition topocentricEquatorial(const SphericalPosition& geocentric, double greenwichSiderealDeg,
                                        const ObserverSite& site);

}  // namespace moon
