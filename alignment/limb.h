// The lit limb found on a photograph to a fraction of a pixel, and the
// apparent disc fitted to it.
#pragma once

#include "camera.h"
#include "circle_ransac.h"
#include "disc_levels.h"
#include "grey_raster.h"
#include "squeeze_fit.h"

#include <array>
#include <cstdint>
#include <optional>

namespace moon {

struct LimbFit {
    double centreX = 0.0;  // photo x of the disc centre
    double centreY = 0.0;  // photo y (upward)
    double radius = 0.0;   // pixels: one Moon radius, the registration's scale
    double rms = 0.0;      // radial residual of the edge points used, pixels
    double coverage = 0.0; // share of the circumference the edge points cover, 0..1
    int points = 0;        // edge points used
    // How firmly the edge fixes (centreX, centreY, radius): the inverse of
    // their covariance, in 1 / pixels^2. From the edge points' scatter about
    // the circle, widened by how much neighbouring points err together, and
    // from a slowly varying bias of the edge a tenth of a pixel in size.
    std::array<std::array<double, 3>, 3> information{};
    // Asked to fit the squeeze: the squeeze the limb's shape shows, on the
    // photo. When it tells one, the centre, radius (across the squeeze) and
    // information are the squeezed circle's; otherwise the circle's.
    std::optional<FittedSqueeze> squeeze{};
    // Asked to fit the squeeze: the edge and its squeeze together, told or not.
    std::optional<EdgeWithSqueeze> withSqueeze{};
};


enum class LimbFailure {
    noContrast,     // no disc stands out from the sky
    noLimb,         // no circular edge bright inside and dark outside
    tooLittleLimb,  // too little of the limb to fit a circle to
    poorFit,        // the edge points scatter too far about the circle
};

struct LimbResult {
    std::optional<LimbFit> fit;
    LimbFailure failure = LimbFailure::noLimb;  // when empty
};

// Where the search for the limb starts: the photograph's sky and disc
// levels, and the circle its edge pixels vote for. Neither depends on the
// Sun's direction or the squeeze, so one start serves every search for the
// limb of one photograph.
struct LimbStart {
    DiscLevels levels;
    Circle circle;  // on the photo, rows downward
};

struct LimbStartResult {
    std::optional<LimbStart> start;
    LimbFailure failure = LimbFailure::noLimb;  // when empty: noContrast or noLimb
};

// The same on any number of `threads`.
LimbStartResult limbStart(const GreyRaster& photo, int threads = 1);

// Finds the lit limb of the Moon on `photo` (rows from the top; photo y is
// flipHeight - row). Edge pixels whose dark side is sky and bright side disc
// vote for circles (RANSAC, gradients pointing at the centre); radial profiles
// across the best circle then locate the edge to a fraction of a pixel, as a
// blurred step with the shading's slope inside it (clipped pixels of an
// overexposed limb taken as lower bounds), and a robust circle fit
// keeps the points on one circle. The terminator, which is soft and not on that circle, the dark limb
// in earthshine, which has too little contrast, and profiles that leave the
// frame drop out. With `sunDirection`, the direction of the Sun on the photo
// (radians counter-clockwise from x, y up), only the limb within 85 degrees
// of it is used: near full Moon the limb away from the Sun dims over its last
// pixels, which no geometry tells from the edge. Without it, when more than
// 60 % of the circle is seen and the steps are softer on one side of it, the
// side where they are sharpest is taken as the Sun's.
// With `squeeze`, the refraction's on the photo, the edge is found on the
// plane with the squeeze undone, where the limb is a circle: the fit's centre
// is the photo's, its radius the limb's across the squeeze, its information
// that of the photo's centre. With Squeezing::fitted the limb is a circle
// squeezed by a squeeze fitted to it as well, starting from `squeeze`.
// The same on any number of `threads`.
LimbResult findLimb(const GreyRaster& photo, std::int16_t flipHeight,
                    std::optional<double> sunDirection = std::nullopt, const Squeeze& squeeze = {},
                    Squeezing squeezing = Squeezing::given, int threads = 1);

// findLimb from the start limbStart found on the same photograph.
LimbResult findLimb(const GreyRaster& photo, std::int16_t flipHeight, const LimbStart& start,
                    std::optional<double> sunDirection, const Squeeze& squeeze, Squeezing squeezing, int threads);

}  // namespace moon
