// The disc's edge and the match against the albedo map on rendered
// photographs with a terminator, seeing, noise and earthshine, and their
// refusals.
#include "grey_levels.h"
#include "limb.h"
#include "point_fit.h"
#include "refine.h"
#include "render_photo.h"
#include "test_support.h"

#include <algorithm>
#include <array>
#include <random>

namespace moon::test {
namespace {

struct LitScene {
    const char* name;
    GeometryRow geometry;
    double sunLon, sunLat;  // the subsolar point, degrees
    int depth;
    double gain = 1.0;  // above 1 the bright limb clips
    double seeing = 1.2;  // sigma, pixels
};

void PrintTo(const LitScene& scene, std::ostream* out)
{
    *out << scene.name;
}

PhotoLight lightOf(const LitScene& scene)
{
    PhotoLight light;
    light.sun = SelenoPosition{radians(scene.sunLon), radians(scene.sunLat)};
    light.earthshine = 0.02;
    light.seeing = scene.seeing;
    light.noise = scene.depth == 16 ? 2.0 * 257 : 2.0;
    light.skyGradient = 0.01;
    light.depth = scene.depth;
    light.gain = scene.gain;
    return light;
}

GreyLevels render(const LitScene& scene)
{
    return greyLevels(renderPhoto(albedo(), scene.geometry.geometry(), lightOf(scene)));
}

// Two clicks as a hand places them: 0.7 pixels of scatter, whole pixels.
std::vector<PointObservation> handClicks(const PhotoGeometry& geometry, unsigned seed)
{
    const SelenoPosition craters[] = {{radians(-11.36), radians(-43.31)}, {radians(-20.08), radians(9.62)}};
    std::mt19937 random(seed);
    std::normal_distribution<double> scatter(0.0, 0.7);
    std::vector<PointObservation> clicks;
    for (const SelenoPosition& c : craters) {
        const PhotoPosition at = photoPosition(geometry, c);
        clicks.push_back({{std::round(at.x + scatter(random)), std::round(at.y + scatter(random))}, c});
    }
    return clicks;
}

constexpr GeometryRow small{"small", 520, 500, 6.3, -6.8, 210, 0, 259.6, 248.3, false};
constexpr GeometryRow smallTurned{"smallTurned", 520, 500, 6.3, -6.8, 205, 147, 261.2, 250.7, false};
// A crescent leaves little to match: a disc of 210 pixels' radius is matched
// to about 0.35 pixels, this one to a quarter.
constexpr GeometryRow mirrored{"mirrored", 1000, 1000, 6.3, -6.8, 450, 20, 501.4, 498.1, true};
constexpr GeometryRow closeUp{"closeUp", 500, 400, 6.3, -6.8, 400, 0, 280.3, 440.6, false};

class LitPhotograph : public ::testing::TestWithParam<LitScene> {};

void expectEdgeGivesTheDisc(const LitScene& scene)
{
    const PhotoGeometry geometry = scene.geometry.geometry();
    const GreyLevels photo = render(scene);
    const LimbResult limb = findLimb(photo.raster(), geometry.flipHeight());
    ASSERT_TRUE(limb.fit) << int(limb.failure);
    // Where the lit limb is in frame the fitted circle lies on it; from a
    // short arc, as a close-up shows, centre and radius move together along it.
    const float bright = *std::max_element(photo.levels.begin(), photo.levels.end());
    for (int degree = 0; degree < 360; ++degree) {
        const double angle = radians(degree);
        const auto limbAt = [&](double inside) {
            return PhotoPosition{geometry.disc.centreX + (geometry.disc.scale - inside) * std::cos(angle),
                                 geometry.disc.centreY + (geometry.disc.scale - inside) * std::sin(angle)};
        };
        const auto [x, y] = limbAt(0);
        const PhotoPosition within = limbAt(4);
        if (x > 0 && y > 0 && x < geometry.width - 1 && y < geometry.height - 1
            && photo.raster().at(int(within.x), int(surfaceRow(within.y, geometry.flipHeight()))) > 0.3 * bright) {
            EXPECT_NEAR(std::hypot(x - limb.fit->centreX, y - limb.fit->centreY), limb.fit->radius, 0.4) << degree;
        }
    }
    const double slack = limb.fit->coverage > 0.3 ? 0.5 : 1.0;
    EXPECT_NEAR(limb.fit->centreX, geometry.disc.centreX, slack);
    EXPECT_NEAR(limb.fit->centreY, geometry.disc.centreY, slack);
    EXPECT_NEAR(limb.fit->radius, geometry.disc.scale, slack);
    EXPECT_LT(limb.fit->rms, 0.6);
    EXPECT_GT(limb.fit->coverage, 0.1);
    EXPECT_LT(limb.fit->coverage, 0.6);  // the lit limb only, never the terminator
    // The information the edge states covers its error (chi-square of the
    // three unknowns below 9): firm where it is right, loose along a short
    // arc where it slides.
    const std::array<double, 3> error{limb.fit->centreX - geometry.disc.centreX,
                                      limb.fit->centreY - geometry.disc.centreY,
                                      limb.fit->radius - geometry.disc.scale};
    double squares = 0;
    for (std::size_t m = 0; m < 3; ++m)
        for (std::size_t n = 0; n < 3; ++n)
            squares += error[m] * limb.fit->information[m][n] * error[n];
    EXPECT_LT(squares, 9.0);
}

TEST_P(LitPhotograph, edgeGivesTheDiscToAFractionOfAPixel)
{
    expectEdgeGivesTheDisc(GetParam());
}

TEST_P(LitPhotograph, refineFromHandClicksLandsWithinAQuarterPixel)
{
    const LitScene& scene = GetParam();
    const PhotoGeometry geometry = scene.geometry.geometry();
    const GreyLevels photo = render(scene);
    for (unsigned seed : {1u, 2u}) {
        const PointFitResult clicks = fitPoints(handClicks(geometry, seed), geometry.view, geometry.disc.mirrored);
        ASSERT_TRUE(clicks.fit);
        const RefineResult refined = refineRegistration(photo.raster(), geometry.flipHeight(),
                                                        clicks.fit->registration, geometry.view, albedo().raster());
        ASSERT_TRUE(refined.fit) << int(refined.failure) << " match " << refined.match;
        const PhotoFrame frame{double(geometry.width), double(geometry.height)};
        EXPECT_LT(registrationShift(refined.fit->registration, geometry.disc, geometry.view, frame), 0.25);
        EXPECT_GT(refined.fit->match, 0.7);
        EXPECT_NEAR(refined.fit->change,
                    registrationShift(refined.fit->registration, clicks.fit->registration, geometry.view), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LitPhotograph,
                         ::testing::Values(LitScene{"gibbous", small, 45, 3, 8},
                                           LitScene{"quarterTurned16Bit", smallTurned, -80, -2, 16},
                                           LitScene{"crescentMirrored", mirrored, 130, 0, 8},
                                           LitScene{"closeUpOfTheLimb", closeUp, -30, -20, 8},
                                           LitScene{"overexposedCloseUp", closeUp, -30, -20, 8, 1.3}));

// Crescents in good seeing: a limb far sharper than a pixel, whose step the
// edge's fit must not overshoot.
class GoodSeeing : public ::testing::TestWithParam<LitScene> {};

TEST_P(GoodSeeing, edgeGivesTheDiscToAFractionOfAPixel)
{
    expectEdgeGivesTheDisc(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Crescents, GoodSeeing,
                         ::testing::Values(LitScene{"crescent", small, 140, 3, 16, 1.0, 0.5},
                                           LitScene{"crescentTurned", smallTurned, -135, 10, 16, 1.0, 0.5},
                                           LitScene{"thinCrescentMirrored", mirrored, -140, 0, 16, 1.0, 0.5}));

// An 8-bit photograph through seeing of 3 px, with earthshine, noise and a
// bright sky's gradient; evenly lit until given a Sun.
PhotoLight poorSeeing()
{
    PhotoLight light;
    light.earthshine = 0.015;
    light.seeing = 3.0;
    light.noise = 2.0;
    light.gain = 0.9;
    light.skyGradient = 0.005;
    light.depth = 8;
    return light;
}

// A soft limb in poor seeing, the disc partly beyond the frame and squeezed
// by refraction, near full: the first circle through its edge pixels is
// several pixels off, and the profiles are centred again on each fit until
// it settles.
TEST(FindLimb, settlesOnASoftLimbPartlyBeyondTheFrame)
{
    const SelenoPosition view{radians(6.3), radians(-6.8)};
    PhotoGeometry geometry{700, 700, {view.lon, view.lat}, Registration{300, radians(27), 485.3, 349.6, false}};
    geometry.camera.squeeze = {bennettSqueeze(radians(25)), radians(80)};
    PhotoLight light = poorSeeing();
    // Fifteen degrees from full, the Sun toward 224 degrees on the disc.
    const double x = std::sin(radians(15)) * std::cos(radians(224)), y = std::sin(radians(15)) * std::sin(radians(224));
    const double z = std::cos(radians(15));
    light.sun = SelenoPosition{view.lon + std::atan2(x, z * std::cos(view.lat) - y * std::sin(view.lat)),
                               std::asin(y * std::cos(view.lat) + z * std::sin(view.lat))};
    const GreyLevels photo = greyLevels(renderPhoto(albedo(), geometry, light));
    const LimbResult limb = findLimb(photo.raster(), geometry.flipHeight());
    ASSERT_TRUE(limb.fit) << int(limb.failure);
    EXPECT_NEAR(limb.fit->centreX, geometry.disc.centreX, 0.5);
    EXPECT_NEAR(limb.fit->centreY, geometry.disc.centreY, 0.5);
    EXPECT_NEAR(limb.fit->radius, geometry.disc.scale, 0.5);
}

// A full Moon that the frame cuts, 62 % of its limb in frame, through poor
// seeing: the half of the limb whose edge looks sharpest lies mostly beyond
// the frame, and a circle through its few points in frame missed the disc by
// pixels (light beyond it); a half in frame is taken.
TEST(FindLimb, takesAHalfOfTheLimbInFrameWhereTheFrameCutsAFullMoon)
{
    for (const double rotationDeg : {250.0, 268.0}) {
        const PhotoGeometry geometry{700, 700, {radians(6.3), radians(-6.8)},
                                     Registration{300, radians(rotationDeg), 590.3, 349.6, false}};
        const GreyLevels photo = greyLevels(renderPhoto(albedo(), geometry, poorSeeing()));
        const LimbResult limb = findLimb(photo.raster(), geometry.flipHeight());
        ASSERT_TRUE(limb.fit) << int(limb.failure);
        EXPECT_GE(limb.fit->coverage, 0.25) << rotationDeg;
        EXPECT_NEAR(limb.fit->centreX, geometry.disc.centreX, 0.5) << rotationDeg;
        EXPECT_NEAR(limb.fit->centreY, geometry.disc.centreY, 0.5) << rotationDeg;
        EXPECT_NEAR(limb.fit->radius, geometry.disc.scale, 0.5) << rotationDeg;
    }
}

// Near full the limb away from the Sun dims over its last pixels, a pixel or
// two inside the lit limb, and a circle over the whole limb is pulled off
// centre: the half facing the Sun is taken, found where the limb is sharpest
// or given by the Sun's direction. Three degrees from full the dimming is
// already a pixel; at eight and a half the dim half is broader.
class NearFull : public ::testing::TestWithParam<LitScene> {};

TEST_P(NearFull, takesTheHalfOfTheLimbFacingTheSun)
{
    const LitScene& nearlyFull = GetParam();
    const PhotoGeometry geometry = nearlyFull.geometry.geometry();
    const GreyLevels photo = render(nearlyFull);
    const PhotoPosition sun = discToPhoto(geometry.disc, discProject(*lightOf(nearlyFull).sun, geometry.view));
    const double direction = std::atan2(sun.y - geometry.disc.centreY, sun.x - geometry.disc.centreX);
    for (const std::optional<double> given : {std::optional<double>(), std::optional(direction)}) {
        const LimbResult limb = findLimb(photo.raster(), geometry.flipHeight(), given);
        ASSERT_TRUE(limb.fit) << int(limb.failure);
        EXPECT_LT(limb.fit->coverage, 0.55);
        EXPECT_LT(std::hypot(limb.fit->centreX - geometry.disc.centreX, limb.fit->centreY - geometry.disc.centreY),
                  0.25);
        EXPECT_NEAR(limb.fit->radius, geometry.disc.scale, 0.25);
    }
}

constexpr GeometryRow nearlyFull{"nearlyFull", 1000, 1000, 6.3, -6.8, 450, 30, 499.3, 500.6, false};
INSTANTIATE_TEST_SUITE_P(Phases, NearFull,
                         ::testing::Values(LitScene{"threeDegrees", nearlyFull, 6.3 - 3, -6.8, 8},
                                           LitScene{"eightAndAHalfDegrees", nearlyFull, 6.3 - 8, -6.8 + 3, 8}));

TEST(FindLimb, refusesPicturesWithoutALimb)
{
    std::vector<float> blank(300 * 200, 40.0f);
    const GreyRaster blankRaster{blank.data(), 300, 200, 300};
    EXPECT_EQ(findLimb(blankRaster, 199).failure, LimbFailure::noContrast);

    std::mt19937 random(9);
    std::uniform_real_distribution<float> level(0, 255);
    std::vector<float> noise(300 * 200);
    for (float& v : noise)
        v = level(random);
    EXPECT_FALSE(findLimb({noise.data(), 300, 200, 300}, 199).fit);

    // The disc filling the whole frame: no sky, no limb.
    const LitScene inside{"inside", {"inside", 300, 200, 6.3, -6.8, 900, 0, 150, 100, false}, 6.3, -6.8, 8};
    EXPECT_FALSE(findLimb(render(inside).raster(), 199).fit);
}

TEST(RefineRegistration, refusesWhatIsNotThisMoonUnderThisRegistration)
{
    const LitScene scene{"gibbous", small, 45, 3, 8};
    const PhotoGeometry geometry = scene.geometry.geometry();
    const GreyLevels photo = render(scene);
    const Registration start = fitPoints(handClicks(geometry, 1), geometry.view, false).fit->registration;
    const auto refine = [&](const GreyRaster& picture, const Registration& from, ViewCentre view) {
        return refineRegistration(picture, geometry.flipHeight(), from, view, albedo().raster());
    };

    std::vector<float> blank(std::size_t(photo.width) * photo.height, 0.0f);
    EXPECT_FALSE(refine({blank.data(), photo.width, photo.height, photo.width}, start, geometry.view).fit);

    std::mt19937 random(4);
    std::uniform_real_distribution<float> level(0, 200);
    std::vector<float> noise(blank.size());
    for (float& v : noise)
        v = level(random);
    EXPECT_FALSE(refine({noise.data(), photo.width, photo.height, photo.width}, start, geometry.view).fit);

    const ViewCentre wrongView{geometry.view.lon + radians(25), geometry.view.lat - radians(15)};
    EXPECT_FALSE(refine(photo.raster(), start, wrongView).fit);

    Registration wrongReference = start;
    wrongReference.rotation += radians(25);
    EXPECT_FALSE(refine(photo.raster(), wrongReference, geometry.view).fit);
}

}  // namespace
}  // namespace moon::test
