#include "albedo_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace moon {

std::optional<AlbedoMap> AlbedoMap::load(const QString& path)
{
    QImage picture(path);
    if (picture.isNull())
        return std::nullopt;
    return AlbedoMap(picture);
}

AlbedoMap::AlbedoMap(const QImage& picture)
    : picture_(picture.convertToFormat(QImage::Format_Grayscale8))
{
}

double AlbedoMap::grey(SelenoPosition position) const
{
    constexpr double pi = std::numbers::pi;
    // Fold the latitude into -pi/2 .. pi/2: past a pole the path comes back down
    // on the meridian half a turn away.
    double lat = std::remainder(position.lat, 2 * pi);
    double lon = position.lon;
    if (lat > pi / 2) {
        lat = pi - lat;
        lon += pi;
    } else if (lat < -pi / 2) {
        lat = -pi - lat;
        lon += pi;
    }

    const int width = picture_.width();
    const int height = picture_.height();
    // Pixel column c is centred on longitude -180 + 360 (c + 1/2) / width, and
    // row r on latitude 90 - 180 (r + 1/2) / height.
    const double u = (lon + pi) / (2 * pi) * width - 0.5;
    const double v = (pi / 2 - lat) / pi * height - 0.5;
    const double u0 = std::floor(u);
    const double v0 = std::floor(v);
    const double fu = u - u0;
    const double fv = v - v0;

    const auto column = [width](double c) {
        const int wrapped = static_cast<int>(std::fmod(c, width));
        return wrapped < 0 ? wrapped + width : wrapped;
    };
    const auto row = [height](double r) { return std::clamp(static_cast<int>(r), 0, height - 1); };
    const auto at = [this](int c, int r) { return static_cast<double>(picture_.constScanLine(r)[c]); };

    const int c0 = column(u0);
    const int c1 = column(u0 + 1);
    const int r0 = row(v0);
    const int r1 = row(v0 + 1);
    const double top = at(c0, r0) * (1 - fu) + at(c1, r0) * fu;
    const double bottom = at(c0, r1) * (1 - fu) + at(c1, r1) * fu;
    return top * (1 - fv) + bottom * fv;
}

}  // namespace moon
