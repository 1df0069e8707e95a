#include "measure_command.h"

#include "crater_catalogue.h"
#include "degree.h"
#include "command_messages.h"
#include "develop_plan.h"
#include "grey_levels.h"
#include "registered_photo.h"
#include "registration_report.h"
#include "shadow_ends.h"
#include "shadow_height.h"
#include "translations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <cmath>

namespace moon {
namespace {

// A photo position (surface column and row) on the Moon, and how far on the
// Moon a step of one pixel from it reaches at most, in kilometres.
struct MeasuredEnd {
    SelenoPosition position;
    double kmPerPixel = 0.0;
};

double kilometres(SelenoPosition a, SelenoPosition b)
{
    return lunarDistanceKm(a.lon / radPerDeg, a.lat / radPerDeg, b.lon / radPerDeg, b.lat / radPerDeg);
}

PhotoPosition photoPositionOf(const RegisteredPhoto& photo, Click click)
{
    return {click.column, photoYOfRow(double(click.row), photo.flipHeight)};
}

std::optional<MeasuredEnd> measuredEnd(const RegisteredPhoto& photo, Click click)
{
    const PhotoPosition position = photoPositionOf(photo, click);
    const auto at = [&](double dx, double dy) { return selenoPosition(photo, {position.x + dx, position.y + dy}); };
    const std::optional<SelenoPosition> centre = at(0, 0);
    if (!centre)
        return std::nullopt;
    double kmPerPixel = 0.0;
    for (const auto& [dx, dy] : {std::pair(1.0, 0.0), std::pair(-1.0, 0.0), std::pair(0.0, 1.0), std::pair(0.0, -1.0)})
        if (const std::optional<SelenoPosition> step = at(dx, dy))
            kmPerPixel = std::max(kmPerPixel, kilometres(*centre, *step));
    return MeasuredEnd{*centre, kmPerPixel};
}

QString degrees(double radians)
{
    return QString::number(radians / radPerDeg, 'f', 4);
}

QString kmText(double km)
{
    return QString::number(km, 'f', km < 10.0 ? 3 : 1);
}

QString pixels(double value)
{
    return QString::number(value, 'f', 2);
}

QString shadowFailureText(ShadowFailure failure)
{
    switch (failure) {
    case ShadowFailure::offPhoto:
        return tr("too near the photo's edge");
    case ShadowFailure::notSunward:
        return tr("the first position does not lie toward the Sun from the second");
    case ShadowFailure::tooShort:
        return tr("the shadow there is shorter than twice the seeing's blur, which cannot tell its ends apart");
    case ShadowFailure::noShadow:
        break;
    }
    return tr("no shadow between two lit sides there");
}

// The shadow from the foot of what casts it (`from`) to its end (`to`): its
// ends found on the photo near the positions given, along the Sun's
// direction through the end, or, failing that, the positions as given, half a
// pixel each; and why they were not found.
struct ReadShadow {
    std::optional<ShadowMeasure> measure;
    std::optional<ShadowEnds> ends;
    ShadowFailure failure = ShadowFailure::noShadow;
};
ReadShadow readShadow(const GreyLevels& grey, const RegisteredPhoto& photo, Click from, Click to,
                      SelenoPosition subsolar)
{
    const PhotoPosition caster = photoPositionOf(photo, from), tip = photoPositionOf(photo, to);
    ReadShadow read;
    if (const std::optional<double> sunward = sunwardOnPhoto(photo, tip, subsolar)) {
        const ShadowEndsResult found = findShadowEnds(grey.raster(), photo.flipHeight, tip, caster, *sunward);
        read.ends = found.ends;
        read.failure = found.failure;
    }
    read.measure = read.ends ? measureShadow(photo, read.ends->caster, read.ends->tip, read.ends->casterError,
                                             read.ends->tipError, subsolar)
                             : measureShadow(photo, caster, tip, 0.5, 0.5, subsolar);
    return read;
}

}  // namespace

int runMeasure(const DevelopCommand& command)
{
    const PlannedPhoto planned = loadAndPlan(command);
    if (!planned.error.isEmpty())
        return fail(planned.error);
    for (const QString& warning : planned.warnings)
        warn(command.photo + QStringLiteral(": ") + warning);
    const RegisteredPhoto& photo = planned.plan->photo;
    const GreyLevels grey = command.sun ? greyLevels(planned.image) : GreyLevels{};
    QTextStream out(stdout);
    if (!command.json)
        out << tr("registration: %1").arg(registrationText(photo.registration, planned.alignment, planned.camera))
            << Qt::endl;
    QJsonArray measures;
    int failed = 0;
    for (std::size_t n = 0; n < command.measures.size(); ++n) {
        const auto& [fromClick, toClick] = command.measures[n];
        const std::optional<MeasuredEnd> from = measuredEnd(photo, fromClick);
        const std::optional<MeasuredEnd> to = measuredEnd(photo, toClick);
        if (!from || !to) {
            warn(tr("--measure %1: %2,%3 lies off the Moon's disc under the registration")
                     .arg(n + 1)
                     .arg(from ? toClick.column : fromClick.column)
                     .arg(from ? toClick.row : fromClick.row));
            ++failed;
            continue;
        }
        // Half a pixel at each end, each at its own scale on the Moon.
        const double km = kilometres(from->position, to->position);
        const double kmError = 0.5 * (from->kmPerPixel + to->kmPerPixel);
        QString line = tr("measure %1: %2,%3 at %4, %5 to %6,%7 at %8, %9: %10 km (± %11 km for half a pixel at each end)")
                           .arg(n + 1)
                           .arg(fromClick.column).arg(fromClick.row)
                           .arg(degrees(from->position.lon), degrees(from->position.lat))
                           .arg(toClick.column).arg(toClick.row)
                           .arg(degrees(to->position.lon), degrees(to->position.lat), kmText(km), kmText(kmError));
        QJsonObject json{{"from", QJsonArray{fromClick.column, fromClick.row}},
                         {"to", QJsonArray{toClick.column, toClick.row}},
                         {"fromLon", from->position.lon / radPerDeg}, {"fromLat", from->position.lat / radPerDeg},
                         {"toLon", to->position.lon / radPerDeg}, {"toLat", to->position.lat / radPerDeg},
                         {"distanceKm", km}, {"distanceErrorKm", kmError}};
        if (command.sun) {
            const ReadShadow shadow = readShadow(grey, photo, fromClick, toClick, *command.sun);
            const double elevation = shadow.measure ? shadow.measure->elevation
                                                    : sunElevation(to->position, *command.sun);
            if (!shadow.measure || !std::isfinite(shadow.measure->height)) {
                line += tr("; no height: the Sun stands %1 degrees high at the shadow's end")
                            .arg(elevation / radPerDeg, 0, 'f', 2);
            } else {
                const ShadowMeasure& m = *shadow.measure;
                const QString formula =
                    tr("h = R (cos e / cos(e + L/R) - 1), R 1737.4 km, L to the foot of the point on the Sun's ray "
                       "seen at the caster (the relief's parallax, %1 km of length, taken out); a tip off the mean "
                       "sphere moves h by %2 % of its own height")
                        .arg(kmText(m.parallax * moonRadiusKm))
                        .arg(100 * m.tipHeightShare, 0, 'f', 1);
                if (shadow.ends) {
                    // Surface columns and rows, as --measure takes them.
                    const PhotoPosition caster{shadow.ends->caster.x, surfaceRow(shadow.ends->caster.y, photo.flipHeight)};
                    const PhotoPosition tip{shadow.ends->tip.x, surfaceRow(shadow.ends->tip.y, photo.flipHeight)};
                    line += tr("; as a shadow, its ends found on the photo at %1,%2 and %3,%4 (± %5 and %6 px "
                               "along the Sun's direction), %7 km long with the Sun %8 degrees high at its end: "
                               "height %9 km (%10; ± %11 km)")
                                .arg(pixels(caster.x), pixels(caster.y), pixels(tip.x), pixels(tip.y),
                                     pixels(shadow.ends->casterError), pixels(shadow.ends->tipError),
                                     kmText(m.length * moonRadiusKm))
                                .arg(elevation / radPerDeg, 0, 'f', 3)
                                .arg(kmText(m.height * moonRadiusKm), formula, kmText(m.heightError * moonRadiusKm));
                    json["shadowFrom"] = QJsonArray{caster.x, caster.y};
                    json["shadowTo"] = QJsonArray{tip.x, tip.y};
                    json["shadowEndErrorsPx"] = QJsonArray{shadow.ends->casterError, shadow.ends->tipError};
                } else {
                    line += tr("; as a shadow from the positions as given (its ends not found on the photo: %1), "
                               "%2 km long with the Sun %3 degrees high at its end: height %4 km (%5; ± %6 km for "
                               "half a pixel at each end)")
                                .arg(shadowFailureText(shadow.failure), kmText(m.length * moonRadiusKm))
                                .arg(elevation / radPerDeg, 0, 'f', 3)
                                .arg(kmText(m.height * moonRadiusKm), formula, kmText(m.heightError * moonRadiusKm));
                }
                json["shadowFound"] = shadow.ends.has_value();
                json["shadowLengthKm"] = m.length * moonRadiusKm;
                json["sunElevationDeg"] = elevation / radPerDeg;
                json["heightKm"] = m.height * moonRadiusKm;
                json["heightErrorKm"] = m.heightError * moonRadiusKm;
                json["parallaxKm"] = m.parallax * moonRadiusKm;
                json["tipHeightShare"] = m.tipHeightShare;
            }
        }
        measures.append(json);
        if (!command.json)
            out << line << Qt::endl;
    }
    if (command.json)
        out << QJsonDocument(QJsonObject{{"photo", command.photo},
                                         {"registration", registrationJson(photo.registration, planned.alignment,
                                                                           planned.camera)},
                                         {"measures", measures}})
                   .toJson(QJsonDocument::Compact)
            << Qt::endl;
    return failed ? 1 : 0;
}

}  // namespace moon
