#include "shadow_ends.h"

#include "raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <vector>

namespace moon {
namespace {

constexpr double deg = std::numbers::pi / 180.0;

struct ShadowCase {
    const char* name;
    double sunwardDeg;  // the Sun's direction on the photo
    double length;      // pixels from the shadow's end to the edge that casts it
    double blur;        // Gaussian sigma, pixels
    double noise;       // levels
    double rimSlope;    // levels per pixel the lit rim brightens away from its edge
    double tolerance;   // pixels, on each end along the Sun's direction
};
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

// A picture of 96 x 48 pixels, rows from the top, of a straight shadow
// across the Sun's direction: lit ground of level 60 beyond its end, dark
// (level 3) up to the edge that casts it, a lit rim of 90 beyond that. The
// levels are blurred along the Sun's direction by the Gaussian (an
// isotropic blur of a scene that changes along one direction only), each
// pixel the mean over its area (4 x 4 samples), with Gaussian noise.
struct ShadowPicture {
    static constexpr int width = 96, height = 48;
    static constexpr std::int16_t flipHeight = height - 1;
    PhotoPosition tip{40.3, 22.6};  // photo x, y up
    PhotoPosition caster;
    std::vector<float> levels;

    explicit ShadowPicture(const ShadowCase& c) : levels(std::size_t(width) * height)
    {
        const double ux = std::cos(c.sunwardDeg * deg), uy = std::sin(c.sunwardDeg * deg);
        caster = {tip.x + c.length * ux, tip.y + c.length * uy};
        const auto phi = [](double u) { return 0.5 * std::erfc(-u / std::numbers::sqrt2); };
        const auto pdf = [](double u) { return std::exp(-0.5 * u * u) / std::sqrt(2 * std::numbers::pi); };
        // The blurred level s pixels toward the Sun from the shadow's end.
        const auto blurred = [&](double s) {
            const double sigma = c.blur, a = -s / sigma, b = (s - c.length) / sigma;
            return 3.0 + 57.0 * phi(a) + 87.0 * phi(b) + c.rimSlope * sigma * (b * phi(b) + pdf(b));
        };
        std::mt19937 random(7);
        std::normal_distribution<double> noise(0.0, 1.0);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                double sum = 0;
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j) {
                        const double x = column + (j + 0.5) / 4 - 0.5;
                        const double y = photoYOfRow(row + (i + 0.5) / 4 - 0.5, flipHeight);
                        sum += blurred((x - tip.x) * ux + (y - tip.y) * uy);
                    }
                levels[std::size_t(row) * width + column] = float(sum / 16 + c.noise * noise(random));
            }
    }
    GreyRaster raster() const { return {levels.data(), width, height, width}; }
};

class ShadowEndsOnPicture : public testing::TestWithParam<ShadowCase> {};

// Clicked a pixel and a half off along the shadow and a pixel across it.
TEST_P(ShadowEndsOnPicture, findsBothEndsToAFractionOfAPixelFromClicksNearThem)
{
    const ShadowCase& c = GetParam();
    const ShadowPicture picture(c);
    const double ux = std::cos(c.sunwardDeg * deg), uy = std::sin(c.sunwardDeg * deg);
    const PhotoPosition tipClick{picture.tip.x - 1.5 * ux - uy, picture.tip.y - 1.5 * uy + ux};
    const PhotoPosition casterClick{picture.caster.x + 1.2 * ux + 0.6 * uy, picture.caster.y + 1.2 * uy - 0.6 * ux};
    const ShadowEndsResult found =
        findShadowEnds(picture.raster(), picture.flipHeight, tipClick, casterClick, c.sunwardDeg * deg);
    ASSERT_TRUE(found.ends) << int(found.failure);
    // Along the Sun's direction from where each end truly is.
    const auto along = [&](PhotoPosition p, PhotoPosition truth) { return (p.x - truth.x) * ux + (p.y - truth.y) * uy; };
    EXPECT_NEAR(along(found.ends->tip, picture.tip), 0.0, c.tolerance);
    EXPECT_NEAR(along(found.ends->caster, picture.caster), 0.0, c.tolerance);
    EXPECT_NEAR(found.ends->blur, std::hypot(c.blur, 0.35), 0.25);  // the pixels' area and the sampling widen it
    // Half a pixel for what the model leaves out, and the scatter beside it.
    EXPECT_GE(found.ends->tipError, 0.5);
    EXPECT_LT(found.ends->casterError, 0.6);
}

INSTANTIATE_TEST_SUITE_P(Shadows, ShadowEndsOnPicture, testing::Values(
    ShadowCase{"alongTheRowsInGoodSeeing", 0.0, 7.3, 0.8, 0.0, 0.0, 0.05},
    ShadowCase{"obliqueAndNoisy", 35.0, 9.6, 1.2, 1.0, 0.0, 0.15},
    ShadowCase{"sunFromTheLowerLeftInPoorSeeing", 210.0, 8.4, 1.6, 1.0, 0.0, 0.15},
    ShadowCase{"rimBrighteningAwayFromItsEdge", 0.0, 6.2, 0.9, 0.5, 12.0, 0.1},
    // The two edges' blur overlap; the pixels' area and the sampling, which
    // the model leaves out, then shorten it.
    ShadowCase{"shortShadowObliquely", 120.0, 2.6, 0.8, 0.5, 0.0, 0.25}));

TEST(ShadowEnds, refusesWhatIsNoShadowOrCannotBeOne)
{
    const ShadowCase plain{"plain", 0.0, 7.0, 0.8, 0.0, 0.0, 0.0};
    const ShadowPicture picture(plain);
    // The caster's side of the picture: lit all along.
    const PhotoPosition lit{picture.caster.x + 14, picture.caster.y};
    EXPECT_EQ(findShadowEnds(picture.raster(), picture.flipHeight, lit, {lit.x + 7, lit.y}, 0.0).failure,
              ShadowFailure::noShadow);
    // What casts the shadow lies beyond its end from the Sun.
    EXPECT_EQ(findShadowEnds(picture.raster(), picture.flipHeight, picture.caster, picture.tip, 0.0).failure,
              ShadowFailure::notSunward);
    // The Sun's direction across the shadow.
    EXPECT_FALSE(findShadowEnds(picture.raster(), picture.flipHeight, picture.tip, picture.caster, 90 * deg).ends);
    // A shadow of two pixels in a blur of 1.1 pixels (1.2 with the pixels'
    // area): its ends are within each other's blur.
    const ShadowPicture blurred({"blurred", 0.0, 2.0, 1.1, 0.5, 0.0, 0.0});
    EXPECT_EQ(findShadowEnds(blurred.raster(), blurred.flipHeight, blurred.tip, blurred.caster, 0.0).failure,
              ShadowFailure::tooShort);
    // A shadow of two pixels in a blur of 2, which fills it in: no stretch
    // darker than half the lit level between ends given closer than twice
    // the blur, too short for the blur to show one.
    const ShadowPicture filled({"filled", 0.0, 2.0, 2.0, 0.5, 0.0, 0.0});
    EXPECT_EQ(findShadowEnds(filled.raster(), filled.flipHeight, filled.tip, filled.caster, 0.0).failure,
              ShadowFailure::tooShort);
    // A profile that leaves the picture.
    const PhotoPosition nearEdge{2.0, picture.tip.y};
    EXPECT_EQ(findShadowEnds(picture.raster(), picture.flipHeight, nearEdge, {nearEdge.x + 7, nearEdge.y}, 0.0).failure,
              ShadowFailure::offPhoto);
}

}  // namespace
}  // namespace moon
