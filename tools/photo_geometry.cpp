#include "photo_geometry.h"

#include <cmath>

namespace moon {

double nearSideDepth(SelenoPosition position, ViewCentre view)
{
    // The third axis of discProject's rotation, pointing at the observer.
    const double d = position.lon - view.lon;
    return std::sin(position.lat) * std::sin(view.lat)
         + std::cos(d) * std::cos(position.lat) * std::cos(view.lat);
}

PhotoPosition photoPosition(const PhotoGeometry& geometry, SelenoPosition position)
{
    PhotoPosition photo = discToPhoto(geometry.disc, discProject(position, geometry.view));
    if (geometry.mirror)
        photo.x = 2.0 * geometry.disc.centreX - photo.x;
    return photo;
}

DiscPoint discPointAt(const PhotoGeometry& geometry, PhotoPosition photo)
{
    const Registration& disc = geometry.disc;
    const double dx = geometry.mirror ? disc.centreX - photo.x : photo.x - disc.centreX;
    const double dy = photo.y - disc.centreY;
    const double cosR = std::cos(disc.rotation);
    const double sinR = std::sin(disc.rotation);
    return {(dx * cosR + dy * sinR) / disc.scale, (-dx * sinR + dy * cosR) / disc.scale};
}

std::optional<SelenoPosition> selenoPositionAt(const PhotoGeometry& geometry, PhotoPosition photo)
{
    const DiscPoint p = discPointAt(geometry, photo);
    const double rr = p.x * p.x + p.y * p.y;
    if (rr >= 1.0)
        return std::nullopt;
    const double z = std::sqrt(1.0 - rr);
    // Undo discProject's rotation about (L0, B0), with z toward the observer.
    const double sinB0 = std::sin(geometry.view.lat);
    const double cosB0 = std::cos(geometry.view.lat);
    const double lat = std::asin(std::fmin(1.0, std::fmax(-1.0, p.y * cosB0 + z * sinB0)));
    const double lon = geometry.view.lon + std::atan2(p.x, z * cosB0 - p.y * sinB0);
    return SelenoPosition{lon, lat};
}

}  // namespace moon
