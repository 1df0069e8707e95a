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

SelenoPosition positionOf(Vector unit)
{
    return {std::atan2(unit.y, unit.x), std::asin(std::clamp(unit.z, -1.0, 1.0))};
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
    return positionOf({a * p.x + b * t.x, a * p.y + b * t.y, a * p.z + b * t.z});
}

double greatCircle(SelenoPosition a, SelenoPosition b)
{
    const Vector u = unitVector(a), v = unitVector(b);
    const double cross = std::hypot(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    return std::atan2(cross, u.x * v.x + u.y * v.y + u.z * v.z);
}

Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector operator*(double k, Vector v) { return {k * v.x, k * v.y, k * v.z}; }
double dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double dot(PhotoPosition a, PhotoPosition b) { return a.x * b.x + a.y * b.y; }

// The shadow from the tip's photo position to the point of the Sun's ray
// through the tip that the camera sees at (or nearest to) the caster's: the
// ray's points t + k s are drawn on a line of the photo, and Gauss-Newton
// finds k, from the tip itself at k = 0. No errors.
std::optional<ShadowMeasure> castShadow(const RegisteredPhoto& photo, PhotoPosition caster, PhotoPosition tip,
                                        SelenoPosition subsolar)
{
    const std::optional<SelenoPosition> end = selenoPosition(photo, tip);
    if (!end)
        return std::nullopt;
    const Vector t = unitVector(*end), sun = unitVector(subsolar);
    const auto pointOf = [&](double k) { return t + k * sun; };
    const auto drawn = [&](double k) {
        const Vector p = pointOf(k);
        const double radius = std::sqrt(dot(p, p));
        return photoPosition(photo, positionOf((1.0 / radius) * p), radius - 1.0);
    };
    // A hundredth of a pixel's worth of the ray, for the derivative.
    const double dk = 0.01 / photo.registration.scale;
    double k = 0.0;
    for (int i = 0; i < 20; ++i) {
        const PhotoPosition at = drawn(k), ahead = drawn(k + dk);
        const PhotoPosition slope{(ahead.x - at.x) / dk, (ahead.y - at.y) / dk};
        const double slopeSquared = dot(slope, slope);
        // Under 1e-3 pixels per pixel of ray: the ray runs along the line of sight.
        if (!(slopeSquared > 1e-6 * photo.registration.scale * photo.registration.scale))
            return std::nullopt;
        const double step = dot({caster.x - at.x, caster.y - at.y}, slope) / slopeSquared;
        k += step;
        if (std::fabs(step) * photo.registration.scale < 1e-9)
            break;
    }
    const Vector p = pointOf(k);
    ShadowMeasure m;
    m.caster = positionOf((1.0 / std::sqrt(dot(p, p))) * p);
    m.tip = *end;
    m.length = greatCircle(m.caster, m.tip);
    m.elevation = sunElevation(m.tip, subsolar);
    if (!(m.elevation > 0.0))
        return std::nullopt;
    m.height = shadowHeight(k < 0 ? -m.length : m.length, m.elevation);
    return m;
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
    const std::optional<double> sunward = sunwardOnPhoto(photo, tip, subsolar);
    const std::optional<SelenoPosition> behindCaster = selenoPosition(photo, caster);
    const std::optional<ShadowMeasure> m = castShadow(photo, caster, tip, subsolar);
    if (!sunward || !behindCaster || !m)
        return std::nullopt;
    ShadowMeasure measure = *m;
    // Each end moved by its error along the Sun's direction.
    const double ux = std::cos(*sunward), uy = std::sin(*sunward);
    const auto heightMovedBy = [&](PhotoPosition moved, bool atTip) {
        const std::optional<ShadowMeasure> again =
            atTip ? castShadow(photo, caster, moved, subsolar) : castShadow(photo, moved, tip, subsolar);
        return again ? again->height - m->height : std::numeric_limits<double>::infinity();
    };
    measure.heightError =
        std::hypot(heightMovedBy({tip.x + tipErrorPixels * ux, tip.y + tipErrorPixels * uy}, true),
                   heightMovedBy({caster.x + casterErrorPixels * ux, caster.y + casterErrorPixels * uy}, false));
    measure.parallax = greatCircle(*behindCaster, m->tip) - m->length;
    measure.tipHeightShare =
        1.0 - nearSideDepth(m->caster, photo.view) / nearSideDepth(m->tip, photo.view);
    return measure;
}

}  // namespace moon
