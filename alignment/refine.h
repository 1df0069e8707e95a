// The registration refined by matching the photograph against the albedo map
// drawn under it.
#pragma once

#include "grey_raster.h"
#include "limb.h"
#include "match_lighting.h"
#include "registered_photo.h"
#include "registration.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace moon {

struct RefineFit {
    Registration registration;
    double match = 0.0;   // correlation of photograph and drawn albedo, -1..1
    int samples = 0;      // disc positions compared at the finest level
    double change = 0.0;  // RMS shift of the visible disc from the start, pixels
    // The registration's likely error, RMS over the disc in photo pixels:
    // from the fit's covariance and its residuals, widened when the edge and
    // the match disagree. moon-develop's one error estimate, --auto's too.
    double error = 0.0;
    Squeeze squeeze;  // the camera's squeeze, on the photo: the one given, or the one fitted
    // Asked to fit the squeeze: what the match found, told or not. One it
    // does not tell is none.
    std::optional<FittedSqueeze> squeezeFit{};
};

enum class RefineFailure {
    tooLittleDisc,  // too little of the lit disc away from limb and terminator
    poorMatch,      // the photograph does not look like the Moon drawn there
    diverged,       // the match wandered far from the registration it started from
    uncertain,      // the lit surface's detail places the disc no better than a quarter pixel
    squeezeUntold,  // a squeeze the photograph does not tell sets edge and match more than that apart
};

struct RefineResult {
    std::optional<RefineFit> fit;
    RefineFailure failure = RefineFailure::poorMatch;  // when empty
    double match = 0.0;  // the correlation reached, also on failure
    double error = 0.0;  // the error estimated, when the match got as far as that
    // Refused as uncertain, or as one whose squeeze the photograph does not
    // tell: where the match settled, for a benchmark to set the estimate
    // beside the error truly made; never a registration to use.
    std::optional<RefineFit> unsure{};
};

// How far toward the limb the match may compare: out to it where too little
// lit disc lies within 0.9 radii to start (a thin crescent, with the Sun),
// or never beyond 0.9.
enum class MatchReach { toLimbWhereNeeded, insideOnly };

// Adjusts scale, rotation and centre of `start` (its handedness kept) so that
// the photograph matches `albedo` (an equirectangular map of the whole Moon)
// drawn under the registration. Both are compared band-passed, as differences
// of Gaussians of their logarithms: the logarithm turns the light's slow
// shading into an offset that the band-pass removes, so what is compared is
// the albedo's detail. Only the lit disc well inside the limb and away from the
// terminator takes part. Gauss-Newton from coarse to fine over a pyramid of
// halvings (a capture range of several pixels at the coarsest), with a gain
// and an offset between the two fitted alongside.
// Under `camera` the registration carries its plane (camera.h) onto the photo,
// squeezed after; the squeeze is kept as it is, or with Squeezing::fitted
// fitted from it alongside when the match tells one. A match whose estimated error
// exceeds a quarter of a pixel is refused as uncertain: a start from the limb
// is about as good as that, and a refinement must not be worse.
// With the disc's `edge` (findLimb's, on the photo), the match holds centre and
// scale to it as firmly as its information says, the photograph's detail
// weighed by its own residuals.
// With the Sun's direction, each part of the disc is weighed by how little its
// slopes can move what the Sun shows there (match_lighting.h), and the
// surface where the Sun grazes it is left out; a crescent lit too little
// within 0.9 radii to start is compared out to its limb, with the albedo
// drawn in the light the Sun gives the smooth sphere and both bands taken
// over the lit disc alone. The error estimate widens when
// the edge and the match disagree beyond their own scatter; with the squeeze
// fitted, by how far apart they set the centre (a squeeze the photograph
// hides moves them apart), and such a match is refused beyond a quarter of
// a pixel as one whose squeeze is not told.
// The same on any number of `threads`.
RefineResult refineRegistration(const GreyRaster& photo, std::int16_t flipHeight, const Registration& start,
                                ViewCentre view, const GreyRaster& albedo, const Camera& camera = {},
                                const std::optional<LimbFit>& edge = std::nullopt,
                                Squeezing squeezing = Squeezing::given,
                                const std::optional<SunInDisc>& sun = std::nullopt, int threads = 1,
                                MatchReach reach = MatchReach::toLimbWhereNeeded);

// The part of the photo plane a photograph covers: x from 0 to width - 1, y
// from 0 to height - 1.
struct PhotoFrame {
    double width = 0.0;
    double height = 0.0;
};

// The disc points of a grid of longitudes and latitudes every two degrees on
// the near side (only those `placing` puts inside `frame`, when given).
std::vector<DiscPoint> nearSideGrid(ViewCentre view, const Registration& placing,
                                    std::optional<PhotoFrame> frame = std::nullopt);

// The RMS distance in photo pixels between where two registrations put the
// visible disc, over nearSideGrid (with `b` placing it in `frame`, when given).
double registrationShift(const Registration& a, const Registration& b, ViewCentre view,
                         std::optional<PhotoFrame> frame = std::nullopt);
// The same between two registered photographs, each with its own camera and
// view centre, over the grid's positions both cameras see (those `b` puts in
// `frame`, when given).
double registrationShift(const RegisteredPhoto& a, const RegisteredPhoto& b,
                         std::optional<PhotoFrame> frame = std::nullopt);

}  // namespace moon
