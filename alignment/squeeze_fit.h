// The refraction's squeeze as the fits adjust it when no time gives it, and
// the rule that keeps a fitted one.
#pragma once

#include "camera.h"

#include <array>

namespace moon {

// How a fit takes the squeeze: as given (from the photograph's time, or none),
// or fitted to the photograph, starting from the one given.
enum class Squeezing { given, fitted };

// A squeeze written as a scale times I - B with B = [[u, v], [v, -u]]
// symmetric and traceless: the picture shortened by 1 - m along the
// direction atan2(v, u) / 2 and lengthened by 1 + m across it, m =
// hypot(u, v). Linear in (u, v) and smooth through no squeeze at all, which
// the fraction and direction are not: what a fit adjusts.
struct TracelessSqueeze {
    double u = 0.0;
    double v = 0.0;

    double size() const;  // m
    // I - B applied to an offset, and its inverse.
    std::array<double, 2> apply(double x, double y) const { return {(1 - u) * x - v * y, -v * x + (1 + u) * y}; }
    std::array<double, 2> undo(double x, double y) const;
};

// I - B = (1 + m) (I - f e e^T): the squeeze of fraction f = 2m / (1 + m)
// along e, on a picture drawn larger by acrossScale = 1 + m.
Squeeze squeezeOf(const TracelessSqueeze& b);
double acrossScale(const TracelessSqueeze& b);
// Its inverse: m = f / (2 - f).
TracelessSqueeze tracelessOf(const Squeeze& squeeze);

// A squeeze fitted to a photograph, with how sure the fit is of it.
struct FittedSqueeze {
    Squeeze squeeze;          // on the photo (direction counter-clockwise from x, y up)
    double shortening = 0.0;  // pixels: how far it moves the limb, fraction x the limb's radius
    double uncertainty = 0.0; // pixels: the standard error of that shortening
    // Whether the photograph tells it: a shortening of three standard errors
    // at least. A smaller one is as likely the limb's or the match's own
    // error as refraction, and no squeeze is kept.
    bool told() const { return shortening >= 3.0 * uncertainty; }
};

// The fitted squeeze of (u, v) with covariance `covariance` on a limb of
// `radius` pixels: its shortening's standard error along the fitted
// direction of B (across it the size does not change to first order).
FittedSqueeze fittedSqueeze(const TracelessSqueeze& b, const std::array<std::array<double, 2>, 2>& covariance,
                            double radius);

// What an edge tells of a disc's centre (photo x, y up) and radius across
// the squeeze, its inverse covariance, carried from the plane with the
// squeeze undone onto the photo and back: the photo's centre is S times the
// plane's (S the squeeze, symmetric), the radius the same on both, so that
// the photo's information is T^-1 I T^-1 with T = diag(S, 1).
using EdgeInformation = std::array<std::array<double, 3>, 3>;

// What an edge tells of a disc's centre (photo x, y up), its radius across
// the squeeze and the squeeze's B (u, v on the photo) together. On a limb lit
// along one side the centre found moves with the squeeze fitted: a circle
// fitted to the lit half of a disc squeezed across it has its centre moved
// toward the lit side by about the shortening. Held this way, a fit that
// settles the squeeze from other evidence takes the edge's centre for that
// squeeze.
struct EdgeWithSqueeze {
    std::array<double, 5> at{};  // centre x, y, radius, u, v
    std::array<std::array<double, 5>, 5> information{};
};
EdgeInformation informationOnPhoto(const EdgeInformation& onPlane, const Squeeze& squeeze);
EdgeInformation informationOnPlane(const EdgeInformation& onPhoto, const Squeeze& squeeze);

}  // namespace moon
