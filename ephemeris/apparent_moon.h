// The apparent Moon for an instant and a place on the Earth: the selenographic
// position at the centre of its disc (the view centre L0, B0, i.e. the
// librations) in the mean-Earth/polar-axis frame of the published lunar maps,
// the position angle of its axis, its distance and the fraction of its disc
// that is lit.
#pragma once

#include "disc.h"

#include <limits>
#include <optional>
#include <string_view>

namespace moon {

// An instant in UTC.
struct UtcTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    double second = 0.0;
};

// Reads "2026-12-20T02:00:00Z" (ISO 8601; the seconds may carry a fraction,
// "Z" may be left out; a space may stand for "T") or a local time with its
// offset east of Greenwich, "2026-12-20T11:00:00+09:00" (also "+0900", "+09"),
// within -12:00..+14:00, and gives it in UTC. Empty when the text is not such
// a time or names no real date and time.
std::optional<UtcTime> parseUtcTime(std::string_view text);

// An observer on the Earth: longitude east positive and latitude in degrees,
// height above the ellipsoid in metres.
struct ObserverSite {
    double lonDeg = 0.0;
    double latDeg = 0.0;
    double heightM = 0.0;
};

struct ApparentMoon {
    double viewLonDeg = 0.0;            // L0: selenographic longitude of the disc centre
    double viewLatDeg = 0.0;            // B0: selenographic latitude of the disc centre
    double axisPositionAngleDeg = 0.0;  // P: position angle of the axis, from north through east
    double distanceKm = 0.0;            // centre of the Earth (or the observer) to centre of the Moon
    double illuminatedFraction = 0.0;   // 0 new .. 1 full
    double subsolarLonDeg = 0.0;        // the point with the Sun in its zenith, in the frame of L0 and B0
    double subsolarLatDeg = 0.0;
    // Height of the Moon's centre above the site's horizon in degrees, without
    // refraction; NaN for the geocentric view.
    double altitudeDeg = std::numeric_limits<double>::quiet_NaN();
    // The angle at the Moon's centre from the direction of the celestial north
    // pole to that of the site's zenith, through east; NaN for the geocentric
    // view.
    double parallacticAngleDeg = std::numeric_limits<double>::quiet_NaN();
};

// The subsolar point as a selenographic position, in radians: the lit limb
// faces it.
SelenoPosition subsolarPoint(const ApparentMoon& moon);

enum class EphemerisFailure {
    dateOutOfRange,      // before 1900 or after 2100
    latitudeOutOfRange,  // observer latitude beyond +-90 degrees
    siteNotFinite,       // observer longitude or height infinite or not a number
};

struct ApparentMoonResult {
    std::optional<ApparentMoon> moon;
    EphemerisFailure failure = EphemerisFailure::dateOutOfRange;  // when empty
};

// Geocentric without a site; topocentric (parallax included) with one.
ApparentMoonResult apparentMoon(const UtcTime& time, const std::optional<ObserverSite>& site);

}  // namespace moon
