/*
 * Reads levels between pixels by blending the four nearest ones. One sampler takes pixel
 * coordinates its caller keeps in range; the other turns a position on the globe into map
 * coordinates and handles the edges itself.
 */
#include "grey_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace moon {

double bilinearForFits(const GreyRaster& raster, double column, double row)
{
    // At column width - 1 this gives c = width - 2 and fx = 1, so the neighbour read stays inside
    // the raster, which must be at least 2 by 2.
    const int c = std::min(static_cast<int>(column), raster.width - 2);
    const int r = std::min(static_cast<int>(row), raster.height - 2);
    const double fx = column - c;
    const double fy = row - r;
    const float* top = raster.pixels + r * raster.stride + c;
    const float* bottom = top + raster.stride;
    const double upper = top[0] + fx * (top[1] - top[0]);
    const double lower = bottom[0] + fx * (bottom[1] - bottom[0]);
    return upper + fy * (lower - upper);
}

double equirectangularLevel(const GreyRaster& map, SelenoPosition position)
{
    constexpr double pi = std::numbers::pi;
    double lat = std::remainder(position.lat, 2 * pi);
    double lon = position.lon;
    // Latitude 100 degrees becomes 80, with the longitude turned by 180.
    if (lat > pi / 2) {
        lat = pi - lat;
        lon += pi;
    } else if (lat < -pi / 2) {
        lat = -pi - lat;
        lon += pi;
    }

    const int width = map.width;
    const int height = map.height;
    const double u = (lon + pi) / (2 * pi) * width - 0.5;
    const double v = (pi / 2 - lat) / pi * height - 0.5;
    const double u0 = std::floor(u);
    const double v0 = std::floor(v);
    const double fu = u - u0;
    const double fv = v - v0;

    const auto column = [width](double c) {
        // fmod keeps the sign of c, so column -1 stays -1 and needs the width added to reach the
        // last column.
        const int wrapped = static_cast<int>(std::fmod(c, width));
        return wrapped < 0 ? wrapped + width : wrapped;
    };
    // Rows do not wrap: within half a pixel of a pole both rows are the edge row.
    const auto row = [height](double r) { return std::clamp(static_cast<int>(r), 0, height - 1); };
    const int c0 = column(u0);
    const int c1 = column(u0 + 1);
    const int r0 = row(v0);
    const int r1 = row(v0 + 1);
    const double top = map.at(c0, r0) * (1 - fu) + map.at(c1, r0) * fu;
    const double bottom = map.at(c0, r1) * (1 - fu) + map.at(c1, r1) * fu;
    return top * (1 - fv) + bottom * fv;
}

}  // namespace moon
