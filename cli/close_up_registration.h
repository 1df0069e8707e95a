// moon-develop --auto --near --photo-scale: a close-up without a limb
// registered by matching it against the Moon lit as at its time, about a
// rough centre and at about its scale; and how its reports tell it.
#pragma once

#include "close_up.h"
#include "develop_plan.h"

#include <QJsonObject>
#include <QString>

namespace moon {

// The plan of the command's close-up, registered with no clicks, or why it
// cannot be: the photograph's time must be known (--time, or its session
// line's), for the Sun that lights the reference.
PlannedPhoto planCloseUp(const DevelopCommand& command, const GreyRaster& photo, std::int16_t flipHeight,
                         ViewCentre view, const GreyRaster& albedo);

// What the close-up's search found, for the JSON report and in words.
QJsonObject closeUpJson(const CloseUpFit& fit);
QString closeUpText(const CloseUpFit& fit);

}  // namespace moon
