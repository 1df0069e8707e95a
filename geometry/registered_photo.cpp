#include "registered_photo.h"

#include <cmath>
#include <numbers>

namespace moon {

PhotoPlacing::PhotoPlacing(const RegisteredPhoto& photo)
    : perspective(photo.camera), centreX(photo.registration.centreX), centreY(photo.registration.centreY)
{
    const Registration& r = photo.registration;
    const double handedness = r.mirrored ? -1.0 : 1.0;
    const double cosR = std::cos(r.rotation), sinR = std::sin(r.rotation);
    // scale R(rotation) diag(handedness, 1), then S = I - f e e^T.
    const double m[2][2] = {{r.scale * cosR * handedness, -r.scale * sinR},
                            {r.scale * sinR * handedness, r.scale * cosR}};
    const double f = photo.camera.squeeze.fraction;
    const double ex = std::cos(photo.camera.squeeze.direction), ey = std::sin(photo.camera.squeeze.direction);
    const double s[2][2] = {{1.0 - f * ex * ex, -f * ex * ey}, {-f * ex * ey, 1.0 - f * ey * ey}};
    xx = s[0][0] * m[0][0] + s[0][1] * m[1][0];
    xy = s[0][0] * m[0][1] + s[0][1] * m[1][1];
    yx = s[1][0] * m[0][0] + s[1][1] * m[1][0];
    yy = s[1][0] * m[0][1] + s[1][1] * m[1][1];
}

PhotoPosition photoPosition(const RegisteredPhoto& photo, SelenoPosition position)
{
    if (photo.camera.isParallel())
        return discToPhoto(photo.registration, discProject(position, photo.view));
    const ViewPoint p = viewPoint(position, photo.view);
    return PhotoPlacing(photo).place(p.x, p.y, p.z);
}

PhotoPosition photoPosition(const RegisteredPhoto& photo, SelenoPosition position, double height)
{
    const ViewPoint p = viewPoint(position, photo.view);
    const double k = 1.0 + height;
    return PhotoPlacing(photo).place(k * p.x, k * p.y, k * p.z);
}

Squeeze squeezeOnPhoto(const Squeeze& onDisc, const Registration& registration)
{
    // A mirror turns disc x round: the direction a becomes pi - a.
    const double direction = registration.mirrored ? std::numbers::pi - onDisc.direction : onDisc.direction;
    return {onDisc.fraction, registration.rotation + direction};
}

PhotoPosition squeezed(const Squeeze& squeeze, PhotoPosition offset)
{
    const double ex = std::cos(squeeze.direction), ey = std::sin(squeeze.direction);
    const double along = squeeze.fraction * (offset.x * ex + offset.y * ey);
    return {offset.x - along * ex, offset.y - along * ey};
}

PhotoPosition unsqueezed(const Squeeze& squeeze, PhotoPosition offset)
{
    // S^-1 = I + f / (1 - f) e e^T.
    const double ex = std::cos(squeeze.direction), ey = std::sin(squeeze.direction);
    const double along = squeeze.fraction / (1.0 - squeeze.fraction) * (offset.x * ex + offset.y * ey);
    return {offset.x + along * ex, offset.y + along * ey};
}

DiscPoint planePointAt(const RegisteredPhoto& photo, PhotoPosition at)
{
    const Registration& r = photo.registration;
    if (photo.camera.squeeze.fraction == 0.0)
        return photoToDisc(r, at);
    const PhotoPosition offset = unsqueezed(photo.camera.squeeze, {at.x - r.centreX, at.y - r.centreY});
    return photoToDisc(r, {r.centreX + offset.x, r.centreY + offset.y});
}

std::optional<SelenoPosition> selenoPosition(const RegisteredPhoto& photo, PhotoPosition at)
{
    const DiscPoint plane = planePointAt(photo, at);
    if (!photo.camera.distance)
        return discUnproject(plane, photo.view);
    const std::optional<ViewPoint> p = rayOnSphere(photo.camera, plane);
    if (!p)
        return std::nullopt;
    return selenoPosition(*p, photo.view);
}

bool seenByCamera(const RegisteredPhoto& photo, SelenoPosition position)
{
    return aboveLimb(photo.camera, nearSideDepth(position, photo.view)) > 0.0;
}

}  // namespace moon
