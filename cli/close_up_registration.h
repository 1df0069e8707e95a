// moon-develop --auto --near --photo-scale: a close-up without a limb
// registered by matching it against the Moon lit as at its time, about a
// rough centre and at about its scale; and how its reports tell it.
#pragma once

#include "close_up.h"
#include "develop_plan.h"

#include <QJsonObject>
#include <QString>

namespace moon {

// The scale hint of the command's close-up: --photo-scale's, or the pixel
// size over the focal length at the distance from the observer to --near at
// the photograph's time (then given too).
struct CloseUpScale {
    double kmPerPixel = 0.0;
    std::optional<double> distanceKm;
};
CloseUpScale closeUpScale(const DevelopCommand& command, ViewCentre view);

// The plan of the command's close-up, registered with no clicks, or why it
// cannot be: the photograph's time must be known (--time, or its session
// line's), for the Sun that lights the reference.
PlannedPhoto planCloseUp(const DevelopCommand& command, const GreyRaster& photo, std::int16_t flipHeight,
                         ViewCentre view, const GreyRaster& albedo);

// What the close-up's search found, for the JSON report and in words.
QJsonObject closeUpJson(const CloseUpFit& fit);
QString closeUpText(const CloseUpFit& fit);
// The scale hint it started from and where it came from.
QJsonObject scaleHintJson(const DevelopCommand& command, ViewCentre view);
QString scaleHintText(const DevelopCommand& command, ViewCentre view);

}  // namespace moon
