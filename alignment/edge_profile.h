// An edge located to a fraction of a pixel on a profile across it, as a
// blurred step.
#pragma once

#include <optional>
#include <span>

namespace moon {

struct BlurredStep {
    double edge;  // radius, pixels
    double blur;  // sigma, pixels
};

// Where a blurred step lies on a profile sampled every `step` pixels from
// `inner`: the model level(r) = sky + (disc + slope (edge - r)) Phi((edge - r)
// / blur), fitted by Gauss-Newton over six pixels either side of `start`. The
// slope takes up the shading inside the limb (brighter toward it in
// Lommel-Seeliger light, darker toward a terminator close by), which
// otherwise pulls the steepest fall off the edge. Empty when the fit fails.
//
// A sample drawn from a clipped pixel says only that the light there was at
// least that bright: it counts only where the model falls below it, or the
// flattened top of an overexposed limb would pull the edge outward. With the
// top clipped nothing shows the shading's slope, which is then held at zero.
std::optional<BlurredStep> blurredStepEdge(std::span<const double> level, std::span<const bool> clipped,
                                           double inner, double step, double start);

}  // namespace moon
