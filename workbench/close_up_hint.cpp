#include "close_up_hint.h"

#include "apparent_moon.h"
#include "camera.h"
#include "crater_names.h"
#include "degree.h"
#include "messages.h"
#include "numbers.h"
#include "translations.h"

#include <cmath>
#include <numbers>

namespace moon {
namespace {

// The text's number, its full-width forms read as ASCII; none when the text
// is anything else.
std::optional<double> numberIn(const QString& text)
{
    bool ok = false;
    const double value =
        QString::fromStdString(withAsciiForms(text.trimmed().toStdString())).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// A feature's position by its name, or LON,LAT in degrees.
std::variant<SelenoPosition, QString> placeIn(const QString& text)
{
    const QString place = text.trimmed();
    if (std::any_of(place.begin(), place.end(), [](QChar c) { return c.isLetter(); })) {
        const CraterByName found = craterByName(place);
        if (!found.crater)
            return found.error;
        return SelenoPosition{found.crater->lonDeg * radPerDeg, found.crater->latDeg * radPerDeg};
    }
    QString ascii = place;
    ascii.replace(u'，', u',');
    const QStringList parts = ascii.split(u',');
    const std::optional<double> lon = parts.size() == 2 ? numberIn(parts[0]) : std::nullopt;
    const std::optional<double> lat = parts.size() == 2 ? numberIn(parts[1]) : std::nullopt;
    if (!lon || !lat || std::fabs(*lon) > 360 || std::fabs(*lat) > 90)
        return tr("The rough centre \"%1\" is neither a feature's name nor a longitude and latitude in degrees "
                  "(LON,LAT, such as -20.1,9.7).")
            .arg(text);
    return SelenoPosition{*lon * radPerDeg, *lat * radPerDeg};
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// "the middle at -20.01, 10.02, turned 30.2 degrees (match 0.94)"
QString poseText(const CloseUpCandidate& pose)
{
    return tr("the middle at %1, %2, turned %3 degrees (match %4)")
        .arg(fixed(pose.middle.lon / radPerDeg, 2), fixed(pose.middle.lat / radPerDeg, 2),
             fixed(std::remainder(pose.registration.rotation, 2 * std::numbers::pi) / radPerDeg, 1),
             fixed(pose.match, 2));
}

}  // namespace

CloseUpHint readCloseUpHint(const CloseUpTexts& texts, ViewCentre view)
{
    const std::variant<SelenoPosition, QString> near = placeIn(texts.place);
    if (const QString* error = std::get_if<QString>(&near))
        return {std::nullopt, *error};
    const std::optional<double> km = numberIn(texts.kmPerPixel);
    if (!km || !(*km > 0.0))
        return {std::nullopt, tr("The scale \"%1\" is not a number of kilometres per photo pixel above 0.")
                                  .arg(texts.kmPerPixel)};
    const std::optional<UtcTime> time = parseUtcTime(withAsciiForms(texts.time.trimmed().toStdString()));
    if (!time)
        return {std::nullopt, tr("The time \"%1\" is not a date and time such as 2026-12-20T02:00:00Z (UTC) or "
                                 "2026-12-20T11:00:00+09:00.")
                                  .arg(texts.time)};
    const ApparentMoonResult moon = apparentMoon(*time, std::nullopt);
    if (!moon.moon)
        return {std::nullopt, describe(moon.failure)};
    return {CloseUpRequest{view, subsolarPoint(*moon.moon), std::get<SelenoPosition>(near), moonRadiusKm / *km,
                           texts.mirrored},
            QString()};
}

QString closeUpQuestion(const CloseUpFit& fit)
{
    const Registration& r = fit.best.registration;
    QString question = tr("Close-up registration\nFound: %1, %2\nScale: %3 km per pixel (%4 pixels per Moon radius)\n")
                           .arg(poseText(fit.best), r.mirrored ? tr("mirror-reversed") : tr("not mirror-reversed"))
                           .arg(fixed(moonRadiusKm / r.scale, 3), fixed(r.scale, 1));
    if (fit.runnerUp)
        question += tr("Next best: %1\n").arg(poseText(*fit.runnerUp));
    return question
           + tr("Albedo match %1; error estimate %2 pixels\n").arg(fixed(fit.detail, 2), fixed(fit.errorEstimate, 2))
           + tr("The reference points are placed on the photograph where this registration puts them.\n")
           + tr("Develop with this registration?");
}

QString describe(const CloseUpResult& result)
{
    const QString scale = QString::number(result.pixelSpan * moonRadiusKm, 'g', 3);
    const QString limit = QString::number(result.fieldLimit * moonRadiusKm, 'g', 4);
    switch (result.failure) {
    case CloseUpFailure::fieldWiderThanMoon:
        return tr("At %1 km per pixel the photograph's %2 pixels across span more than the Moon's diameter of %3 km: "
                  "it is no close-up. Check the scale; a photograph of the whole disc is registered by the step "
                  "box's other entry.")
            .arg(scale).arg(result.fieldPixels).arg(limit);
    case CloseUpFailure::fieldWithinAlbedoPixel:
        return tr("At %1 km per pixel the photograph's %2 pixels across lie within one pixel of the albedo map "
                  "(%3 km): it shows nothing to match. Check the scale.")
            .arg(scale).arg(result.fieldPixels).arg(limit);
    case CloseUpFailure::nearOffDisc:
        return tr("The rough centre lies on the far side of the Moon at the view centre the boxes give.");
    case CloseUpFailure::featureless:
        return tr("The photograph shows too little light or contrast to be matched against the Moon.");
    case CloseUpFailure::poorMatch:
        return tr("No pose about the rough centre matches the Moon lit as at that time well enough (best: %1); "
                  "check the rough centre, the scale, the time and the view centre.")
            .arg(poseText(result.best));
    case CloseUpFailure::ambiguous:
        return tr("Two poses match nearly equally well: %1 and %2; a closer rough centre or two clicks decide.")
            .arg(poseText(result.best), poseText(*result.runnerUp));
    case CloseUpFailure::uncertain:
        return tr("The match places the photograph only to about %1 pixels; best: %2.")
            .arg(fixed(result.errorEstimate, 1), poseText(result.best));
    }
    return {};
}

}  // namespace moon
