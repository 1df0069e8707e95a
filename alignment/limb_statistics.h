// What edge points found on the limb tell of a fit to them: the share of
// the circumference they cover and the information they hold.
#pragma once

#include "circle_fit.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace moon {

// The share of the circumference the kept points cover, in degree bins.
double coverageOf(const std::vector<EdgePoint>& points, const CircleFit& fit);

template <std::size_t N>
using Matrix = std::array<std::array<double, N>, N>;
using Matrix3 = Matrix<3>;

// What a fit to the kept edge points is told of its N parameters: for each
// point the slopes of its residual by the parameters, the residual, and its
// offset from the centre (surface columns and rows).
template <std::size_t N>
struct EdgeResiduals {
    std::vector<std::array<double, N>> slopes;
    std::vector<double> residuals;
    std::vector<std::array<double, 2>> offsets;
    double rms = 0.0;
};

// The inverse covariance of a fit's parameters from two kinds of error in
// the edge points. Their scatter about the fitted limb, the fit's RMS, shared
// by neighbours (seeing blurs them together): the independent points'
// information divided by the inflation that the means of runs of
// consecutive points show (batch means: a run's mean scatters as the points
// do over the root of the run's length only when they err independently).
// And the bias that the light and the albedo at the limb give the edge, a
// tenth of a pixel that changes slowly along the limb and that the fit itself
// takes up, so that no residual shows it: an offset, a tilt and a bow in the
// angle along the arc, each of that size. Along a long arc the bias moves
// centre and radius by about its own size; along a short one a bow lets them
// slide together by several times more, which is what the points must then
// hold.
template <std::size_t N>
std::optional<Matrix<N>> covarianceOf(const EdgeResiduals<N>& edge);

// The inverse covariance of the circle's centre (photo x, y up) and radius
// fitted to the kept points, on the plane the points were found on.
Matrix3 informationOf(const std::vector<EdgePoint>& points, const CircleFit& fit);

}  // namespace moon
