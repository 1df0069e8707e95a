#include "raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace moon {
namespace {

// Where nearestPixel finds a position of a 800 x 600 picture: the pixel
// rounded half to even, none (column -1) outside, for positions as the
// unfolding hands it, NaN and the infinities among them.
struct NearestCase {
    const char* name;
    float x;
    float y;
    int column;
    int row;
};
void PrintTo(const NearestCase& c, std::ostream* out) { *out << c.name; }

class NearestPixel : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestPixel, roundsHalfToEvenAndFindsNoneOutsideThePicture)
{
    std::vector<std::uint16_t> pixels(800 * 600);
    const PixelRaster<const std::uint16_t> raster{pixels.data(), 800, 600, 800};
    const NearestCase& c = GetParam();
    const std::uint16_t* found = nearestPixel(raster, c.x, c.y);
    if (c.column < 0)
        EXPECT_EQ(found, nullptr);
    else
        EXPECT_EQ(found, pixels.data() + c.row * 800 + c.column);
    EXPECT_EQ(nearestPixelPlace(raster, c.x, c.y).row, c.row);
}

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Positions, NearestPixel,
    testing::Values(NearestCase{"TopLeft", 0, 0, 0, 0},
                    NearestCase{"Fractions", 10.4f, 20.6f, 10, 21},
                    NearestCase{"HalvesDownToEven", 10.5f, 20.5f, 10, 20},
                    NearestCase{"HalvesUpToEven", 11.5f, 21.5f, 12, 22},
                    NearestCase{"MinusHalfIsZero", -0.5f, -0.4f, 0, 0},
                    NearestCase{"LeftOutside", -0.6f, 0, -1, -1},
                    NearestCase{"TopOutside", 0, -0.6f, -1, -1},
                    NearestCase{"MinusOneOutside", -1.0f, 5, -1, -1},
                    NearestCase{"BottomRight", 799.4f, 599.4f, 799, 599},
                    NearestCase{"RightOutside", 799.5f, 0, -1, -1},
                    NearestCase{"BottomOutside", 0, 599.5f, -1, -1},
                    NearestCase{"BeyondTheWidthAndOne", 801.0f, 0, -1, -1},
                    NearestCase{"FarOutside", 1e30f, -1e30f, -1, -1},
                    NearestCase{"Infinite", inf, 0, -1, -1},
                    NearestCase{"MinusInfinite", 0, -inf, -1, -1},
                    NearestCase{"NotANumber", nan, 10, -1, -1},
                    NearestCase{"RowNotANumber", 10, nan, -1, -1}));

}  // namespace
}  // namespace moon
