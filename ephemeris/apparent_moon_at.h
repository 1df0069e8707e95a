// The apparent Moon for an instant given on both time scales: the Julian
// Ephemeris Day `jde` (TT) moves the Moon, the Julian day `jdUt` (UT) turns
// the Earth under it. apparentMoon() calls this after converting its UTC time.
#pragma once

#include "apparent_moon.h"

namespace moon {

ApparentMoon apparentMoonAt(double jde, double jdUt, const std::optional<ObserverSite>& site);

}  // namespace moon
