// Close-ups registered with no clicks and no limb, on rendered photographs of
// a few hundred kilometres at the terminator, with relief, seeing and noise,
// of known geometry: found from a rough centre and a scale hint, and refused
// when the hint is far off or the field shows nothing to match.
#include "close_up.h"
#include "degree.h"
#include "grey_levels.h"
#include "photo_geometry.h"
#include "render_photo.h"
#include "rendered_truth.h"
#include "test_support.h"  // albedo(), radians() (tests/tools)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

namespace moon {
namespace {

using test::albedo;
using test::radians;

constexpr ViewCentre view{0.09, -0.07};
constexpr double kmPerRadius = 1737.4;

struct CloseUp {
    const char* name;
    double lonDeg, latDeg;  // what the photograph's middle shows
    double sunAboveDeg;     // the Sun's height over the middle's horizon, toward the east
    double rotationDeg;
    bool mirrored;
    double kmPerPixel;
    int width, height;
    double seeing;
    int depth;
};
void PrintTo(const CloseUp& c, std::ostream* os) { *os << c.name; }

// The subsolar point on the middle's parallel, `sunAbove` over its horizon
// toward the east: the terminator a little west of the middle.
SelenoPosition sunFor(const CloseUp& c)
{
    return {radians(c.lonDeg + 90 - c.sunAboveDeg), 0.0};
}

PhotoGeometry geometryOf(const CloseUp& c)
{
    PhotoGeometry g{c.width, c.height, view,
                    Registration{kmPerRadius / c.kmPerPixel, radians(c.mirrored ? -c.rotationDeg : c.rotationDeg), 0,
                                 0, c.mirrored}};
    const PhotoPosition at = photoPosition(g, {radians(c.lonDeg), radians(c.latDeg)});
    g.disc.centreX = (c.width - 1) / 2.0 - at.x;
    g.disc.centreY = (c.height - 1) / 2.0 - at.y;
    return g;
}

GreyLevels render(const CloseUp& c)
{
    PhotoLight light;
    light.sun = sunFor(c);
    light.relief = &CraterField::standard();
    light.earthshine = 0.005;
    light.seeing = c.seeing;
    light.noise = c.depth == 16 ? 300 : 2;
    light.depth = c.depth;
    light.gain = 1.2;
    return greyLevels(renderPhoto(albedo(), geometryOf(c), light));
}

CloseUpRequest requestFor(const CloseUp& c, double nearOffLonDeg, double nearOffLatDeg, double scaleOff = 1.0)
{
    return {view, sunFor(c), {radians(c.lonDeg + nearOffLonDeg), radians(c.latDeg + nearOffLatDeg)},
            scaleOff * kmPerRadius / c.kmPerPixel, c.mirrored};
}

class CloseUpScenes : public testing::TestWithParam<CloseUp> {};

TEST_P(CloseUpScenes, foundFromARoughCentreAndScale)
{
    const CloseUp& c = GetParam();
    const PhotoGeometry truth = geometryOf(c);
    const GreyLevels photo = render(c);
    const CloseUpResult found =
        findCloseUp(photo.raster(), truth.flipHeight(), albedo().raster(), requestFor(c, 1.5, -1.0, 1.06));
    ASSERT_TRUE(found.fit) << "failure " << int(found.failure) << " best " << found.best.match << " at "
                           << found.best.registration.rotation / radPerDeg << " runner-up "
                           << (found.runnerUp ? found.runnerUp->match : 0);
    const Registration& r = found.fit->best.registration;
    // A few kilometres on the Moon, and no more than twice the error the
    // fit expects of itself.
    const double shift = frameShift(r, truth.disc, c.width, c.height);
    EXPECT_LT(shift, 6.0);
    EXPECT_LT(shift, 2 * found.fit->errorEstimate);
    EXPECT_EQ(r.mirrored, c.mirrored);
    EXPECT_NEAR(std::remainder(r.rotation - truth.disc.rotation, 2 * std::numbers::pi) / radPerDeg, 0, 1.0);
    EXPECT_NEAR(found.fit->best.middle.lon / radPerDeg, c.lonDeg, 0.2);
    EXPECT_NEAR(found.fit->best.middle.lat / radPerDeg, c.latDeg, 0.2);
    EXPECT_GE(found.fit->detail, 0.3);
}

const CloseUp scenes[] = {
    {"copernicusMorning", -20, 10, 6, 30, false, 0.5, 640, 480, 1.5, 8},
    {"mareEdgeTurned16Bit", 20, 25, 15, 200, false, 0.6, 600, 450, 2.0, 16},
    {"serenitatisMirrored", 25, 20, 12, -75, true, 0.45, 640, 480, 1.2, 8},
};
INSTANTIATE_TEST_SUITE_P(Rendered, CloseUpScenes, testing::ValuesIn(scenes));

const CloseUp copernicus = scenes[0];

GreyLevels flat(int level, double noise)
{
    QImage image(400, 300, QImage::Format_Grayscale8);
    unsigned seed = 7;
    for (int r = 0; r < image.height(); ++r)
        for (int c = 0; c < image.width(); ++c) {
            seed = seed * 1103515245u + 12345u;
            const double value = level + noise * ((seed >> 16) % 200 / 100.0 - 1);
            image.scanLine(r)[c] = static_cast<uchar>(std::clamp(value, 0.0, 255.0));
        }
    return greyLevels(image);
}

// What cannot be matched is refused, and why: a rough centre far from the
// field, a frame with nothing on it, the night side, a centre on the far
// side, and an even highland where several poses match as well (both named).
TEST(CloseUpRefusals, nameWhyAndFindNothing)
{
    const PhotoGeometry truth = geometryOf(copernicus);
    const GreyLevels photo = render(copernicus);
    const auto search = [&](const GreyLevels& picture, const CloseUpRequest& request) {
        return findCloseUp(picture.raster(), *flipHeightFor(picture.raster().height), albedo().raster(), request);
    };
    // Far off along the terminator and across it: nothing there matches.
    for (const auto& [lon, lat] : {std::pair{18.0, 0.0}, std::pair{0.0, 15.0}}) {
        const CloseUpResult farOff = search(photo, requestFor(copernicus, lon, lat));
        EXPECT_FALSE(farOff.fit) << lon << "," << lat << ": found "
                                 << frameShift(farOff.fit->best.registration, truth.disc, copernicus.width,
                                               copernicus.height)
                                 << " px from the truth";
    }
    EXPECT_EQ(search(flat(90, 3), requestFor(copernicus, 0, 0)).failure, CloseUpFailure::featureless);
    EXPECT_EQ(search(flat(2, 2), requestFor(copernicus, 0, 0)).failure, CloseUpFailure::featureless);
    EXPECT_EQ(search(photo, requestFor(copernicus, 120, 0)).failure, CloseUpFailure::nearOffDisc);
    // Scale hints a thousand times too coarse (metres taken for kilometres) or
    // too fine, and ones that overflow or vanish: refused before any search.
    for (const auto& [scaleOff, failure] :
         {std::pair{1e-3, CloseUpFailure::fieldWiderThanMoon}, std::pair{0.0, CloseUpFailure::fieldWiderThanMoon},
          std::pair{1e4, CloseUpFailure::fieldWithinAlbedoPixel},
          std::pair{std::numeric_limits<double>::infinity(), CloseUpFailure::fieldWithinAlbedoPixel}})
        EXPECT_EQ(search(photo, requestFor(copernicus, 0, 0, scaleOff)).failure, failure) << scaleOff;

    const CloseUp highlands{"southernHighlands", -5, -40, 8, -75, true, 0.45, 640, 480, 1.2, 8};
    const CloseUpResult even = search(render(highlands), requestFor(highlands, 0.5, 0.5));
    ASSERT_FALSE(even.fit);
    EXPECT_EQ(even.failure, CloseUpFailure::ambiguous);
    ASSERT_TRUE(even.runnerUp);
    EXPECT_GT(even.best.match, 0.5);
    EXPECT_GT(even.runnerUp->match, 0.5);
}

}  // namespace
}  // namespace moon
