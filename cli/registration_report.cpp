#include "registration_report.h"

#include "close_up_registration.h"
#include "degree.h"
#include "messages.h"
#include "translations.h"

#include <QJsonArray>

namespace moon {

bool registeredFromFile(const std::optional<CameraChoice>& camera)
{
    return camera && camera->distanceFrom == DistanceSource::file;
}

namespace {

const char* methodName(const std::optional<Alignment>& alignment)
{
    if (!alignment)
        return "clicks";
    switch (alignment->method) {
    case AlignMethod::points:
        return "points";
    case AlignMethod::limb:
        return "limb";
    case AlignMethod::refined:
        return "refined";
    case AlignMethod::automatic:
        return "auto";
    case AlignMethod::closeUp:
        return "closeUp";
    }
    return "";
}

QJsonObject candidateJson(const RotationCandidate& candidate)
{
    return {{"rotationDeg", candidate.rotation / radPerDeg}, {"mirrored", candidate.mirrored},
            {"match", candidate.match}};
}

QJsonObject searchJson(const AutoSearch& search, double errorEstimate)
{
    const LimbFit& disc = search.limb;
    return {{"disc", QJsonObject{{"centreX", disc.centreX}, {"centreY", disc.centreY}, {"radius", disc.radius}}},
            {"sun", QJsonObject{{"directionDeg", search.sun.directionKnown ? QJsonValue(search.sun.direction / radPerDeg)
                                                                            : QJsonValue()},
                                {"phaseAngleDeg", search.sun.phaseAngle / radPerDeg}}},
            {"found", candidateJson(search.best)},
            {"runnerUp", search.runnerUp ? QJsonValue(candidateJson(*search.runnerUp)) : QJsonValue()},
            {"tiedToSun", search.tiedToSun},
            {"chosenByPrior", search.chosenByPrior},
            {"errorEstimate", errorEstimate}};
}

}  // namespace

QJsonObject registrationJson(const Registration& registration, const std::optional<Alignment>& alignment,
                             const std::optional<CameraChoice>& camera)
{
    QJsonObject json{{"scale", registration.scale},
                     {"rotationDeg", registration.rotation / radPerDeg},
                     {"rotationRad", registration.rotation},
                     {"centreX", registration.centreX},
                     {"centreY", registration.centreY},
                     {"mirrored", registration.mirrored},
                     {"method", registeredFromFile(camera) ? "file" : methodName(alignment)}};
    json["camera"] = camera ? cameraJson(*camera) : QJsonObject{{"model", cameraModelName(CameraModel::parallel)}};
    if (!alignment)
        return json;
    const PointFit& points = alignment->points;
    QJsonArray residuals;
    for (const PointResidual& r : points.residuals)
        residuals.append(QJsonObject{{"residual", r.residual},
                                     {"leaveOneOut", r.leaveOneOut ? QJsonValue(*r.leaveOneOut) : QJsonValue()}});
    json["points"] = residuals;
    json["rms"] = points.rms;
    json["suspectPoint"] = points.suspect ? QJsonValue(int(*points.suspect) + 1) : QJsonValue();
    json["otherHandednessRms"] = points.otherHandednessRms ? QJsonValue(*points.otherHandednessRms) : QJsonValue();
    if (alignment->limb)
        json["limb"] = QJsonObject{{"centreX", alignment->limb->centreX}, {"centreY", alignment->limb->centreY},
                                   {"radius", alignment->limb->radius}, {"rms", alignment->limb->rms},
                                   {"coverage", alignment->limb->coverage}, {"points", alignment->limb->points}};
    if (alignment->refine)
        json["refine"] = QJsonObject{{"match", alignment->refine->match}, {"samples", alignment->refine->samples},
                                     {"change", alignment->refine->change}, {"error", alignment->refine->error}};
    if (alignment->search)
        json["auto"] = searchJson(*alignment->search, alignment->errorEstimate);
    if (alignment->closeUp)
        json["closeUp"] = closeUpJson(*alignment->closeUp);
    return json;
}

namespace {

// What the search with no clicks found, and how it was refined.
template <typename Fixed>
QString searchText(const Alignment& alignment, Fixed fixed)
{
    const AutoSearch& search = *alignment.search;
    const auto degrees = [](double radians) { return QString::number(radians / radPerDeg, 'f', 2); };
    QString text = tr("fit: auto: disc centre %1,%2 radius %3 px from the lit limb (edge residual %4 px over %5 % of "
                      "the circumference)")
                       .arg(fixed(search.limb.centreX), fixed(search.limb.centreY), fixed(search.limb.radius),
                            fixed(search.limb.rms))
                       .arg(qRound(100 * search.limb.coverage));
    text += search.sun.directionKnown
                ? tr("; Sun toward %1 deg on the photo, phase angle %2 deg")
                      .arg(degrees(search.sun.direction), degrees(search.sun.phaseAngle))
                : tr("; lit all round (phase angle %1 deg)").arg(degrees(search.sun.phaseAngle));
    text += QLatin1Char('\n')
            + (search.best.mirrored ? tr("found: rotation %1 deg, mirrored, match %2")
                                    : tr("found: rotation %1 deg, not mirrored, match %2"))
                  .arg(degrees(search.best.rotation), fixed(search.best.match));
    if (search.runnerUp)
        text += (search.runnerUp->mirrored ? tr(" (next best %1 at %2 deg mirrored)")
                                           : tr(" (next best %1 at %2 deg)"))
                    .arg(fixed(search.runnerUp->match), degrees(search.runnerUp->rotation));
    if (search.tiedToSun)
        text += tr("; searched near the rotation the Sun's direction gives");
    if (search.chosenByPrior)
        text += tr("; of two near-equal rotations, the session's");
    text += QLatin1Char('\n')
            + tr("refined: match %1, moved %2 px; error estimate %3 px (the match's)")
                  .arg(fixed(alignment.refine->match), fixed(alignment.refine->change), fixed(alignment.errorEstimate));
    return text;
}

}  // namespace

QString registrationText(const Registration& registration, const std::optional<Alignment>& alignment,
                         const std::optional<CameraChoice>& camera)
{
    const auto number = [](double value) { return QString::number(value, 'g', 10); };
    QString text = tr("scale %1 px per Moon radius, rotation %2 deg, centreX %3, centreY %4")
                       .arg(number(registration.scale), number(registration.rotation / radPerDeg),
                            number(registration.centreX), number(registration.centreY));
    if (registration.mirrored)
        text += tr(", mirrored");
    if (!alignment)
        return registeredFromFile(camera) ? text + QLatin1Char('\n') + tr("from the registration file") + QLatin1Char('\n')
                                      + cameraText(*camera)
                                : text;
    const auto fixed = [](double value) { return QString::number(value, 'f', 2); };
    if (alignment->search)
        return text + QLatin1Char('\n') + searchText(*alignment, fixed)
               + (camera ? QLatin1Char('\n') + cameraText(*camera) : QString());
    if (alignment->closeUp)
        return text + QLatin1Char('\n') + closeUpText(*alignment->closeUp);
    const PointFit& points = alignment->points;
    text += QLatin1Char('\n')
            + (points.residuals.size() == 1 ? tr("fit: %1 from %2 point, residual RMS %3 px")
                                            : tr("fit: %1 from %2 points, residual RMS %3 px"))
                  .arg(describe(alignment->method), QString::number(points.residuals.size()),
                       fixed(points.rms));
    if (points.suspect)
        text += tr(", point %1 stands out (%2 px when left out)")
                    .arg(*points.suspect + 1)
                    .arg(fixed(*points.residuals[*points.suspect].leaveOneOut));
    if (alignment->limb)
        text += tr("; edge residual %1 px over %2 % of the circumference")
                    .arg(fixed(alignment->limb->rms))
                    .arg(qRound(100 * alignment->limb->coverage));
    if (alignment->refine)
        text += tr("; match %1, moved %2 px, error about %3 px")
                    .arg(fixed(alignment->refine->match), fixed(alignment->refine->change),
                         fixed(alignment->refine->error));
    // Each point, numbered as the fit's messages name them: the clicks, then
    // the further points in their order.
    for (std::size_t n = 0; n < points.residuals.size(); ++n) {
        const PointResidual& point = points.residuals[n];
        text += QLatin1Char('\n')
                + (point.leaveOneOut ? tr("  point %1: residual %2 px, %3 px when left out")
                                           .arg(n + 1)
                                           .arg(fixed(point.residual), fixed(*point.leaveOneOut))
                                     : tr("  point %1: residual %2 px").arg(n + 1).arg(fixed(point.residual)));
    }
    if (camera)
        text += QLatin1Char('\n') + cameraText(*camera);
    return text;
}

}  // namespace moon
