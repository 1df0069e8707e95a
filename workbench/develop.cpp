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

UnfoldJob DevelopPlan::job(const ConstRaster& cleanCopy, const Raster& raster, const UnfoldOptions& options) const
{
    return {photo, map, cleanCopy, raster, options};
}

MapLayoutResult readMapLayout(const DevelopTexts& texts, double degToRad, double scale)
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
    return {MapLayout{Projection::sinusoidal,
                      {readBox(texts.mapCentreLon) * degToRad, readBox(texts.mapCentreLat) * degToRad},
                      scale, *width, *height},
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

    return planDevelop(texts, RegisteredPhoto{*fitted.registration, view, flipHeight}, degToRad);
}

DevelopPlanResult planDevelop(const DevelopTexts& texts, const RegisteredPhoto& photo, double degToRad)
{
    const MapLayoutResult map = readMapLayout(texts, degToRad, photo.registration.scale);
    if (!map.layout)
        return {std::nullopt, map.failure};
    return {DevelopPlan{photo, *map.layout}, {}};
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

void unfoldPicture(const DevelopPlan& plan, const Picture& photo, Picture& map, const UnfoldOptions& options,
                   int threads, const RowsFinished& rowsFinished, const RowsFinished& rowsFromTop)
{
    withPixelKind(map, [&](auto pixel) {
        using Pixel = decltype(pixel);
        unfoldInBands(BasicUnfoldJob<Pixel>{plan.photo, plan.map, pixelsOf<Pixel>(photo), pixelsOf<Pixel>(map), options},
                      threads, rowsFinished, rowsFromTop);
    });
}

QSize resultViewSize(const MapLayout& map)
{
    return {map.mapWidth + 3, map.mapHeight + 3};
}

QString albedoMapFile()
{
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/moon-unfold/moon-albedo-2048x1024.jpg");
    return QFileInfo::exists(installed) ? installed : QStringLiteral(MOON_ALBEDO_MAP);
}

}  // namespace moon
