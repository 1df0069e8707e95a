#include "compositor.h"
#include "exposure_survey.h"
#include "test_angles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace moon {
namespace {

using namespace testing_support;

// A 301 x 301 photograph of the full disc, radius 100 px, seen from (0, 0),
// grey `level` east of the central meridian and `westLevel` west of it.
struct HalfLitPhoto {
    std::vector<std::uint32_t> pixels;
    HalfLitPhoto(std::uint32_t westLevel, std::uint32_t level) : pixels(301 * 301)
    {
        for (int row = 0; row < 301; ++row)
            for (int column = 0; column < 301; ++column) {
                const std::uint32_t grey = column < 150 ? westLevel : level;
                pixels[row * 301 + column] = blackPixel | grey << 16 | grey << 8 | grey;
            }
    }
    ConstRaster raster() const { return {pixels.data(), 301, 301, 301}; }
};

const MosaicPhoto fullDisc{{{100.0, 0.0, 150.0, 150.0, false}, seleno(0, 0), 300}, std::nullopt};
const MapLayout nearSide{Projection::sinusoidal, {0.0, 0.0}, 100.0, 300, 300};

// The grey levels of a mosaic of an evenly lit photograph and a half-lit one.
std::vector<int> mosaicLevels(const std::optional<SelenoPosition>& subsolar)
{
    MosaicCompositor compositor(nearSide, false);
    compositor.add(fullDisc, HalfLitPhoto(200, 200).raster(), {}, Resample::nearest, 4);
    MosaicPhoto halfLit = fullDisc;
    halfLit.subsolar = subsolar;
    compositor.add(halfLit, HalfLitPhoto(0, 200).raster(), {}, Resample::nearest, 4);
    std::vector<std::uint32_t> map(std::size_t(nearSide.columns()) * nearSide.rows());
    compositor.render(Raster{map.data(), nearSide.columns(), nearSide.rows(), nearSide.columns()}, std::nullopt);
    std::vector<int> levels;
    for (const std::uint32_t pixel : map)
        if (pixel != blackPixel)
            levels.push_back(pixel & 0xFF);
    return levels;
}

TEST(MosaicCompositor, leavesOutTheNightSideWhenTheSunsDirectionIsKnown)
{
    // Sun over longitude 90 E: the west half is night in the second photograph.
    const std::vector<int> lit = mosaicLevels(seleno(90, 0));
    ASSERT_GT(lit.size(), 60000u);
    for (const int level : lit)
        ASSERT_EQ(level, 200);
    // Without the Sun's direction its dark half counts as much as the other photograph.
    const std::vector<int> unknown = mosaicLevels(std::nullopt);
    EXPECT_GT(std::count(unknown.begin(), unknown.end(), 100), std::ptrdiff_t(unknown.size() / 3));
}

// The full disc of fullDisc with level = gain * (40 + column / 2) + offset.
std::vector<std::uint32_t> gradientPhoto(double gain, double offset)
{
    std::vector<std::uint32_t> pixels(301 * 301);
    for (int row = 0; row < 301; ++row)
        for (int column = 0; column < 301; ++column) {
            const auto grey = static_cast<std::uint32_t>(std::lround(gain * (40 + column / 2.0) + offset));
            pixels[row * 301 + column] = blackPixel | grey << 16 | grey << 8 | grey;
        }
    return pixels;
}

TEST(ExposureSurvey, bringsTwoExposuresOfOneSceneTogetherWithTheMeanGainOneAndMeanOffsetZero)
{
    // The second photograph: half the first's gain and 20 levels more. Then
    // gain1 = gain2 / 2 and offset1 = 20 gain2 + offset2, and the means fix
    // gain1 = 2/3, gain2 = 4/3, offset1 = -offset2 = 40/3 levels, offsets
    // being fractions of the 255 levels.
    ExposureSurvey survey;
    const std::vector<std::uint32_t> first = gradientPhoto(1.0, 0.0);
    const std::vector<std::uint32_t> second = gradientPhoto(0.5, 20.0);
    survey.add(fullDisc, ConstRaster{first.data(), 301, 301, 301}, Resample::bilinear, 4);
    survey.add(fullDisc, ConstRaster{second.data(), 301, 301, 301}, Resample::bilinear, 4);
    const std::vector<Exposure> exposures = survey.fit();
    ASSERT_EQ(exposures.size(), 2u);
    EXPECT_NEAR(exposures[0].gain, 2.0 / 3, 0.01);
    EXPECT_NEAR(exposures[1].gain, 4.0 / 3, 0.01);
    EXPECT_NEAR(exposures[0].offset * 255, 40.0 / 3, 0.5);
    EXPECT_NEAR(exposures[1].offset * 255, -40.0 / 3, 0.5);
}

// Five exposures of one scene and a photograph of the far side, which meets
// none of them: gain_k g_k comes out the same for the five, and so does
// gain_k o_k + offset_k; over all six the mean gain is 1 and the mean offset 0.
TEST(ExposureSurvey, bringsManyExposuresTogetherBesideAPhotographThatMeetsNone)
{
    const double gains[] = {1.0, 0.5, 0.8, 1.2, 0.6};
    const double offsets[] = {0.0, 20.0, -10.0, 5.0, 30.0};
    ExposureSurvey survey;
    std::vector<std::vector<std::uint32_t>> photos;
    for (int k = 0; k < 5; ++k) {
        photos.push_back(gradientPhoto(gains[k], offsets[k]));
        survey.add(fullDisc, ConstRaster{photos.back().data(), 301, 301, 301}, Resample::bilinear, 4);
    }
    MosaicPhoto farSide = fullDisc;
    farSide.registered.view = seleno(180, 0);
    survey.add(farSide, ConstRaster{photos[0].data(), 301, 301, 301}, Resample::bilinear, 4);
    const std::vector<Exposure> exposures = survey.fit();
    ASSERT_EQ(exposures.size(), 6u);

    const auto scaled = [&](int k) { return exposures[k].gain * gains[k]; };
    const auto shifted = [&](int k) { return (exposures[k].gain * offsets[k] / 255 + exposures[k].offset) * 255; };
    double gainSum = 0.0, offsetSum = 0.0;
    for (int k = 0; k < 6; ++k) {
        gainSum += exposures[k].gain;
        offsetSum += exposures[k].offset;
        if (k < 5) {
            EXPECT_NEAR(scaled(k), scaled(0), 0.005) << k;
            EXPECT_NEAR(shifted(k), shifted(0), 0.3) << k;
        }
    }
    // Held firmly, not exactly: the faint pull of each toward 1 and 0 moves them a little.
    EXPECT_NEAR(gainSum / 6, 1.0, 1e-5);
    EXPECT_NEAR(offsetSum / 6, 0.0, 1e-5);
}

TEST(ExposureSurvey, leavesAPhotographThatOverlapsNoOtherAsItIs)
{
    ExposureSurvey survey;
    const std::vector<std::uint32_t> pixels = gradientPhoto(1.0, 0.0);
    survey.add(fullDisc, ConstRaster{pixels.data(), 301, 301, 301}, Resample::nearest, 4);
    const std::vector<Exposure> exposures = survey.fit();
    ASSERT_EQ(exposures.size(), 1u);
    EXPECT_EQ(exposures[0].gain, 1.0);
    EXPECT_EQ(exposures[0].offset, 0.0);
}

}  // namespace
}  // namespace moon
