// The librations of the Moon and the position angle of its axis (Meeus ch. 53):
// the selenographic longitude and latitude of the point of the Moon's surface
// nearest to the observer, i.e. of the centre of the disc he sees.
#pragma once

#include "lunar_arguments.h"
#include "moon_position.h"
#include "nutation.h"

namespace moon {

// Meeus's I, the inclination of the mean lunar equator to the ecliptic.
inline constexpr double kLunarEquatorInclinationDeg = 1.54242;

struct OpticalLibration {
    double lonDeg = 0.0;   // l'
    double latDeg = 0.0;   // b'
    double nodeArcDeg = 0.0;  // A: from the node of the lunar equator, along it, to the observer's meridian
};

// The optical librations for the apparent ecliptic direction `apparentEcliptic`
// of the Moon (longitude with nutation).
OpticalLibration opticalLibration(const SphericalPosition& apparentEcliptic, const LunarArguments& arguments,
                                  const Nutation& nutation);

struct Libration {
    double lonDeg = 0.0;   // l = l' + l'', east positive, -180..180
    double latDeg = 0.0;   // b = b' + b'', north positive
    double axisDeg = 0.0;  // P, position angle of the Moon's north pole, 0..360
};

// Optical plus physical librations and the position angle of the axis, for the
// Julian Ephemeris Day `jde` and the Moon's apparent direction given both in
// ecliptic and in equatorial coordinates (true equinox of date), seen from the
// centre of the Earth or from an observer.
Libration libration(double jde, const SphericalPosition& apparentEcliptic, const SphericalPosition& apparentEquatorial,
                    const Nutation& nutation);

}  // namespace moon
