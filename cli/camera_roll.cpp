#include "camera_roll.h"

#include "command_messages.h"
#include "degree.h"
#include "translations.h"

#include <QJsonObject>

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

RollCheck RollCheck::of(const RotationPrior& expected, const Registration& found)
{
    return {expected, rotationDifference(found.rotation, expected.rotation), found.mirrored != expected.mirrored};
}

bool RollCheck::disagrees() const
{
    return handednessDiffers || std::fabs(difference) > 2 * radPerDeg;
}

namespace {

double degreesOf(double rotation)
{
    return std::remainder(rotation, 2 * std::numbers::pi) / radPerDeg;
}

QString handedness(bool mirrored)
{
    return mirrored ? tr("mirror-reversed") : tr("not mirror-reversed");
}

}  // namespace

std::optional<CameraRoll> sessionRoll(const std::optional<CameraRoll>& session, const Registration& found,
                                      double skyAngle, const DevelopCommand& command, int lineNumber)
{
    if (!session)
        return CameraRoll::of(found, skyAngle);
    const RollCheck check = RollCheck::of(session->prior(skyAngle), found);
    if (check.handednessDiffers)
        warn(tr("line %1: %2 is registered %3, the session so far %4")
                 .arg(lineNumber)
                 .arg(command.photo, handedness(found.mirrored), handedness(session->mirrored)));
    else if (check.disagrees())
        warn(tr("line %1: the camera's roll on %2 differs from the session's by %3 deg (rotation %4 deg found, %5 "
                "deg expected)")
                 .arg(lineNumber)
                 .arg(command.photo)
                 .arg(check.difference / radPerDeg, 0, 'f', 1)
                 .arg(degreesOf(found.rotation), 0, 'f', 1)
                 .arg(degreesOf(check.expected.rotation), 0, 'f', 1));
    return check.disagrees() ? session : CameraRoll::of(found, skyAngle);
}

QJsonValue rollJson(const DevelopCommand& command, const Registration& found)
{
    if (!command.rotationPrior)
        return QJsonValue();
    const RollCheck check = RollCheck::of(*command.rotationPrior, found);
    return QJsonObject{{"expectedRotationDeg", degreesOf(check.expected.rotation)},
                       {"expectedMirrored", check.expected.mirrored},
                       {"differenceDeg", check.handednessDiffers ? QJsonValue() : check.difference / radPerDeg},
                       {"disagrees", check.disagrees()}};
}

}  // namespace moon
