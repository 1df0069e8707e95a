#include "photo_geometry.h"

#include "degree.h"

#include <cmath>

namespace moon {
namespace {

SpaceVector operator*(double k, SpaceVector v)
{
    return {k * v.x, k * v.y, k * v.z};
}

SpaceVector operator+(SpaceVector a, SpaceVector b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

SpaceVector operator-(SpaceVector a, SpaceVector b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double dot(SpaceVector a, SpaceVector b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The observer's frame at the view centre (L0, B0): east and north across the
// line of sight, and the line of sight toward the observer.
struct ViewFrame {
    SpaceVector east, north, toward;

    explicit ViewFrame(ViewCentre view)
        : east{-std::sin(view.lon), std::cos(view.lon), 0.0},
          north{-std::sin(view.lat) * std::cos(view.lon), -std::sin(view.lat) * std::sin(view.lon), std::cos(view.lat)},
          toward(spaceVector(view))
    {
    }
};

// The point of the sky plane (across the line of sight, touching the sphere at
// the disc centre, in Moon radii, x east and y north) and the photo position of it.
struct SkyPoint {
    double x = 0.0;
    double y = 0.0;
};

PhotoPosition skyToPhoto(const PhotoGeometry& geometry, SkyPoint sky)
{
    const Registration& r = geometry.disc;
    const double handed = r.mirrored ? -sky.x : sky.x;
    double u = r.scale * (std::cos(r.rotation) * handed - std::sin(r.rotation) * sky.y);
    double v = r.scale * (std::sin(r.rotation) * handed + std::cos(r.rotation) * sky.y);
    const double ex = std::cos(geometry.camera.squeeze.direction), ey = std::sin(geometry.camera.squeeze.direction);
    const double along = geometry.camera.squeeze.fraction * (u * ex + v * ey);
    u -= along * ex;
    v -= along * ey;
    return {r.centreX + u, r.centreY + v};
}

SkyPoint photoToSky(const PhotoGeometry& geometry, PhotoPosition photo)
{
    const Registration& r = geometry.disc;
    double u = photo.x - r.centreX, v = photo.y - r.centreY;
    const double ex = std::cos(geometry.camera.squeeze.direction), ey = std::sin(geometry.camera.squeeze.direction);
    const double f = geometry.camera.squeeze.fraction;
    const double along = f / (1 - f) * (u * ex + v * ey);
    u += along * ex;
    v += along * ey;
    const double handed = (std::cos(r.rotation) * u + std::sin(r.rotation) * v) / r.scale;
    const double y = (-std::sin(r.rotation) * u + std::cos(r.rotation) * v) / r.scale;
    return {r.mirrored ? -handed : handed, y};
}

// The sky plane's radius of the limb: 1 seen from infinitely far; from a
// distance D, where the cone from the camera touches the sphere, whose half
// angle a has sin a = 1 / D: the plane lies D - 1 from the camera, so
// (D - 1) tan a = (D - 1) / sqrt(D^2 - 1).
double limbRadius(const PhotoGeometry& geometry)
{
    if (!geometry.camera.distance)
        return 1.0;
    const double d = *geometry.camera.distance;
    return (d - 1) / std::sqrt(d * d - 1);
}

SelenoPosition positionOf(SpaceVector p)
{
    return {std::atan2(p.y, p.x), std::asin(std::fmin(1.0, std::fmax(-1.0, p.z)))};
}

}  // namespace

double bennettSqueeze(double altitude)
{
    // d/dh cot(x) = -(1 + cot^2 x) dx/dh with x = h + 7.31 / (h + 4.4) in
    // degrees; R in arcminutes per degree of altitude, turned into a fraction.
    const double h = altitude / radPerDeg;
    const double x = (h + 7.31 / (h + 4.4)) * radPerDeg;
    const double dxdh = 1 - 7.31 / ((h + 4.4) * (h + 4.4));
    const double cot = std::cos(x) / std::sin(x);
    const double arcminutesPerDegree = (1 + cot * cot) * radPerDeg * dxdh;
    return arcminutesPerDegree / 60;
}

SpaceVector spaceVector(SelenoPosition position)
{
    return {std::cos(position.lat) * std::cos(position.lon), std::cos(position.lat) * std::sin(position.lon),
            std::sin(position.lat)};
}

PhotoPosition photoPosition(const PhotoGeometry& geometry, SelenoPosition position, double height)
{
    const ViewFrame frame(geometry.view);
    const SpaceVector p = (1 + height) * spaceVector(position);
    SkyPoint sky{dot(p, frame.east), dot(p, frame.north)};
    if (geometry.camera.distance) {
        // The ray from the camera at D along the line of sight through p meets
        // the sky plane at z = 1 (D - 1) / (D - z) times as far from the axis as
        // p lies.
        const double d = *geometry.camera.distance;
        const double k = (d - 1) / (d - dot(p, frame.toward));
        sky = {k * sky.x, k * sky.y};
    }
    return skyToPhoto(geometry, sky);
}

std::optional<SelenoPosition> selenoPositionAt(const PhotoGeometry& geometry, PhotoPosition photo)
{
    const ViewFrame frame(geometry.view);
    const SkyPoint sky = photoToSky(geometry, photo);
    const double rr = sky.x * sky.x + sky.y * sky.y;
    const double limb = limbRadius(geometry);
    if (!(rr < limb * limb))
        return std::nullopt;
    if (!geometry.camera.distance)
        return positionOf(sky.x * frame.east + sky.y * frame.north + std::sqrt(1 - rr) * frame.toward);
    // The ray c + t u from the camera c = D toward; |c + t u| = 1 at
    // t^2 + 2 (c.u) t + D^2 - 1 = 0, the nearer root.
    const double d = *geometry.camera.distance;
    const SightLine sight = sightLine(geometry, photo);
    const double cu = dot(sight.from, sight.direction);
    const double t = -cu - std::sqrt(std::fmax(0.0, cu * cu - (d * d - 1)));
    return positionOf(sight.from + t * sight.direction);
}

SightLine sightLine(const PhotoGeometry& geometry, PhotoPosition photo)
{
    const ViewFrame frame(geometry.view);
    const SkyPoint sky = photoToSky(geometry, photo);
    const SpaceVector across = sky.x * frame.east + sky.y * frame.north;
    if (!geometry.camera.distance)
        return {across + 2.0 * frame.toward, -1.0 * frame.toward};
    // From the camera at D along the line of sight toward the sky point.
    const SpaceVector camera = *geometry.camera.distance * frame.toward;
    const SpaceVector ray = across + frame.toward - camera;
    return {camera, (1 / std::sqrt(dot(ray, ray))) * ray};
}

double beyondLimb(const PhotoGeometry& geometry, PhotoPosition photo)
{
    const SkyPoint sky = photoToSky(geometry, photo);
    return (std::hypot(sky.x, sky.y) - limbRadius(geometry)) * geometry.disc.scale;
}

SpaceVector toCamera(const PhotoGeometry& geometry, SelenoPosition position)
{
    const SpaceVector toward = spaceVector(geometry.view);
    if (!geometry.camera.distance)
        return toward;
    const SpaceVector sight = *geometry.camera.distance * toward - spaceVector(position);
    return (1 / std::sqrt(dot(sight, sight))) * sight;
}

}  // namespace moon
