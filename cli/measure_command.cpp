#include "measure_command.h"

#include "crater_catalogue.h"
#include "degree.h"
#include "command_messages.h"
#include "develop_plan.h"
#include "registered_photo.h"
#include "registration_report.h"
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

std::optional<MeasuredEnd> measuredEnd(const RegisteredPhoto& photo, Click click)
{
    const auto at = [&](double dx, double dy) {
        return selenoPosition(photo, {click.column + dx, photoYOfRow(double(click.row), photo.flipHeight) + dy});
    };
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

}  // namespace

int runMeasure(const DevelopCommand& command)
{
    const PlannedPhoto planned = loadAndPlan(command);
    if (!planned.error.isEmpty())
        return fail(planned.error);
    for (const QString& warning : planned.warnings)
        warn(command.photo + QStringLiteral(": ") + warning);
    const RegisteredPhoto& photo = planned.plan->photo;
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
            // The shadow runs from the foot of what casts it to its end, where the
            // Sun's elevation counts; the end's half pixel moves that elevation too.
            const double elevation = sunElevation(to->position, *command.sun);
            const double angle = km / moonRadiusKm;
            const double height = shadowHeight(angle, elevation) * moonRadiusKm;
            const double heightError =
                std::fabs(shadowHeight(angle + kmError / moonRadiusKm, elevation) * moonRadiusKm - height)
                + std::fabs(shadowHeight(angle, elevation + 0.5 * to->kmPerPixel / moonRadiusKm) * moonRadiusKm - height);
            if (elevation <= 0.0 || !std::isfinite(height)) {
                line += tr("; no height: the Sun stands %1 degrees high at the shadow's end")
                            .arg(elevation / radPerDeg, 0, 'f', 2);
            } else {
                line += tr("; as a shadow with the Sun %1 degrees high at its end: height %2 km "
                           "(h = R (cos e / cos(e + L/R) - 1), R 1737.4 km; ± %3 km for half a pixel at each end)")
                            .arg(elevation / radPerDeg, 0, 'f', 3)
                            .arg(kmText(height), kmText(heightError));
                json["sunElevationDeg"] = elevation / radPerDeg;
                json["heightKm"] = height;
                json["heightErrorKm"] = heightError;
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
