// A session's camera roll: how the camera stands on the sky, which frames of
// one session share. On an equatorial mount the camera turns with the sky,
// so a frame's rotation is its roll plus the Moon's axis angle P; on an
// alt-azimuth mount it stays upright to the horizon, so the rotation turns
// with the parallactic angle q as well, by P - q.
#pragma once

#include "auto_registration.h"
#include "options.h"

#include <QJsonValue>

#include <optional>

namespace moon {

// The angle the rotation of a frame of the command's time turns by, radians:
// P on an equatorial mount (0 for a frame without a time, so that rotations
// themselves are compared), P - q on an alt-azimuth one; empty there when
// the frame has no time, as its roll cannot be told.
std::optional<double> skyAngle(const DevelopCommand& command);

// The camera's turn on the sky: the rotation less the sky angle (plus it,
// mirror-reversed).
struct CameraRoll {
    double angle = 0.0;
    bool mirrored = false;

    static CameraRoll of(const Registration& registration, double skyAngle);
    // The rotation a frame of this roll has at a sky angle: the search's
    // choice between two rotations that match nearly equally.
    RotationPrior prior(double skyAngle) const;
};

// A frame's registration against the rotation its session predicts: it
// disagrees when its roll differs by more than 2 degrees, or in handedness.
struct RollCheck {
    RotationPrior expected;
    double difference = 0.0;  // radians, the found rotation less the expected one
    bool handednessDiffers = false;

    static RollCheck of(const RotationPrior& expected, const Registration& found);
    bool disagrees() const;
};

// The session's roll after a frame registered with no clicks at `skyAngle`:
// a frame that disagrees with the session's is reported on standard error
// with the rotation the session predicts for it, and the session's kept;
// otherwise the frame's is taken, so that a slow drift is followed.
std::optional<CameraRoll> sessionRoll(const std::optional<CameraRoll>& session, const Registration& found,
                                      double skyAngle, const DevelopCommand& command, int lineNumber);

// The report's JSON of a session's frame registered with no clicks: the
// rotation the frames before predict and whether the frame disagrees; null
// for the first frame, which nothing predicts.
QJsonValue rollJson(const DevelopCommand& command, const Registration& found);

}  // namespace moon
