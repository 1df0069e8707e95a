// A registration fitted as the user asks: by least squares over reference
// points, from the disc's edge and the points together, and then,
// if asked, refined by the match against the albedo map; or found with no
// points at all and refined.
#pragma once

#include "auto_registration.h"
#include "close_up.h"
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
    // The camera every fit sees the Moon with.
    Camera camera{};
    // The refraction's squeeze, its direction counter-clockwise from the
    // disc's x axis (toward increasing longitude) as seen at the view centre:
    // turned onto the photo by the rotation a first fit without it finds.
    std::optional<Squeeze> discSqueeze{};
    // Without one, Squeezing::fitted fits the squeeze to the limb's shape
    // and to the match, keeping it where they tell one.
    Squeezing squeezing = Squeezing::given;
    // The threads the fits run on, the caller's among them: the result is
    // the same on any number.
    int threads = 1;
};

enum class AlignMethod { points, limb, refined, automatic, closeUp };

struct Alignment {
    Registration registration;
    Camera camera;                 // the camera the registration holds under, squeeze included
    AlignMethod method = AlignMethod::points;
    PointFit points;               // the points' residuals in the fit from points or edge
    std::optional<LimbFit> limb;   // with the edge
    std::optional<RefineFit> refine;
    // Asked to fit the squeeze: the last fit's, the match's or without one
    // the limb's, told or not; told, it is the camera's.
    std::optional<FittedSqueeze> squeezeFit{};
    std::optional<AutoSearch> search;  // found with no points
    std::optional<CloseUpFit> closeUp;  // a close-up found with no points and no limb
    // Found with no points: the match's estimate of its error, RMS pixels
    // over the visible disc (RefineFit's error).
    double errorEstimate = 0.0;
};

using AlignFailure = std::variant<PointFitFailure, LimbFailure, RefineFailure, AutoFailure>;

struct AlignResult {
    std::optional<Alignment> alignment;
    AlignFailure failure;
    std::optional<std::size_t> point;  // the point a point failure names
    std::optional<Registration> start; // a refinement's start, when the refinement failed
    double match = 0.0;                // the correlation a failed refinement reached
    AutoSearchResult search;           // what a failed search found
    double error = 0.0;                // the error it estimated, px (an uncertain one)
    double limit = 0.0;                // the mean disagreement inconsistent points exceeded, px
    std::optional<RefineFit> unsure{}; // where an uncertain refinement settled (RefineResult's)
};

// `photo` rows from the top, photo y = flipHeight - row; `albedo` is only read
// when the request refines.
AlignResult align(const GreyRaster& photo, std::int16_t flipHeight, ViewCentre view, const AlignRequest& request,
                  const GreyRaster& albedo);

// With no points: the disc, rotation and handedness searched for on the
// photograph (searchRegistration), then refined against `albedo` as align
// refines, and the disc of the edge and of the match compared.
AlignResult alignWithoutPoints(const GreyRaster& photo, std::int16_t flipHeight, ViewCentre view,
                               const AutoSearchRequest& request, const GreyRaster& albedo);

}  // namespace moon
