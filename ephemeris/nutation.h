// Nutation in longitude and in obliquity and the obliquity of the ecliptic
// (Meeus ch. 22), for the Julian Ephemeris Day `jde` (TT).
#pragma once

namespace moon {

struct Nutation {
    double longitudeDeg = 0.0;      // Delta psi
    double obliquityDeg = 0.0;      // Delta epsilon
    double meanObliquityDeg = 0.0;  // epsilon0

    double trueObliquityDeg() const { return meanObliquityDeg + obliquityDeg; }
};

Nutation nutation(double jde);

}  // namespace moon
