#include "point_fit.h"

#include "linear_solve.h"
#include "registered_photo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace moon {
namespace {

// The view centre and the camera the points are seen with. Every fit here is
// a similarity from the camera's plane (camera.h) onto the photo with its
// squeeze undone; fitIn turns the registration found there into the photo's.
struct Viewing {
    ViewCentre view;
    Camera camera;
};

// A registration fitted to a subset of the points with the handedness asked
// for, or why there is none.
using Solver = std::function<PointFitResult(std::span<const PointObservation>, bool mirrored)>;

PointFitResult failed(PointFitFailure failure, std::optional<std::size_t> point = std::nullopt)
{
    return {std::nullopt, failure, point};
}

// The plane point of a position as the registration's handedness sees it.
DiscPoint handedDiscPoint(SelenoPosition position, const Viewing& viewing, bool mirrored)
{
    const DiscPoint p = planePoint(viewing.camera, position, viewing.view);
    return {mirrored ? -p.x : p.x, p.y};
}

double residualOf(const Registration& registration, const PointObservation& point, const Viewing& viewing)
{
    const PhotoPosition at = discToPhoto(registration, planePoint(viewing.camera, point.position, viewing.view));
    return std::hypot(at.x - point.photo.x, at.y - point.photo.y);
}

double rmsOf(const std::vector<PointResidual>& residuals)
{
    double sum = 0.0;
    for (const PointResidual& r : residuals)
        sum += r.residual * r.residual;
    return std::sqrt(sum / residuals.size());
}

// The first point seen outside the registration's disc, with a pixel of
// slack for the blur of the limb and the click's rounding.
std::optional<std::size_t> firstOffDisc(const Registration& registration, std::span<const PointObservation> points,
                                        const Camera& camera)
{
    const double limb = limbRadius(camera);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const DiscPoint seen = photoToDisc(registration, points[i].photo);
        if (std::hypot(seen.x, seen.y) > limb + 1.0 / registration.scale)
            return i;
    }
    return std::nullopt;
}

// Refuses positions the photograph cannot show before any fit.
std::optional<PointFitResult> checkPositions(std::span<const PointObservation> points, const Viewing& viewing,
                                             std::size_t needed)
{
    if (points.size() < needed)
        return failed(PointFitFailure::tooFewPoints);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PointObservation& p = points[i];
        const ViewCentre view = viewing.view;
        if (!std::isfinite(p.photo.x) || !std::isfinite(p.photo.y)
            || !std::isfinite(discProject(p.position, view).x) || !std::isfinite(nearSideDepth(p.position, view)))
            return failed(PointFitFailure::notFinite, i);
        if (aboveLimb(viewing.camera, nearSideDepth(p.position, view)) < 0)
            return failed(PointFitFailure::farSide, i);
    }
    return std::nullopt;
}

// The photo is a similarity of the (handed) disc points, q = c + A p with
// A = [[a, -b], [b, a]]: linear in a, b and c, so least squares has a closed
// form about the centroids (the Procrustes solution).
PointFitResult leastSquares(std::span<const PointObservation> points, const Viewing& view, bool mirrored)
{
    const double n = static_cast<double>(points.size());
    std::vector<DiscPoint> disc;
    DiscPoint discMean;
    PhotoPosition photoMean;
    for (const PointObservation& p : points) {
        disc.push_back(handedDiscPoint(p.position, view, mirrored));
        discMean.x += disc.back().x / n;
        discMean.y += disc.back().y / n;
        photoMean.x += p.photo.x / n;
        photoMean.y += p.photo.y / n;
    }
    double spread = 0.0, dot = 0.0, cross = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double px = disc[i].x - discMean.x, py = disc[i].y - discMean.y;
        const double qx = points[i].photo.x - photoMean.x, qy = points[i].photo.y - photoMean.y;
        spread += px * px + py * py;
        dot += px * qx + py * qy;
        cross += px * qy - py * qx;
    }
    if (spread == 0)
        return failed(PointFitFailure::samePosition);
    const double a = dot / spread;
    const double b = cross / spread;
    if (a == 0 && b == 0)
        return failed(PointFitFailure::samePixel);
    const Registration registration{std::hypot(a, b), std::atan2(b, a),
                                    photoMean.x - (a * discMean.x - b * discMean.y),
                                    photoMean.y - (b * discMean.x + a * discMean.y), mirrored};
    return {PointFit{registration, {}, 0.0, {}, {}}, {}, {}};
}

// Centre and scale kept, the rotation that best turns the disc points onto
// the photo: the angle of the summed cross and dot products.
std::optional<double> bestRotation(const Registration& disc, std::span<const PointObservation> points,
                                   const Viewing& view)
{
    double dot = 0.0, cross = 0.0;
    for (const PointObservation& point : points) {
        const DiscPoint p = handedDiscPoint(point.position, view, disc.mirrored);
        const double qx = point.photo.x - disc.centreX, qy = point.photo.y - disc.centreY;
        dot += p.x * qx + p.y * qy;
        cross += p.x * qy - p.y * qx;
    }
    if (dot == 0 && cross == 0)
        return std::nullopt;
    return std::atan2(cross, dot);
}

// The similarity q = c + A p, A = [[a, -b], [b, a]], minimising the points'
// squared residuals over sigma^2 plus the edge's misfit (cx - x, cy - y,
// rho |A| - r) weighted by its information, rho the limb's radius on the
// camera's plane. Gauss-Newton from the edge's disc turned by the points;
// only |A| is not linear, so it settles in a few steps.
Registration edgeAndPoints(const LimbFit& edge, std::span<const PointObservation> points, const Viewing& view,
                           bool mirrored, double rotation, double sigma)
{
    const double rho = limbRadius(view.camera);
    std::array<double, 4> u{edge.centreX, edge.centreY, edge.radius / rho * std::cos(rotation),
                            edge.radius / rho * std::sin(rotation)};  // cx, cy, a, b
    std::vector<DiscPoint> disc;
    for (const PointObservation& p : points)
        disc.push_back(handedDiscPoint(p.position, view, mirrored));
    const double w = 1 / (sigma * sigma);
    for (int iteration = 0; iteration < 20; ++iteration) {
        NormalEquations<4> equations;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const DiscPoint p = disc[i];
            equations.add({1, 0, p.x, -p.y}, points[i].photo.x - (u[0] + u[2] * p.x - u[3] * p.y), w);
            equations.add({0, 1, p.y, p.x}, points[i].photo.y - (u[1] + u[3] * p.x + u[2] * p.y), w);
        }
        const double scale = std::hypot(u[2], u[3]);
        // The edge's terms, with its full information: J^T I J and J^T I e.
        const std::array<std::array<double, 4>, 3> j{
            {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, rho * u[2] / scale, rho * u[3] / scale}}};
        const std::array<double, 3> misfit{edge.centreX - u[0], edge.centreY - u[1], edge.radius - rho * scale};
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t l = 0; l < 3; ++l)
                for (std::size_t m = 0; m < 4; ++m) {
                    for (std::size_t n = 0; n < 4; ++n)
                        equations.matrix[m][n] += j[k][m] * edge.information[k][l] * j[l][n];
                    equations.rhs[m] += j[k][m] * edge.information[k][l] * misfit[l];
                }
        const auto step = equations.solve();
        if (!step)
            break;
        for (std::size_t m = 0; m < 4; ++m)
            u[m] += (*step)[m];
        if (std::fabs((*step)[0]) + std::fabs((*step)[1]) + std::fabs((*step)[2]) + std::fabs((*step)[3]) < 1e-9)
            break;
    }
    return {std::hypot(u[2], u[3]), std::atan2(u[3], u[2]), u[0], u[1], mirrored};
}

// The edge and the points, the points' scatter taken as a hand's or, with
// five or more, as their own about a first fit (2n coordinates less the one
// unknown, the rotation, that the edge leaves to them).
PointFitResult edgeAndPointsFit(const LimbFit& edge, std::span<const PointObservation> points, const Viewing& view,
                                bool mirrored)
{
    const Registration disc{edge.radius, 0.0, edge.centreX, edge.centreY, mirrored};
    const std::optional<double> rotation = bestRotation(disc, points, view);
    if (!rotation)
        return failed(PointFitFailure::samePosition);
    Registration registration = edgeAndPoints(edge, points, view, mirrored, *rotation, clickScatter);
    if (points.size() >= 5) {
        double squares = 0;
        for (const PointObservation& p : points)
            squares += std::pow(residualOf(registration, p, view), 2);
        const double own = std::max(0.05, std::sqrt(squares / (2.0 * points.size() - 1)));
        registration = edgeAndPoints(edge, points, view, mirrored, registration.rotation, own);
    }
    return {PointFit{registration, {}, 0.0, {}, {}}, {}, {}};
}

// The fit over every point with its residuals, leave-one-out residuals, the
// suspect point and the other handedness's RMS.
PointFitResult assess(std::span<const PointObservation> points, const Viewing& view, std::size_t needed,
                      const Solver& solve, bool mirrored)
{
    PointFitResult result = solve(points, mirrored);
    if (!result.fit)
        return result;
    PointFit& fit = *result.fit;
    const Registration& registration = fit.registration;
    for (const PointObservation& point : points)
        fit.residuals.push_back({residualOf(registration, point, view), {}});
    fit.rms = rmsOf(fit.residuals);

    std::vector<std::optional<Registration>> withoutPoint(points.size());
    if (points.size() > needed) {
        std::vector<PointObservation> others;
        for (std::size_t i = 0; i < points.size(); ++i) {
            others.assign(points.begin(), points.end());
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
            const PointFitResult without = solve(others, mirrored);
            if (!without.fit)
                continue;
            withoutPoint[i] = without.fit->registration;
            fit.residuals[i].leaveOneOut = residualOf(*withoutPoint[i], points[i], view);
        }
        const PointFitResult other = solve(points, !mirrored);
        if (other.fit) {
            double sum = 0.0;
            for (const PointObservation& p : points)
                sum += std::pow(residualOf(other.fit->registration, p, view), 2);
            fit.otherHandednessRms = std::sqrt(sum / points.size());
            // Hands scatter clicks by about a pixel; the wrong handedness
            // misplaces points by many.
            if (fit.rms > 3.0 && *fit.otherHandednessRms < fit.rms / 3)
                return failed(PointFitFailure::wrongHandedness);
        }
    }

    // A suspect needs others that still agree among themselves once it is
    // left out: its leave-one-out residual beyond two pixels and beyond three
    // times the largest of theirs in that fit.
    if (points.size() > needed + 1) {
        const auto worst = std::max_element(fit.residuals.begin(), fit.residuals.end(),
                                            [](const PointResidual& a, const PointResidual& b) {
                                                return a.leaveOneOut.value_or(0) < b.leaveOneOut.value_or(0);
                                            });
        const std::size_t index = static_cast<std::size_t>(worst - fit.residuals.begin());
        if (withoutPoint[index]) {
            double others = 0.0;
            for (std::size_t i = 0; i < points.size(); ++i)
                if (i != index)
                    others = std::max(others, residualOf(*withoutPoint[index], points[i], view));
            if (*worst->leaveOneOut > 2.0 && *worst->leaveOneOut > 3.0 * others)
                fit.suspect = index;
        }
    }

    // Clicks scatter by a pixel or two; points that miss the fit by five
    // pixels and a hundredth of the radius on average are not the features
    // named, or the view centre is wrong. A suspect is the one to check.
    if (const double limit = std::max(5.0, 0.01 * registration.scale); fit.rms > limit) {
        PointFitResult refused = failed(PointFitFailure::inconsistent, fit.suspect);
        refused.limit = limit;
        return refused;
    }

    // Tested after the handedness and the agreement, either of which puts
    // points off the disc.
    if (const auto outside = firstOffDisc(registration, points, view.camera))
        return failed(PointFitFailure::offDisc, outside);
    return result;
}

// The points with the squeeze undone about the photo's origin: there the
// photo is a similarity of the camera's plane, its centre the true centre
// unsqueezed. The residuals are reckoned there too, which differs from the
// photo's by less than the squeeze's fraction.
std::vector<PointObservation> unsqueezedPoints(std::span<const PointObservation> points, const Squeeze& squeeze)
{
    std::vector<PointObservation> moved(points.begin(), points.end());
    for (PointObservation& p : moved)
        p.photo = unsqueezed(squeeze, p.photo);
    return moved;
}

// The fit's registration moved from the unsqueezed photo to the photo.
PointFitResult squeezedBack(PointFitResult result, const Squeeze& squeeze)
{
    if (result.fit) {
        Registration& r = result.fit->registration;
        const PhotoPosition centre = squeezed(squeeze, {r.centreX, r.centreY});
        r.centreX = centre.x;
        r.centreY = centre.y;
    }
    return result;
}

}  // namespace

PointFitResult fitPoints(std::span<const PointObservation> observed, ViewCentre view, bool mirrored,
                         const Camera& camera)
{
    const Viewing viewing{view, camera};
    const std::vector<PointObservation> points = unsqueezedPoints(observed, camera.squeeze);
    if (const auto refused = checkPositions(points, viewing, 2))
        return *refused;
    return squeezedBack(assess(points, viewing, 2,
                               [&viewing](std::span<const PointObservation> subset, bool handedness) {
                                   return leastSquares(subset, viewing, handedness);
                               },
                               mirrored),
                        camera.squeeze);
}

PointFitResult fitEdgeAndPoints(const LimbFit& observedEdge, std::span<const PointObservation> observed,
                                ViewCentre view, bool mirrored, const Camera& camera)
{
    const Viewing viewing{view, camera};
    const std::vector<PointObservation> points = unsqueezedPoints(observed, camera.squeeze);
    LimbFit edge = observedEdge;
    const PhotoPosition centre = unsqueezed(camera.squeeze, {edge.centreX, edge.centreY});
    edge.centreX = centre.x;
    edge.centreY = centre.y;
    edge.information = informationOnPlane(edge.information, camera.squeeze);
    if (const auto refused = checkPositions(points, viewing, 1))
        return *refused;
    // The disc is known: a point outside it is named as such, before its
    // disagreement with the others.
    const Registration disc{edge.radius / limbRadius(camera), 0.0, edge.centreX, edge.centreY, mirrored};
    if (const auto outside = firstOffDisc(disc, points, camera))
        return failed(PointFitFailure::offDisc, outside);
    return squeezedBack(assess(points, viewing, 1,
                               [&edge, &viewing](std::span<const PointObservation> subset, bool handedness) {
                                   return edgeAndPointsFit(edge, subset, viewing, handedness);
                               },
                               mirrored),
                        camera.squeeze);
}

}  // namespace moon
