#include "camera_choice.h"

#include "degree.h"

#include <gtest/gtest.h>

namespace moon {
namespace {

// A squeeze's direction is an axis: the report tells it between 0 and 180
// degrees whichever turn the fit or the file left it at.
TEST(CameraText, tellsTheSqueezeAxisBetween0And180Degrees)
{
    const struct {
        double directionDeg;
        const char* told;
    } cases[] = {{80.0, "along 80.0 deg"}, {-285.6, "along 74.4 deg"}, {436.0, "along 76.0 deg"}, {-10.0, "along 170.0 deg"}};
    for (const auto& c : cases) {
        CameraChoice choice;
        choice.model = CameraModel::perspective;
        choice.camera = Camera{220.0, Squeeze{0.001, c.directionDeg * radPerDeg}};
        choice.squeezeFrom = SqueezeSource::file;
        const QString text = cameraText(choice);
        EXPECT_TRUE(text.contains(QLatin1String(c.told))) << c.directionDeg << ": " << text.toStdString();
    }
}

}  // namespace
}  // namespace moon
