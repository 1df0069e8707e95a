/*
 * Registers a close-up photograph through findCloseUp and puts the outcome into words and JSON.
 * planCloseUp builds the search's request from the command: the Sun, the rough centre in radians
 * and the Moon's radius in pixels, derived from closeUpScale's km per pixel. A fit becomes an
 * Alignment and a DevelopPlan; without one, refusal turns the failure into a sentence. The scale
 * hint's reports call closeUpScale again with the same command and view, so they tell the hint the
 * search started from.
 */
#include "close_up_registration.h"

#include "camera.h"
#include "degree.h"
#include "numbers.h"
#include "translations.h"

#include <cmath>
#include <numbers>

namespace moon {
namespace {

double degrees(double radians)
{
    return radians / radPerDeg;
}

// A pose's rotation in -180..180 degrees.
double rotationDeg(const CloseUpCandidate& c)
{
    // The remainder takes off the nearest whole number of turns, so 350 degrees is told as -10,
    // where fmod would leave 350.
    return degrees(std::remainder(c.registration.rotation, 2 * std::numbers::pi));
}

QJsonObject candidateJson(const CloseUpCandidate& c)
{
    // The registration's scale is the Moon's radius in pixels, so the radius in km over it gives
    // km per pixel: at a scale of 1000, each pixel covers a thousandth of the radius.
    return {{"middle", QJsonObject{{"lon", degrees(c.middle.lon)}, {"lat", degrees(c.middle.lat)}}},
            {"rotationDeg", rotationDeg(c)},
            {"mirrored", c.registration.mirrored},
            {"kmPerPixel", moonRadiusKm / c.registration.scale},
            {"match", c.match}};
}

// "the middle at -20.01,10.02 turned 30.2 deg (match 0.94)"
QString candidateText(const CloseUpCandidate& c)
{
    return tr("the middle at %1,%2 turned %3 deg (match %4)")
        .arg(QString::number(degrees(c.middle.lon), 'f', 2), QString::number(degrees(c.middle.lat), 'f', 2),
             QString::number(rotationDeg(c), 'f', 1), QString::number(c.match, 'f', 2));
}

QString refusal(const CloseUpResult& result, const DevelopCommand& command)
{
    // The search measures in Moon radii, so both lengths are multiplied by the radius to be told
    // in km.
    const QString scale = QString::number(result.pixelSpan * moonRadiusKm, 'g', 3);
    const QString limit = QString::number(result.fieldLimit * moonRadiusKm, 'g', 4);
    switch (result.failure) {
    case CloseUpFailure::fieldWiderThanMoon:
        return tr("at %1 km per pixel the photograph's %2 pixels across span more than the Moon's diameter of %3 km: "
                  "it is no close-up; check the scale, or leave out --near to find the whole disc")
            .arg(scale).arg(result.fieldPixels).arg(limit);
    case CloseUpFailure::fieldWithinAlbedoPixel:
        return tr("at %1 km per pixel the photograph's %2 pixels across lie within one pixel of the albedo map "
                  "(%3 km): it shows nothing to match; check the scale")
            .arg(scale).arg(result.fieldPixels).arg(limit);
    case CloseUpFailure::nearOffDisc:
        // Tells the two coordinates as the command holds them, not the radians closeUpNear makes
        // of them, so the user sees the value to correct.
        return tr("--near %1,%2 lies on the far side of the Moon at the view centre of the photograph's time")
            .arg(command.nearLon, command.nearLat);
    case CloseUpFailure::featureless:
        return tr("the photograph shows too little light or contrast to be matched against the Moon");
    case CloseUpFailure::poorMatch:
        return tr("no pose about --near matches the Moon lit as at the photograph's time well enough (best: %1); "
                  "check --near, --photo-scale and the time")
            .arg(candidateText(result.best));
    case CloseUpFailure::ambiguous:
        // An ambiguous result must carry its runner-up, which is read here without a test.
        return tr("two poses match nearly equally well: %1 and %2; a closer --near or two clicks decide")
            .arg(candidateText(result.best), candidateText(*result.runnerUp));
    case CloseUpFailure::uncertain:
        return tr("the match places the photograph only to about %1 px (the fit moves that far when a quarter of "
                  "the photograph is left out); best: %2")
            .arg(QString::number(result.errorEstimate, 'f', 1), candidateText(result.best));
    }
    // Reached only by a failure the switch does not list; the caller's "--auto --near: " prefix
    // still keeps the error from being empty, which developMap would take for success.
    return {};
}

}  // namespace

SelenoPosition closeUpNear(const DevelopCommand& command)
{
    return {readBox(command.nearLon) * radPerDeg, readBox(command.nearLat) * radPerDeg};
}

// An explicit km per pixel wins and leaves the distance unset, which is how the reports below tell
// the two sources apart. Otherwise the Moon's distance, the pixel size and the focal length must
// all be set, since they are read unchecked.
CloseUpScale closeUpScale(const DevelopCommand& command, ViewCentre view)
{
    if (command.photoScaleKm)
        return {*command.photoScaleKm, std::nullopt};
    // The field lies nearer than the Moon's centre by the radius's share
    // toward the observer there.
    const double distance = command.moon->distanceKm - moonRadiusKm * nearSideDepth(closeUpNear(command), view);
    // Micrometres over millimetres are thousandths of a radian, hence the division by 1000; the
    // small angle times the distance is the length a pixel covers. With 3.75 um pixels and 2000
    // mm, a pixel spans 0.000001875 radians, or 0.7125 km at 380000 km.
    return {*command.pixelSizeUm / *command.focalLengthMm / 1000 * distance, distance};
}

PlannedPhoto planCloseUp(const DevelopCommand& command, const GreyRaster& photo, std::int16_t flipHeight,
                         ViewCentre view, const GreyRaster& albedo)
{
    // Tested before the request is built, which reads the Sun unchecked. In a session the hint
    // also names the line's time column, the other place a time can come from.
    if (!command.sun)
        return {{}, std::nullopt,
                tr("--near: the photograph's time is needed, for the Sun that lights the Moon it is matched "
                   "against: give --time%1, or a photograph whose EXIF records when it was taken")
                    .arg(command.batchFile.isEmpty() ? QString() : tr(" or the line's time column")),
                {}, {}};
    const CloseUpRequest request{view, *command.sun, closeUpNear(command),
                                 moonRadiusKm / closeUpScale(command, view).kmPerPixel, command.mirrored};
    const CloseUpResult found = findCloseUp(photo, flipHeight, albedo, request);
    // The failure is read only when there is no fit. The error text is what developMap tests
    // before it touches the plan, so a refusal must always carry one.
    if (!found.fit)
        return {{}, std::nullopt, QStringLiteral("--auto --near: ") + refusal(found, command), {}, {}};
    Alignment alignment;
    alignment.method = AlignMethod::closeUp;
    alignment.registration = found.fit->best.registration;
    alignment.closeUp = found.fit;
    alignment.errorEstimate = found.fit->errorEstimate;
    // The map's layout is read here because it needs the scale the fit has just found. The result
    // is used unchecked, so the command's layout texts must already be known to be readable.
    return {{},
            DevelopPlan{{alignment.registration, view, flipHeight, {}},
                        *readMapLayout(command.texts, radPerDeg, alignment.registration.scale).layout},
            QString(),
            alignment,
            {},
            {}};
}

QJsonObject scaleHintJson(const DevelopCommand& command, ViewCentre view)
{
    const CloseUpScale scale = closeUpScale(command, view);
    // No distance means the scale was given outright; the focal length and pixel size may then be
    // unset and must not be read.
    if (!scale.distanceKm)
        return {{"kmPerPixel", scale.kmPerPixel}, {"source", "photoScale"}};
    return {{"kmPerPixel", scale.kmPerPixel},
            {"source", "focalLength"},
            {"focalLengthMm", *command.focalLengthMm},
            {"pixelSizeUm", *command.pixelSizeUm},
            {"distanceKm", *scale.distanceKm}};
}

QString scaleHintText(const DevelopCommand& command, ViewCentre view)
{
    const CloseUpScale scale = closeUpScale(command, view);
    const QString km = QString::number(scale.kmPerPixel, 'f', 4);
    if (!scale.distanceKm)
        return tr("scale hint: %1 km per pixel from --photo-scale").arg(km);
    return tr("scale hint: %1 km per pixel from --focal-length %2 mm and --pixel-size %3 um at %4 km from the field")
        .arg(km, QString::number(*command.focalLengthMm, 'g', 10), QString::number(*command.pixelSizeUm, 'g', 10),
             QString::number(*scale.distanceKm, 'f', 0));
}

QJsonObject closeUpJson(const CloseUpFit& fit)
{
    // The runner-up's key is always written, with null when the fit has none, so a reader of the
    // report need not test for the key.
    return {{"found", candidateJson(fit.best)},
            {"runnerUp", fit.runnerUp ? QJsonValue(candidateJson(*fit.runnerUp)) : QJsonValue()},
            {"albedoMatch", fit.detail},
            {"errorEstimate", fit.errorEstimate}};
}

QString closeUpText(const CloseUpFit& fit)
{
    QString text = tr("fit: close-up: %1, %2 km per pixel, %3")
                       .arg(candidateText(fit.best),
                            QString::number(moonRadiusKm / fit.best.registration.scale, 'f', 3),
                            fit.best.registration.mirrored ? tr("mirror-reversed") : tr("not mirror-reversed"));
    if (fit.runnerUp)
        text += tr("; next best %1").arg(candidateText(*fit.runnerUp));
    // Two lines with no newline after the second; ending it is left to the caller.
    return text + QLatin1Char('\n')
           + tr("albedo match %1; error estimate %2 px (the fit with a quarter of the photograph left out)")
                 .arg(QString::number(fit.detail, 'f', 2), QString::number(fit.errorEstimate, 'f', 2));
}

}  // namespace moon
