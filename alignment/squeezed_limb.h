// The limb fitted as a circle squeezed by the refraction, with the squeeze.
#pragma once

#include "limb_statistics.h"
#include "registered_photo.h"
#include "squeeze_fit.h"

#include <optional>
#include <vector>

namespace moon {

// The limb as a squeezed circle: the kept points (surface columns and rows
// of the photo) on c + R (I - B) (cos, sin), fitted by Gauss-Newton from the
// circle for centre, radius and the squeeze's B, the squeeze's share of the
// information then set aside: what the edge says of centre and radius
// across the squeeze whatever the squeeze, and the squeeze with its
// standard error, and all of them together.
struct SqueezedLimb {
    double column, row, radius;  // the radius across the squeeze
    double rms;
    Matrix3 information;         // of centre (photo x, y up) and radius
    FittedSqueeze squeeze;
    TracelessSqueeze b;          // the squeeze fitted, on the photo
    // The information of centre, radius and B together (EdgeWithSqueeze).
    Matrix<5> jointInformation;
};

std::optional<SqueezedLimb> squeezedLimb(const std::vector<PhotoPosition>& points, PhotoPosition centre,
                                         double radius, const Squeeze& start);

}  // namespace moon
