// The renderer on its own: what a pixel gathers.
#include "render_photo.h"
#include "test_support.h"

#include <cmath>

namespace moon::test {
namespace {

struct PixelSamplesCase {
    const char* name;
    int pixelSamples;
    double edgeInPixel;  // where the edge crosses its pixel, from the pixel's left side (0 to 1)
};
void PrintTo(const PixelSamplesCase& c, std::ostream* os) { *os << c.name; }

class PixelSamples : public testing::TestWithParam<PixelSamplesCase> {};

// An albedo map black west of 12 degrees of longitude and white east of it,
// seen evenly lit at 50 px per Moon radius from the view centre 0, 0: the
// edge crosses the equator's row as a vertical line, at a position chosen
// within its pixel. The light that the row gathers tells where the edge
// stands: to within half a sub-sample when each pixel is the mean over its
// area, to within half a pixel from the pixel centres alone; away from the
// edge every pixel keeps its level.
TEST_P(PixelSamples, eachPixelGathersTheLightOverItsAreaAndTheEdgeKeepsItsPlace)
{
    const PixelSamplesCase& c = GetParam();
    // Map cells of a tenth of a degree, the edge on a cell boundary, where
    // the bilinear reading passes half the step.
    QImage map(3600, 1800, QImage::Format_Grayscale8);
    for (int row = 0; row < map.height(); ++row)
        for (int column = 0; column < map.width(); ++column)
            map.scanLine(row)[column] = column < (180 + 12) * 10 ? 0 : 255;
    const AlbedoMap albedo(map);
    constexpr double scale = 50.0;
    constexpr int pixel = 30;
    const double edge = pixel - 0.5 + c.edgeInPixel;
    const PhotoGeometry geometry{61, 21, {0.0, 0.0},
                                 Registration{scale, 0.0, edge - scale * std::sin(radians(12)), 10.0, false}};
    PhotoLight light;
    light.pixelSamples = c.pixelSamples;
    const QImage photo = renderPhoto(albedo, geometry, light);
    const uchar* line = photo.constScanLine(10);
    double gathered = 0;
    for (int column = 20; column <= 40; ++column) {
        gathered += line[column];
        if (column != pixel) {
            EXPECT_EQ(line[column], column < pixel ? 0 : 255) << column;
        }
    }
    // Each pixel's level is the white share of its area: the edge stands
    // that far from the right end of the white stretch.
    const double found = 40.5 - gathered / 255;
    const double allowed = 0.5 / c.pixelSamples + 0.01;
    EXPECT_NEAR(found, edge, allowed);
    EXPECT_NEAR(line[pixel], 255 * (1 - c.edgeInPixel), 255 * allowed);
}

INSTANTIATE_TEST_SUITE_P(Edges, PixelSamples, testing::Values(
    PixelSamplesCase{"centreAloneLeftOfIt", 1, 0.3},
    PixelSamplesCase{"centreAloneRightOfIt", 1, 0.7},
    PixelSamplesCase{"fourASideAQuarterIn", 4, 0.25},
    PixelSamplesCase{"fourASideOffTheirCentres", 4, 0.6},
    PixelSamplesCase{"tenASide", 10, 0.37},
    PixelSamplesCase{"tenASideNearTheRightSide", 10, 0.93}));

}  // namespace
}  // namespace moon::test
