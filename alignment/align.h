// A registration fitted as the user asks: by least squares over reference
// points, from the disc's edge and the points together, and then,
// if asked, refined by the match against the albedo map.
#pragma once

#include "limb.h"
#include "point_fit.h"
#include "refine.h"

#include <optional>
#include <variant>
#include <vector>

namespace moon {

struct AlignRequest {
    std::vector<PointObservation> points;
    bool mirrored = false;
    bool limb = false;    // the disc's edge fitted with the points
    bool refine = false;  // then matched against the albedo map
    // The subsolar point, when the photo's time gives it: the edge is then
    // taken from the half of the limb that faces the Sun.
    std::optional<SelenoPosition> sun;
};

enum class AlignMethod { points, limb, refined };

struct Alignment {
    Registration registration;
    AlignMethod method = AlignMethod::points;
    PointFit points;               // the points' residuals in the fit from points or edge
    std::optional<LimbFit> limb;   // with the edge
    std::optional<RefineFit> refine;
};

using AlignFailure = std::variant<PointFitFailure, LimbFailure, RefineFailure>;

struct AlignResult {
    std::optional<Alignment> alignment;
    AlignFailure failure;
    std::optional<std::size_t> point;  // the point a point failure names
    std::optional<Registration> start; // a refinement's start, when the refinement failed
    double match = 0.0;                // the correlation a failed refinement reached
};

// `photo` rows from the top, photo y = flipHeight - row; `albedo` is only read
// when the request refines.
AlignResult align(const GreyRaster& photo, std::int16_t flipHeight, ViewCentre view, const AlignRequest& request,
                  const GreyRaster& albedo);

}  // namespace moon
