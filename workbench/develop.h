// Develop, shared by the window and the batch command: box texts become a
// registration and the map's layout, and the map is unfolded into a raster.
// The window and moon-develop differ only in where the texts come from and where
// the raster goes, so both produce the same pixels.
#pragma once

#include "align.h"
#include "picture.h"
#include "registration.h"
#include "unfold.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace moon {

// The texts develop reads, in degrees and pixels, as the boxes hold them.
struct DevelopTexts {
    QString viewLon;
    QString viewLat;
    QString ref1Lon;
    QString ref1Lat;
    QString ref2Lon;
    QString ref2Lat;
    QString mapWidth;
    QString mapHeight;
    QString mapCentreLon;
    QString mapCentreLat;
};

// The texts the window's boxes hold at start; moon-develop takes them as its defaults.
namespace startText {
inline constexpr const char* viewLon = "6.3";
inline constexpr const char* viewLat = "-6.8";
inline constexpr const char* ref1Lon = "-13.9";
inline constexpr const char* ref1Lat = "-52.0";
inline constexpr const char* ref2Lon = "-6.1";
inline constexpr const char* ref2Lat = "-66.2";
inline constexpr const char* mapWidth = "700";
inline constexpr const char* mapHeight = "900";
inline constexpr const char* mapCentreLon = "-10";
inline constexpr const char* mapCentreLat = "-57";
}  // namespace startText

DevelopTexts startDevelopTexts();

double readBox(const QString& text);

// A position over the photo view as the view reports it: surface column from
// the left and row from the top, fractions allowed.
struct Click {
    float column = 0.0f;
    float row = 0.0f;
};

// The photo pixel recorded for a click: x = column, y = photoYOfRow(row), each
// rounded to 16 bits. Empty when either does not fit.
std::optional<PhotoPixel> photoPixelAt(Click click, std::int16_t flipHeight);

// Why the map size is refused. The window's result view holds the map of
// W + 1 by H + 1 pixels inside a 1-pixel frame, in 16-bit sizes, and
// moon-develop takes the same sizes.
enum class MapSetupFailure {
    sizeNotInt16,  // the width or height read does not fit 16 bits
    sizeTooLarge,  // W + 3 or H + 3 leaves 16 bits
    sizeNegative,  // W or H below -3
};

// The sinusoidal map of the texts' size and centre at `scale` map pixels per
// Moon radius, or why the size is refused.
struct MapLayoutResult {
    std::optional<MapLayout> layout;
    MapSetupFailure failure = MapSetupFailure::sizeNotInt16;  // when empty
};
MapLayoutResult readMapLayout(const DevelopTexts& texts, double degToRad, double scale);

// Why a photograph and its clicks cannot be developed before the texts are read.
enum class ClickFailure {
    photoTooTall,       // beyond 16-bit photo coordinates
    click1OutOfRange,   // the click's photo pixel leaves 16 bits
    click2OutOfRange,
};

using DevelopFailure = std::variant<ClickFailure, RegistrationFailure, MapSetupFailure>;

// Develop up to the unfolding: the registered photograph and the map.
struct DevelopPlan {
    RegisteredPhoto photo;
    MapLayout map;

    // The unfolding of `cleanCopy` into `raster` (map.columns() x map.rows()).
    UnfoldJob job(const ConstRaster& cleanCopy, const Raster& raster, const UnfoldOptions& options = {}) const;
};

struct DevelopPlanResult {
    std::optional<DevelopPlan> plan;
    DevelopFailure failure;  // when empty
};

// The window's plan: the clicks recorded as refPixel1 and refPixel2 on a photo
// view of `flipHeight`. Every text is read with readNumber, angles times
// degToRad: the view centre, the reference positions, the map's size and centre.
// The map is sinusoidal at the registration's scale, so that a map pixel spans
// what a photo pixel spans at the disc centre.
DevelopPlanResult planDevelop(const DevelopTexts& texts, PhotoPixel refPixel1, PhotoPixel refPixel2,
                              std::int16_t flipHeight, double degToRad);

// The plan of a photograph registered otherwise (refined, fitted to more
// points or the edge, found with no clicks, or read from a file): the texts'
// map at the registration's scale. Both the window and moon-develop plan such
// a photograph through it.
DevelopPlanResult planDevelop(const DevelopTexts& texts, const RegisteredPhoto& photo, double degToRad);

// The same plan from the photograph's height and two clicks over it, as
// moon-develop, the tests and the benchmarks have them.
DevelopPlanResult planDevelop(const DevelopTexts& texts, Click click1, Click click2, int photoHeight);

// The map of `plan` drawn from `photo` in the photograph's own depth and
// channels into `map`, a blank of photo's kind (Picture::blank) of the plan's
// size, on `threads` threads; the same pixels on any number. The rows drawn
// are told as rowsInBands tells them.
void unfoldPicture(const DevelopPlan& plan, const Picture& photo, Picture& map, const UnfoldOptions& options,
                   int threads, const RowsFinished& rowsFinished = {}, const RowsFinished& rowsFromTop = {});

// The outer size of the result view that shows `map`: W + 3 by H + 3, the map
// and its frame.
QSize resultViewSize(const MapLayout& map);

// The albedo map registrations are matched against: the one installed beside
// the program, or the build's own.
QString albedoMapFile();

}  // namespace moon
