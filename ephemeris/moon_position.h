// The Moon's geocentric position from the truncated ELP-2000/82 of Meeus ch. 47.
#pragma once

namespace moon {

// A direction and a distance: ecliptic longitude and latitude, or right
// ascension and declination, in degrees; distance in km.
struct SphericalPosition {
    double lonDeg = 0.0;
    double latDeg = 0.0;
    double distanceKm = 0.0;
};

// Ecliptic longitude and latitude referred to the mean equinox of the date
// (no nutation), distance between the centres of the Earth and the Moon; for
// the Julian Ephemeris Day `jde` (TT). Longitude in 0..360.
SphericalPosition moonGeocentric(double jde);

}  // namespace moon
