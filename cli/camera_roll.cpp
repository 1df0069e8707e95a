#include "camera_roll.h"

#include "command_messages.h"
#include "degree.h"
#include "translations.h"

#include <cmath>
#include <numbers>

namespace moon {

std::optional<double> skyAngle(const DevelopCommand& command)
{
    if (command.mount == Mount::equatorial)
        return command.axisAngle.value_or(0.0);
    if (!command.moon || !std::isfinite(command.moon->parallacticAngleDeg))
        return std::nullopt;
    return (command.moon->axisPositionAngleDeg - command.moon->parallacticAngleDeg) * radPerDeg;
}

CameraRoll CameraRoll::of(const Registration& registration, double skyAngle)
{
    return {registration.mirrored ? registration.rotation + skyAngle : registration.rotation - skyAngle,
            registration.mirrored};
}

RotationPrior CameraRoll::prior(double skyAngle) const
{
    return {mirrored ? angle - skyAngle : angle + skyAngle, mirrored, 5 * radPerDeg};
}

std::optional<CameraRoll> sessionRoll(const std::optional<CameraRoll>& session, const Registration& found,
                                      double skyAngle, const DevelopCommand& command, int lineNumber)
{
    const CameraRoll frame = CameraRoll::of(found, skyAngle);
    if (!session)
        return frame;
    if (frame.mirrored != session->mirrored) {
        warn(tr("line %1: %2 is registered %3, the session so far %4")
                 .arg(lineNumber)
                 .arg(command.photo, frame.mirrored ? tr("mirror-reversed") : tr("not mirror-reversed"),
                      session->mirrored ? tr("mirror-reversed") : tr("not mirror-reversed")));
        return session;
    }
    const double difference = rotationDifference(frame.angle, session->angle);
    if (std::fabs(difference) > 2 * radPerDeg) {
        const double expected = std::remainder(session->prior(skyAngle).rotation, 2 * std::numbers::pi);
        warn(tr("line %1: the camera's roll on %2 differs from the session's by %3 deg (rotation %4 deg found, %5 "
                "deg expected)")
                 .arg(lineNumber)
                 .arg(command.photo)
                 .arg(difference / radPerDeg, 0, 'f', 1)
                 .arg(std::remainder(found.rotation, 2 * std::numbers::pi) / radPerDeg, 0, 'f', 1)
                 .arg(expected / radPerDeg, 0, 'f', 1));
        return session;
    }
    return frame;
}

}  // namespace moon
