#include "shadow_height.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace moon {
namespace {

struct Vector {
    double x, y, z;
};
Vector unitVector(SelenoPosition p)
{
    return {std::cos(p.lat) * std::cos(p.lon), std::cos(p.lat) * std::sin(p.lon), std::sin(p.lat)};
}

// The position `angle` radians from `from` along the great circle toward
// `toward`; empty when the two coincide or stand opposite.
std::optional<SelenoPosition> alongGreatCircle(SelenoPosition from, SelenoPosition toward, double angle)
{
    const Vector p = unitVector(from), s = unitVector(toward);
    const double c = p.x * s.x + p.y * s.y + p.z * s.z;
    const Vector t{s.x - c * p.x, s.y - c * p.y, s.z - c * p.z};
    const double n = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    if (!(n > 1e-12))
        return std::nullopt;
    const double a = std::cos(angle), b = std::sin(angle) / n;
    const Vector q{a * p.x + b * t.x, a * p.y + b * t.y, a * p.z + b * t.z};
    return SelenoPosition{std::atan2(q.y, q.x), std::asin(std::clamp(q.z, -1.0, 1.0))};
}

double greatCircle(SelenoPosition a, SelenoPosition b)
{
    const Vector u = unitVector(a), v = unitVector(b);
    const double cross = std::hypot(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    return std::atan2(cross, u.x * v.x + u.y * v.y + u.z * v.z);
}

}  // namespace

double sunElevation(SelenoPosition at, SelenoPosition subsolar)
{
    const double cosine = std::sin(at.lat) * std::sin(subsolar.lat)
                          + std::cos(at.lat) * std::cos(subsolar.lat) * std::cos(at.lon - subsolar.lon);
    return std::asin(std::clamp(cosine, -1.0, 1.0));
}

double shadowHeight(double angle, double elevation)
{
    if (elevation + angle >= std::numbers::pi / 2.0)
        return std::numeric_limits<double>::infinity();
    return std::cos(elevation) / std::cos(elevation + angle) - 1.0;
}

std::optional<double> sunwardOnPhoto(const RegisteredPhoto& photo, PhotoPosition at, SelenoPosition subsolar)
{
    const std::optional<SelenoPosition> here = selenoPosition(photo, at);
    if (!here)
        return std::nullopt;
    // A pixel's step toward the Sun.
    const std::optional<SelenoPosition> ahead = alongGreatCircle(*here, subsolar, 1.0 / photo.registration.scale);
    if (!ahead)
        return std::nullopt;
    const PhotoPosition next = photoPosition(photo, *ahead);
    return std::atan2(next.y - at.y, next.x - at.x);
}

std::optional<ShadowMeasure> measureShadow(const RegisteredPhoto& photo, PhotoPosition caster,
                                           PhotoPosition tip, double casterErrorPixels, double tipErrorPixels,
                                           SelenoPosition subsolar)
{
    const std::optional<SelenoPosition> from = selenoPosition(photo, caster);
    const std::optional<SelenoPosition> to = selenoPosition(photo, tip);
    const std::optional<double> sunward = sunwardOnPhoto(photo, tip, subsolar);
    if (!from || !to || !sunward)
        return std::nullopt;
    ShadowMeasure m{*from, *to, greatCircle(*from, *to), sunElevation(*to, subsolar)};
    if (!(m.elevation > 0.0))
        return std::nullopt;
    m.height = shadowHeight(m.length, m.elevation);
    // How far on the Moon a pixel toward the Sun reaches at each end.
    const auto radiiPerPixel = [&](PhotoPosition at) {
        const std::optional<SelenoPosition> there =
            selenoPosition(photo, {at.x + std::cos(*sunward), at.y + std::sin(*sunward)});
        const std::optional<SelenoPosition> here = selenoPosition(photo, at);
        return there && here ? greatCircle(*here, *there) : 1.0 / photo.registration.scale;
    };
    const double tipMove = tipErrorPixels * radiiPerPixel(tip);
    const double casterMove = casterErrorPixels * radiiPerPixel(caster);
    const double byTip = shadowHeight(m.length + tipMove, m.elevation - tipMove) - m.height;
    const double byCaster = shadowHeight(m.length + casterMove, m.elevation) - m.height;
    m.heightError = std::hypot(byTip, byCaster);
    return m;
}

}  // namespace moon
