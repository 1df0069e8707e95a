#include "develop.h"

#include "degree.h"
#include "numbers.h"
#include "translations.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace moon {

DevelopTexts startDevelopTexts()
{
    using namespace startText;
    return {viewLon, viewLat, ref1Lon, ref1Lat, ref2Lon, ref2Lat,
            mapWidth, mapHeight, mapCentreLon, mapCentreLat};
}

double readBox(const QString& text)
{
    return readNumber(text.toStdString());
}

std::optional<PhotoPixel> photoPixelAt(Click click, std::int16_t flipHeight)
{
    const auto x = roundToInt16(click.column);
    const auto y = roundToInt16(photoYOfRow(click.row, flipHeight));
    if (!x || !y)
        return std::nullopt;
    return PhotoPixel{*x, *y};
}

UnfoldJob DevelopPlan::job(const ConstRaster& cleanCopy, const Raster& map, const UnfoldOptions& options) const
{
    return {photo, params, cleanCopy, map, options};
}

MapParamsResult readMapParams(const DevelopTexts& texts, double degToRad)
{
    const auto width = roundToInt16(readBox(texts.mapWidth));
    const auto height = roundToInt16(readBox(texts.mapHeight));
    if (!width || !height)
        return {std::nullopt, MapSetupFailure::sizeNotInt16};
    // The result view's outer size, W + 3 by H + 3, must be a 16-bit size.
    const auto outerWidth = add16(*width, 3);
    const auto outerHeight = add16(*height, 3);
    if (!outerWidth || !outerHeight)
        return {std::nullopt, MapSetupFailure::sizeTooLarge};
    if (*outerWidth < 0 || *outerHeight < 0)
        return {std::nullopt, MapSetupFailure::sizeNegative};
    return {UnfoldParams{*width, *height, readBox(texts.mapCentreLon) * degToRad,
                         readBox(texts.mapCentreLat) * degToRad},
            {}};
}

DevelopPlanResult planDevelop(const DevelopTexts& texts, PhotoPixel refPixel1, PhotoPixel refPixel2,
                              std::int16_t flipHeight, double degToRad)
{
    const auto degrees = [degToRad](const QString& text) { return readBox(text) * degToRad; };
    const ViewCentre view{degrees(texts.viewLon), degrees(texts.viewLat)};
    const ReferencePoint point1{refPixel1, {degrees(texts.ref1Lon), degrees(texts.ref1Lat)}};
    const ReferencePoint point2{refPixel2, {degrees(texts.ref2Lon), degrees(texts.ref2Lat)}};
    const RegistrationResult fitted = fitRegistration(point1, point2, view);
    if (!fitted.registration)
        return {std::nullopt, fitted.failure};

    const MapParamsResult map = readMapParams(texts, degToRad);
    if (!map.params)
        return {std::nullopt, map.failure};
    return {DevelopPlan{{*fitted.registration, view, flipHeight}, *map.params}, {}};
}

DevelopPlanResult planDevelop(const DevelopTexts& texts, Click click1, Click click2, int photoHeight)
{
    const std::optional<std::int16_t> flipHeight = flipHeightFor(photoHeight);
    if (!flipHeight)
        return {std::nullopt, ClickFailure::photoTooTall};
    const std::optional<PhotoPixel> refPixel1 = photoPixelAt(click1, *flipHeight);
    if (!refPixel1)
        return {std::nullopt, ClickFailure::click1OutOfRange};
    const std::optional<PhotoPixel> refPixel2 = photoPixelAt(click2, *flipHeight);
    if (!refPixel2)
        return {std::nullopt, ClickFailure::click2OutOfRange};
    return planDevelop(texts, *refPixel1, *refPixel2, *flipHeight, radPerDeg);
}

QSize resultViewSize(const UnfoldParams& params)
{
    return {params.mapWidth + 3, params.mapHeight + 3};
}

QString albedoMapFile()
{
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/moon-unfold/moon-albedo-2048x1024.jpg");
    return QFileInfo::exists(installed) ? installed : QStringLiteral(MOON_ALBEDO_MAP);
}

QString describe(RegistrationFailure failure)
{
    switch (failure) {
    case RegistrationFailure::samePosition:
        return tr("The two reference points' longitudes and latitudes name the same place on the Moon.");
    case RegistrationFailure::samePixel:
        return tr("The two reference points were clicked on the same pixel of the photo.");
    case RegistrationFailure::centreOutOfRange:
        return tr("The disc centre lies too far from the photo (beyond -32768..32767).");
    case RegistrationFailure::notFinite:
        return tr("The longitudes and latitudes are too large to compute with.");
    }
    return {};
}

QString describe(const AlignResult& result, bool mirrored)
{
    struct Words {
        const AlignResult& result;
        bool mirrored;
        QString point() const { return result.point ? QString::number(*result.point + 1) : QString(); }
        QString operator()(PointFitFailure failure) const
        {
            switch (failure) {
            case PointFitFailure::tooFewPoints:
                return tr("The registration needs two or more reference points, or the disc's edge and one.");
            case PointFitFailure::notFinite:
                return tr("Reference point %1 is not a number that can be computed with.").arg(point());
            case PointFitFailure::farSide:
                return tr("Reference point %1 lies on the far side of the Moon at this view centre.").arg(point());
            case PointFitFailure::samePosition:
                return tr("The reference points all name one place on the Moon's disc.");
            case PointFitFailure::samePixel:
                return tr("The reference points all lie on one pixel of the photo.");
            case PointFitFailure::offDisc:
                return tr("Reference point %1 lies outside the Moon's disc.").arg(point());
            case PointFitFailure::wrongHandedness:
                return mirrored ? tr("The points fit a photo that is not mirror-reversed far better.")
                                : tr("The points fit a mirror-reversed photo far better.");
            case PointFitFailure::inconsistent:
                return tr("The reference points disagree by more than 5 pixels on average; check their positions "
                          "and the view centre.");
            }
            return {};
        }
        QString operator()(LimbFailure failure) const
        {
            switch (failure) {
            case LimbFailure::noContrast:
                return tr("No disc stands out from the sky in this photo.");
            case LimbFailure::noLimb:
                return tr("No lit limb of the Moon was found in this photo.");
            case LimbFailure::tooLittleLimb:
                return tr("Too little of the lit limb shows to fit the disc.");
            case LimbFailure::poorFit:
                return tr("The edge found is not the circle of a limb.");
            }
            return {};
        }
        QString operator()(RefineFailure failure) const
        {
            switch (failure) {
            case RefineFailure::tooLittleDisc:
                return tr("Too little of the lit disc lies away from the limb and the terminator to match.");
            case RefineFailure::poorMatch:
                return tr("The photo does not match the Moon drawn at this registration (match %1); check the view "
                          "centre and the reference points.")
                    .arg(QString::number(result.match, 'f', 2));
            case RefineFailure::diverged:
                return tr("The match wandered far from the registration it started from; check the view centre "
                          "and the reference points.");
            }
            return {};
        }
    };
    return std::visit(Words{result, mirrored}, result.failure);
}

QString describe(MapSetupFailure failure)
{
    switch (failure) {
    case MapSetupFailure::sizeNotInt16:
    case MapSetupFailure::sizeTooLarge:
        return tr("The map's width or height is too large (32764 at most).");
    case MapSetupFailure::sizeNegative:
        return tr("The map's width or height is too small (-3 at least).");
    }
    return {};
}

}  // namespace moon
