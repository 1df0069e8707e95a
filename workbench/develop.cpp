#include "develop.h"

#include "numbers.h"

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

double readDegrees(const QString& text, double degToRad)
{
    return readBox(text) * degToRad;
}

std::optional<PhotoPixel> photoPixelAt(float column, float row, std::int16_t flipHeight)
{
    const auto x = roundToInt16(column);
    const auto y = roundToInt16(flipHeight - row);
    if (!x || !y)
        return std::nullopt;
    return PhotoPixel{*x, *y};
}

std::optional<std::int16_t> flipHeightFor(int pictureHeight)
{
    const float outerHeight = static_cast<float>(pictureHeight + 2);
    return roundToInt16(outerHeight - 3.0f);
}

DevelopRegistration registerFromTexts(const DevelopTexts& texts, PhotoPixel refPixel1,
                                      PhotoPixel refPixel2, double degToRad)
{
    const ViewCentre view{readDegrees(texts.viewLon, degToRad), readDegrees(texts.viewLat, degToRad)};
    const ReferencePoint point1{refPixel1, {readDegrees(texts.ref1Lon, degToRad),
                                            readDegrees(texts.ref1Lat, degToRad)}};
    const ReferencePoint point2{refPixel2, {readDegrees(texts.ref2Lon, degToRad),
                                            readDegrees(texts.ref2Lat, degToRad)}};
    return {fitRegistration(point1, point2, view), view};
}

MapSetupResult mapSetupFromTexts(const DevelopTexts& texts, double degToRad)
{
    const auto width = roundToInt16(readBox(texts.mapWidth));
    const auto height = roundToInt16(readBox(texts.mapHeight));
    if (!width || !height)
        return {std::nullopt, MapSetupFailure::sizeNotInt16};
    const MapViewSizeResult size = mapViewSize(*width, *height);
    if (!size.size)
        return {std::nullopt, size.failure == MapSizeFailure::tooLarge
                                  ? MapSetupFailure::sizeTooLarge
                                  : MapSetupFailure::sizeNegative};
    const UnfoldParams params{*width, *height, readDegrees(texts.mapCentreLon, degToRad),
                              readDegrees(texts.mapCentreLat, degToRad)};
    return {MapSetup{params, *size.size}, {}};
}

QString describe(RegistrationFailure failure)
{
    switch (failure) {
    case RegistrationFailure::samePosition:
        return QStringLiteral("2つの基準点の緯度・経度が月面上の同じ位置を指しています。");
    case RegistrationFailure::samePixel:
        return QStringLiteral("2つの基準点が写真上の同じ画素でクリックされています。");
    case RegistrationFailure::centreOutOfRange:
        return QStringLiteral("月面中心の写真上の位置が大きすぎます（-32768〜32767 の範囲外）。");
    case RegistrationFailure::notFinite:
        return QStringLiteral("緯度・経度の値が大きすぎて計算できません。");
    }
    return {};
}

QString describe(MapSetupFailure failure)
{
    switch (failure) {
    case MapSetupFailure::sizeNotInt16:
    case MapSetupFailure::sizeTooLarge:
        return QStringLiteral("展開図の幅・高さが大きすぎます（32764 まで）。");
    case MapSetupFailure::sizeNegative:
        return QStringLiteral("展開図の幅・高さが小さすぎます（-3 まで）。");
    }
    return {};
}

}  // namespace moon
