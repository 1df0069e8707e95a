// Registration from any number of reference points by least squares, alone
// or together with the disc's edge.
#pragma once

#include "camera.h"
#include "disc.h"
#include "limb.h"
#include "registration.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace moon {

// A feature seen at a photo position (x right, y up, fractions allowed) whose
// selenographic position is known.
struct PointObservation {
    PhotoPosition photo;
    SelenoPosition position;
};

// Distances in photo pixels from where the fit puts a point to where it was
// seen: in the fit over all points, and in the fit over all the others.
struct PointResidual {
    double residual = 0.0;
    std::optional<double> leaveOneOut;  // when the others alone still fix the fit
};

struct PointFit {
    Registration registration;
    std::vector<PointResidual> residuals;  // one per point, in order
    double rms = 0.0;                      // of the residuals
    // A point whose leave-one-out residual stands far above the others':
    // the others agree without it.
    std::optional<std::size_t> suspect;
    // With a point more than the fit needs: the RMS of the other handedness.
    std::optional<double> otherHandednessRms;
};

enum class PointFitFailure {
    tooFewPoints,     // fewer than the fit needs
    notFinite,        // a position that is not a number
    farSide,          // a position on the hemisphere the photograph cannot show
    samePosition,     // every position falls on one disc point
    samePixel,        // every point seen at one photo position
    offDisc,          // a point seen outside the fitted disc
    wrongHandedness,  // the other handedness (mirrored or not) fits clearly better
    inconsistent,     // the points disagree by far more than clicks scatter; names a suspect
};

struct PointFitResult {
    std::optional<PointFit> fit;
    PointFitFailure failure = PointFitFailure::tooFewPoints;  // when empty
    std::optional<std::size_t> point;  // the point a failure names, when one does
    double limit = 0.0;                // the mean disagreement an inconsistent fit exceeded, px
};

// Scale, rotation and disc centre (not rounded) minimising the photo-pixel
// residuals of two or more points, mirrored or not, seen by `camera`: the
// registration carries the camera's plane (camera.h) onto the photo, the
// squeeze applied after it.
PointFitResult fitPoints(std::span<const PointObservation> points, ViewCentre view, bool mirrored,
                         const Camera& camera = {});

// How far a hand's click strays on each axis: 0.7 px, and the rounding to
// the pixel the view reports.
inline constexpr double clickScatter = 0.76;

// Centre, scale and rotation from the disc's edge and one or more points
// together, by weighted least squares: the edge's information on centre and
// radius (the scale), and every point's two photo coordinates scattered by
// clickScatter, or with five points or more by the points' own scatter about
// the fit. Where the edge is long it fixes centre and scale and the points
// the rotation; along a short arc, which lets centre and radius slide
// together, the points hold them too.
// The edge is the camera's limb, the cone's (limbRadius on the plane): its
// radius across the squeeze, as findLimb gives it.
PointFitResult fitEdgeAndPoints(const LimbFit& edge, std::span<const PointObservation> points, ViewCentre view,
                                bool mirrored, const Camera& camera = {});

}  // namespace moon
