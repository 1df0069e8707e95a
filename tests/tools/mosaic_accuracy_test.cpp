// A rendered session of known geometry: photographs at different librations,
// rotations, scales and exposures, with seeing and noise, one of them a
// close-up showing part of the disc, composed into one map and compared with
// the map rendered straight from the albedo map.
#include "compositor.h"
#include "exposure_survey.h"
#include "render_map.h"
#include "render_photo.h"
#include "test_support.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace moon::test {
namespace {

struct SessionPhoto {
    GeometryRow geometry;
    double gain;
    double offset;
};

// Librations of a few months, the camera turned and refocused between them, and
// a close-up panel of the south-western limb.
const SessionPhoto session[] = {
    {{"eastLibration", 460, 440, -7.0, 5.5, 200, 0, 230, 220, false}, 1.0, 0.0},
    {{"westLibration", 500, 480, 6.5, -6.0, 215, 40, 250, 240, false}, 0.6, 6.0},
    {{"southUp", 440, 420, 1.0, -1.5, 185, 183, 220, 210, false}, 1.3, -4.0},
    {{"closeUp", 360, 300, 6.0, -6.5, 420, 10, 330, 320, false}, 0.55, 0.0},
};

// The whole near side and the libration zones, at the largest photograph's scale.
const MapLayout mosaicMap{Projection::sinusoidal, {0.0, 0.0}, 215.0, 760, 660};

// The photograph as the camera gives it, seeing, noise and gain included, then
// raised by the session's offset (a sky glow or a bias), as 32-bit pixels.
QImage photographed(const SessionPhoto& photo, unsigned seed)
{
    PhotoLight light;
    light.seeing = 0.8;
    light.gain = photo.gain;
    light.noise = 2.0;
    light.seed = seed;
    QImage image = renderPhoto(albedo(), photo.geometry.geometry(), light).convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < image.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            const int level = std::clamp(static_cast<int>(std::lround(qGray(line[column]) + photo.offset)), 0, 255);
            line[column] = qRgb(level, level, level);
        }
    }
    return image;
}

MosaicPhoto registered(const PhotoGeometry& geometry)
{
    return {{geometry.disc, geometry.view, static_cast<std::int16_t>(geometry.flipHeight())}, std::nullopt};
}

ConstRaster rasterOf(const QImage& image)
{
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
            image.bytesPerLine() / 4};
}

struct Composed {
    QImage map;
    MosaicCompositor compositor;
    std::vector<Exposure> exposures;
};

// The session through the survey (unless `match` is off) and the compositor,
// each photograph rendered when it is handed over.
Composed compose(bool match, int threads)
{
    std::vector<QImage> photos;
    for (const SessionPhoto& photo : session)
        photos.push_back(photographed(photo, unsigned(photos.size() + 1)));
    std::vector<Exposure> exposures(std::size(session));
    if (match) {
        ExposureSurvey survey;
        for (std::size_t k = 0; k < photos.size(); ++k)
            survey.add(registered(session[k].geometry.geometry()), rasterOf(photos[k]), Resample::bilinear, threads);
        exposures = survey.fit();
    }
    Composed composed{QImage(mosaicMap.columns(), mosaicMap.rows(), QImage::Format_RGB32),
                      MosaicCompositor(mosaicMap, true), exposures};
    for (std::size_t k = 0; k < photos.size(); ++k)
        composed.compositor.add(registered(session[k].geometry.geometry()), rasterOf(photos[k]), exposures[k],
                                Resample::bilinear, threads);
    composed.compositor.render(Raster{reinterpret_cast<std::uint32_t*>(composed.map.bits()), composed.map.width(),
                                composed.map.height(), composed.map.bytesPerLine() / 4},
                               std::nullopt);
    return composed;
}

const Composed& matched()
{
    static const Composed composed = compose(true, 8);
    return composed;
}

const QImage& truth()
{
    static const QImage map = renderMap(albedo(), mosaicMap);
    return map;
}

// Whether the photograph of `geometry` shows map pixel (column, row) clearly:
// well on its near side and well inside its frame, on the sinusoidal map's
// own domain (the map's top corners reach more than half a turn round from
// its central meridian 0, onto places shown once already).
bool showsClearly(const PhotoGeometry& geometry, int column, int row)
{
    const SelenoPosition position = mapPosition(mosaicMap, {double(column), double(row)});
    const PhotoPosition at = photoPosition(geometry, position);
    return std::abs(position.lon) <= std::numbers::pi && nearSideDepth(position, geometry.view) > 0.2 && at.x > 5 && at.x < geometry.width - 6 && at.y > 5
           && at.y < geometry.height - 6;
}

bool anyShowsClearly(int column, int row)
{
    return std::any_of(std::begin(session), std::end(session),
                       [&](const SessionPhoto& photo) { return showsClearly(photo.geometry.geometry(), column, row); });
}

// Per photograph, over the map pixels where it counts most and which some
// photograph shows clearly: the gain that carries the truth onto the mosaic.
std::map<int, double> gainsByPhoto(const Composed& composed)
{
    std::map<int, std::pair<double, double>> sums;
    for (int row = 0; row < composed.map.height(); ++row)
        for (int column = 0; column < composed.map.width(); ++column) {
            const int photo = composed.compositor.coverageAt(column, row).photo;
            if (photo == 0 || !anyShowsClearly(column, row))
                continue;
            const double t = qGray(truth().pixel(column, row));
            sums[photo].first += qGray(composed.map.pixel(column, row)) * t;
            sums[photo].second += t * t;
        }
    std::map<int, double> gains;
    for (const auto& [photo, sum] : sums)
        gains[photo] = sum.first / sum.second;
    return gains;
}

TEST(MosaicOfARenderedSession, CoversEveryPixelThatAnyPhotographShows)
{
    int shown = 0;
    for (int row = 0; row < mosaicMap.rows(); ++row)
        for (int column = 0; column < mosaicMap.columns(); ++column)
            if (anyShowsClearly(column, row)) {
                ++shown;
                ASSERT_NE(matched().compositor.coverageAt(column, row).photo, 0) << column << "," << row;
            }
    EXPECT_GT(shown, 250000);
    // Each photograph counts most somewhere: the close-up over its part of the limb.
    EXPECT_EQ(gainsByPhoto(matched()).size(), std::size(session));
}

TEST(MosaicOfARenderedSession, FollowsTheGroundTruthAfterOneOverallGain)
{
    double cross = 0, truthSquared = 0;
    std::vector<std::pair<double, double>> pairs;
    for (int row = 0; row < mosaicMap.rows(); ++row)
        for (int column = 0; column < mosaicMap.columns(); ++column)
            if (anyShowsClearly(column, row)) {
                const double m = qGray(matched().map.pixel(column, row));
                const double t = qGray(truth().pixel(column, row));
                pairs.emplace_back(m, t);
                cross += m * t;
                truthSquared += t * t;
            }
    const double gain = cross / truthSquared;
    double difference = 0;
    for (const auto& [m, t] : pairs)
        difference += std::abs(m - gain * t);
    difference /= pairs.size();
    RecordProperty("overallGain", std::to_string(gain));
    RecordProperty("meanGreyDifference", std::to_string(difference));
    EXPECT_LE(difference, 4.0);
}

TEST(MosaicOfARenderedSession, ShowsNoExposureStepBetweenPhotographs)
{
    // Each photograph's part, set against the truth, needs the same gain; without
    // matching the session's exposures show through.
    const auto spread = [](const std::map<int, double>& gains) {
        const auto [low, high] = std::minmax_element(gains.begin(), gains.end(),
                                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        return high->second / low->second - 1;
    };
    const double matchedSpread = spread(gainsByPhoto(matched()));
    const double rawSpread = spread(gainsByPhoto(compose(false, 8)));
    RecordProperty("matchedGainSpread", std::to_string(matchedSpread));
    RecordProperty("rawGainSpread", std::to_string(rawSpread));
    EXPECT_LE(matchedSpread, 0.02);
    EXPECT_GE(rawSpread, 0.05);
}

// Whether map pixel (column, row) lies inside the frame of the photograph of
// `geometry`, on a part of the disc that it sees well.
bool inFrame(const PhotoGeometry& geometry, int column, int row)
{
    const SelenoPosition position = mapPosition(mosaicMap, {double(column), double(row)});
    const PhotoPosition at = photoPosition(geometry, position);
    return nearSideDepth(position, geometry.view) > 0.2 && at.x >= 0 && at.x <= geometry.width - 1 && at.y >= 0
           && at.y <= geometry.height - 1;
}

TEST(MosaicOfARenderedSession, ShowsNoSeam)
{
    // The step between horizontal neighbours of the mosaic, less the truth's own
    // step there, where a photograph's frame edge runs between them (the seams
    // an unfeathered mosaic shows), against the same a few pixels to either side.
    const QImage& map = matched().map;
    const auto error = [&](int c, int r) {
        const auto level = [](const QImage& image, int c, int r) { return double(qGray(image.pixel(c, r))); };
        return std::abs(level(map, c + 1, r) - level(map, c, r) - (level(truth(), c + 1, r) - level(truth(), c, r)));
    };
    const auto acrossEdge = [](int c, int r) {
        return std::any_of(std::begin(session), std::end(session), [&](const SessionPhoto& photo) {
            const PhotoGeometry geometry = photo.geometry.geometry();
            return inFrame(geometry, c, r) != inFrame(geometry, c + 1, r);
        });
    };
    constexpr int aside = 4;
    double seam = 0, nearby = 0;
    int seams = 0;
    for (int row = 0; row < mosaicMap.rows(); ++row)
        for (int column = aside; column + aside + 1 < mosaicMap.columns(); ++column) {
            if (!acrossEdge(column, row) || acrossEdge(column - aside, row) || acrossEdge(column + aside, row)
                || !anyShowsClearly(column - aside, row) || !anyShowsClearly(column + aside + 1, row))
                continue;
            seam += error(column, row);
            nearby += (error(column - aside, row) + error(column + aside, row)) / 2;
            ++seams;
        }
    ASSERT_GT(seams, 200);
    RecordProperty("seamStep", std::to_string(seam / seams));
    RecordProperty("nearbyStep", std::to_string(nearby / seams));
    EXPECT_LE(seam / seams, 1.1 * nearby / seams);
}

TEST(MosaicOfARenderedSession, IsTheSameOnOneThreadAsOnMany)
{
    const Composed single = compose(true, 1);
    EXPECT_EQ(single.map, matched().map);
}

}  // namespace
}  // namespace moon::test
