// A registered photograph: where the Moon lies on it (the registration's
// scale, rotation, centre and mirror), the view centre it was taken from, the
// height its rows are counted from and the camera that took it. The unfolding,
// the fits and the mosaic take this one value.
#pragma once

#include "camera.h"
#include "registration.h"

#include <cstdint>
#include <optional>

namespace moon {

struct RegisteredPhoto {
    Registration registration;
    ViewCentre view;
    // The photo's rows count down from the top, photo y up from its last row:
    // surfaceRow(y, flipHeight).
    std::int16_t flipHeight = 0;
    Camera camera{};
};

// What every position of one registered photograph shares, the
// perspective's terms and the squeezed similarity worked out once: a plane
// point (camera.h) goes to
//   photo = centre + S scale R(rotation) (x or -x, y)
// with S the squeeze, I - fraction e e^T for e its direction.
struct PhotoPlacing {
    explicit PhotoPlacing(const RegisteredPhoto& photo);

    // The photo position of a view point (camera.h).
    PhotoPosition place(double x, double y, double z) const
    {
        const DiscPoint p = perspective.onPlane(x, y, z);
        return {centreX + xx * p.x + xy * p.y, centreY + yx * p.x + yy * p.y};
    }

    Perspective perspective;
    double xx, xy, yx, yy;  // S scale R, the mirror folded in
    double centreX, centreY;
};

// Photo position (y up) of a selenographic position, wherever it lies on the
// sphere: the far side lands behind the near side. With the parallel camera
// exactly discToPhoto(registration, discProject(position, view)).
PhotoPosition photoPosition(const RegisteredPhoto& photo, SelenoPosition position);

// Photo position of the point `height` Moon radii above a selenographic
// position (below it, negative): relief stands out from the disc centre by
// its height times the sine of the emission.
PhotoPosition photoPosition(const RegisteredPhoto& photo, SelenoPosition position, double height);

// The selenographic position a photo position shows: the ray through it meets
// the sphere. Empty off the disc. With the parallel camera exactly
// discUnproject(photoToDisc(registration, photo), view).
std::optional<SelenoPosition> selenoPosition(const RegisteredPhoto& photo, PhotoPosition at);

// True when the camera sees `position`: in front of the limb's cone.
bool seenByCamera(const RegisteredPhoto& photo, SelenoPosition position);

// The plane point (camera.h) of a photo position: the squeeze and the
// similarity undone.
DiscPoint planePointAt(const RegisteredPhoto& photo, PhotoPosition at);

// A squeeze whose direction is given on the disc's axes (counter-clockwise
// from disc x, toward increasing longitude), turned onto the photo as
// `registration` turns the disc, mirror included.
Squeeze squeezeOnPhoto(const Squeeze& onDisc, const Registration& registration);

// The squeeze as a linear map of the photo plane and its inverse, applied to
// an offset from the disc centre.
PhotoPosition squeezed(const Squeeze& squeeze, PhotoPosition offset);
PhotoPosition unsqueezed(const Squeeze& squeeze, PhotoPosition offset);

}  // namespace moon
