#include "limb.h"

#include "circle_fit.h"
#include "linear_solve.h"
#include "raster.h"
#include "registered_photo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace moon {
namespace {

// The sky's and the lit disc's levels, split where Otsu's threshold falls.
struct Levels {
    double sky = 0.0;
    double lit = 0.0;
    double threshold = 0.0;
    // Where an overexposed photograph clips: its brightest level, when more
    // than one pixel in ten thousand has it; otherwise beyond every level.
    double clipping = std::numeric_limits<double>::infinity();
};

std::optional<Levels> levelsOf(const GreyRaster& photo)
{
    float low = photo.at(0, 0), high = low;
    for (int r = 0; r < photo.height; ++r)
        for (int c = 0; c < photo.width; ++c) {
            low = std::min(low, photo.at(c, r));
            high = std::max(high, photo.at(c, r));
        }
    if (!(high > low))
        return std::nullopt;
    constexpr int bins = 256;
    std::array<double, bins> histogram{};
    const double width = (high - low) / bins;
    for (int r = 0; r < photo.height; ++r)
        for (int c = 0; c < photo.width; ++c)
            histogram[std::min(bins - 1, static_cast<int>((photo.at(c, r) - low) / width))] += 1;
    const double total = static_cast<double>(photo.width) * photo.height;
    double sumAll = 0;
    for (int i = 0; i < bins; ++i)
        sumAll += i * histogram[i];
    double below = 0, sumBelow = 0, best = -1;
    int split = 0;
    for (int i = 0; i < bins - 1; ++i) {
        below += histogram[i];
        sumBelow += i * histogram[i];
        const double above = total - below;
        if (below == 0 || above == 0)
            continue;
        const double meanBelow = sumBelow / below, meanAbove = (sumAll - sumBelow) / above;
        const double between = below * above * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (between > best) {
            best = between;
            split = i;
        }
    }
    // The medians of both sides, from the histogram.
    const auto medianBin = [&](int from, int to) {
        double count = 0;
        for (int i = from; i <= to; ++i)
            count += histogram[i];
        double seen = 0;
        for (int i = from; i <= to; ++i) {
            seen += histogram[i];
            if (seen >= count / 2)
                return low + (i + 0.5) * width;
        }
        return low + (to + 0.5) * width;
    };
    Levels levels{medianBin(0, split), medianBin(split + 1, bins - 1), low + (split + 1) * width};
    double atHigh = 0;
    for (int r = 0; r < photo.height; ++r)
        for (int c = 0; c < photo.width; ++c)
            atHigh += photo.at(c, r) == high;
    if (atHigh > total / 10000)
        levels.clipping = high;
    return levels;
}

// An edge pixel and the direction in which the level rises (rows downward).
struct Edge {
    double column, row, gx, gy;
};

// Pixels with a strong gradient whose dark side, four pixels away, is sky and
// whose bright side is disc.
std::vector<Edge> edgeCandidates(const GreyRaster& photo, const Levels& levels)
{
    std::vector<Edge> edges;
    const double minimum = 0.05 * (levels.lit - levels.sky);
    constexpr double reach = 4.0;
    for (int r = 5; r < photo.height - 5; ++r) {
        for (int c = 5; c < photo.width - 5; ++c) {
            const auto p = [&](int dc, int dr) { return double(photo.at(c + dc, r + dr)); };
            const double gx = (p(1, -1) + 2 * p(1, 0) + p(1, 1) - p(-1, -1) - 2 * p(-1, 0) - p(-1, 1)) / 8;
            const double gy = (p(-1, 1) + 2 * p(0, 1) + p(1, 1) - p(-1, -1) - 2 * p(0, -1) - p(1, -1)) / 8;
            const double g = std::hypot(gx, gy);
            if (g < minimum)
                continue;
            const double ux = gx / g, uy = gy / g;
            const double dark = photo.at(c - int(std::lround(reach * ux)), r - int(std::lround(reach * uy)));
            const double bright = photo.at(c + int(std::lround(reach * ux)), r + int(std::lround(reach * uy)));
            if (dark < levels.threshold && bright > levels.threshold)
                edges.push_back({double(c), double(r), ux, uy});
        }
    }
    return edges;
}

struct Circle {
    double x, y, r;
};

std::optional<Circle> circleThrough(const Edge& a, const Edge& b, const Edge& c)
{
    const double bx = b.column - a.column, by = b.row - a.row;
    const double cx = c.column - a.column, cy = c.row - a.row;
    const double d = 2 * (bx * cy - by * cx);
    if (std::fabs(d) < 1e-9)
        return std::nullopt;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    return Circle{a.column + ux, a.row + uy, std::hypot(ux, uy)};
}

// Edge pixels on the circle (within 1.5 pixels) whose gradient points at its centre.
int support(const std::vector<Edge>& edges, const Circle& circle)
{
    int count = 0;
    for (const Edge& e : edges) {
        const double dx = circle.x - e.column, dy = circle.y - e.row;
        const double d = std::hypot(dx, dy);
        if (std::fabs(d - circle.r) < 1.5 && (dx * e.gx + dy * e.gy) > 0.9 * d)
            ++count;
    }
    return count;
}

std::optional<Circle> ransacCircle(std::vector<Edge> edges, int width, int height)
{
    if (edges.size() < 3)
        return std::nullopt;
    std::mt19937 random(20261220);
    std::shuffle(edges.begin(), edges.end(), random);
    if (edges.size() > 4000)
        edges.resize(4000);
    std::uniform_int_distribution<std::size_t> pick(0, edges.size() - 1);
    const double largest = 20.0 * std::max(width, height);
    std::optional<Circle> best;
    int bestSupport = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const auto circle = circleThrough(edges[pick(random)], edges[pick(random)], edges[pick(random)]);
        if (!circle || circle->r < 10 || circle->r > largest)
            continue;
        const int s = support(edges, *circle);
        if (s > bestSupport) {
            bestSupport = s;
            best = circle;
        }
    }
    // A circle needs the support of an arc of some length, not of a few pixels.
    if (!best || bestSupport < 30)
        return std::nullopt;
    return best;
}

// Whether any of the four pixels a bilinear sample at (column, row) blends
// reaches `level`.
bool touchesLevel(const GreyRaster& photo, double column, double row, double level)
{
    const int c = std::min(static_cast<int>(column), photo.width - 2);
    const int r = std::min(static_cast<int>(row), photo.height - 2);
    return std::max({photo.at(c, r), photo.at(c + 1, r), photo.at(c, r + 1), photo.at(c + 1, r + 1)}) >= level;
}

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
template <std::size_t samples>
std::optional<BlurredStep> blurredStepEdge(const std::array<double, samples>& level,
                                           const std::array<bool, samples>& clipped, double inner, double step,
                                           double start)
{
    constexpr double reach = 6.0;
    const int first = std::max(0, static_cast<int>((start - reach - inner) / step));
    const int last = std::min(static_cast<int>(samples) - 1, static_cast<int>((start + reach - inner) / step));
    double outside = level[last], inside = level[first];
    // The blur starts where the steepest fall puts it, the height of the
    // step over the root of two pi times its slope: from a fixed guess a
    // step sharper than it is would be overshot to a negative blur.
    double steepestFall = 0;
    for (int i = first + 1; i < last; ++i)
        steepestFall = std::max(steepestFall, (level[i - 1] - level[i + 1]) / (2 * step));
    const double startBlur =
        steepestFall > 0 ? std::clamp((inside - outside) / (std::sqrt(2 * std::numbers::pi) * steepestFall), 0.3, 3.0)
                         : 1.5;
    std::array<double, 5> p{outside, inside - outside, 0.0, start, startBlur};  // sky, disc, slope, edge, blur
    bool anyClipped = false;
    for (int i = first; i <= last; ++i)
        anyClipped = anyClipped || clipped[i];
    for (int iteration = 0; iteration < 10; ++iteration) {
        NormalEquations<5> equations;
        for (int i = first; i <= last; ++i) {
            const double r = inner + i * step;
            const double d = p[3] - r;
            const double u = d / p[4];
            const double cdf = 0.5 * std::erfc(-u / std::numbers::sqrt2);
            const double pdf = std::exp(-0.5 * u * u) / std::sqrt(2 * std::numbers::pi);
            const double height = p[1] + p[2] * d;
            const double residual = level[i] - (p[0] + height * cdf);
            if (clipped[i] && residual <= 0)
                continue;
            equations.add({1.0, cdf, d * cdf, p[2] * cdf + height * pdf / p[4], -height * pdf * u / p[4]}, residual);
        }
        if (anyClipped)
            equations.add({0, 0, 1, 0, 0}, -p[2], 1e6);
        const auto delta = equations.solve();
        if (!delta)
            return std::nullopt;
        for (int m = 0; m < 5; ++m)
            p[m] += (*delta)[m];
        // No step more than halves the blur: a linearised step may reach past zero.
        p[4] = std::max(p[4], 0.5 * (p[4] - (*delta)[4]));
        if (!(p[4] > 0.2 && p[4] < reach && std::fabs(p[3] - start) < reach / 2))
            return std::nullopt;
        if (std::fabs((*delta)[3]) < 1e-4)
            break;
    }
    return BlurredStep{p[3], p[4]};
}

// Edge points and the blur of the step found at each.
struct LimbPoints {
    std::vector<EdgePoint> points;
    std::vector<double> blurs;
};

// The squeeze in surface columns and rows (rows downward), about their
// origin: the photo's surface of a point of the unsqueezed plane, on which
// the limb is a circle.
struct SurfaceSqueeze {
    Squeeze squeeze;  // its direction turned for rows downward
    explicit SurfaceSqueeze(const Squeeze& onPhoto) : squeeze{onPhoto.fraction, rowAngle(onPhoto.direction)} {}
    PhotoPosition toPhoto(double column, double row) const { return squeezed(squeeze, {column, row}); }
    PhotoPosition fromPhoto(double column, double row) const { return unsqueezed(squeeze, {column, row}); }
};

// Radial profiles across `circle` on the unsqueezed plane, one per pixel of
// circumference within `reach` radians of `sunRowAngle` (rows downward): the
// edge of a blurred step fitted about where the level falls fastest (a
// parabola through the steepest sample and its neighbours). Profiles that
// leave the frame, whose step is too small to be the lit limb, or that no
// step fits are skipped. The points are on the unsqueezed plane.
LimbPoints limbPoints(const GreyRaster& photo, const Circle& circle, const Levels& levels,
                      double sunRowAngle, double reach, const SurfaceSqueeze& squeeze)
{
    constexpr double halfWidth = 8.0, step = 0.25;
    constexpr int samples = static_cast<int>(2 * halfWidth / step) + 1;
    const int profiles = std::max(64, static_cast<int>(2 * std::numbers::pi * circle.r));
    std::vector<EdgePoint> points;
    std::vector<double> blurs;
    std::array<double, samples> level{};
    std::array<bool, samples> clipped{};
    for (int k = 0; k < profiles; ++k) {
        const double angle = 2 * std::numbers::pi * k / profiles;
        const double ux = std::cos(angle), uy = std::sin(angle);
        if (std::cos(angle - sunRowAngle) < std::cos(reach))
            continue;
        const double inner = circle.r - halfWidth, outer = circle.r + halfWidth;
        const auto sampleAt = [&](double radius) { return squeeze.toPhoto(circle.x + radius * ux, circle.y + radius * uy); };
        const auto inside = [&](double radius) {
            const PhotoPosition p = sampleAt(radius);
            return p.x >= 1 && p.y >= 1 && p.x <= photo.width - 2 && p.y <= photo.height - 2;
        };
        if (inner <= 0 || !inside(inner) || !inside(outer))
            continue;
        for (int i = 0; i < samples; ++i) {
            const PhotoPosition p = sampleAt(inner + i * step);
            level[i] = bilinear(photo, p.x, p.y);
            clipped[i] = touchesLevel(photo, p.x, p.y, levels.clipping);
        }
        double insideMean = 0, outsideMean = 0;
        for (int i = 0; i < 16; ++i) {
            insideMean += level[i] / 16;
            outsideMean += level[samples - 1 - i] / 16;
        }
        if (insideMean - outsideMean < 0.25 * (levels.lit - levels.sky))
            continue;
        // The slope over one pixel, and its steepest fall.
        int steepest = 0;
        double steepestSlope = 0;
        std::array<double, samples> slope{};
        for (int i = 2; i < samples - 2; ++i) {
            slope[i] = level[i + 2] - level[i - 2];
            if (slope[i] < steepestSlope) {
                steepestSlope = slope[i];
                steepest = i;
            }
        }
        if (steepest < 3 || steepest > samples - 4)
            continue;
        const double before = slope[steepest - 1], at = slope[steepest], after = slope[steepest + 1];
        const double curvature = before - 2 * at + after;
        const double offset = curvature > 0 ? 0.5 * (before - after) / curvature : 0.0;
        const double steepestRadius = inner + (steepest + offset) * step;
        const std::optional<BlurredStep> found = blurredStepEdge(level, clipped, inner, step, steepestRadius);
        if (!found)
            continue;
        points.push_back({circle.x + found->edge * ux, circle.y + found->edge * uy});
        blurs.push_back(found->blur);
    }
    // The limb is as sharp as the seeing makes it everywhere; a terminator
    // near the limb falls off over a wider ramp. Steps half as soft again as
    // the typical one are dropped.
    if (blurs.empty())
        return {};
    std::vector<double> sorted = blurs;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double typical = sorted[sorted.size() / 2];
    LimbPoints sharp;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (blurs[i] <= 1.5 * typical + 0.1) {
            sharp.points.push_back(points[i]);
            sharp.blurs.push_back(blurs[i]);
        }
    return sharp;
}

// Near full Moon the limb away from the Sun dims over its last pixels: its
// step is a ramp a little softer than the seeing alone makes the lit limb's.
// The steps' blur fitted round the kept points as b0 + b1 cos + b2 sin of
// the angle is least toward the Sun; that direction (rows downward), when
// the blur changes round the limb by more than `spread` pixels from its
// softest side to its sharpest.
std::optional<double> sharpestDirection(const LimbPoints& found, const CircleFit& fit)
{
    constexpr double spread = 0.05;
    NormalEquations<3> equations;
    for (std::size_t i = 0; i < found.points.size(); ++i) {
        if (!fit.kept[i])
            continue;
        const double angle = std::atan2(found.points[i].y - fit.centreY, found.points[i].x - fit.centreX);
        equations.add({1.0, std::cos(angle), std::sin(angle)}, found.blurs[i]);
    }
    const auto b = equations.solve();
    if (!b || 2 * std::hypot((*b)[1], (*b)[2]) < spread)
        return std::nullopt;
    return std::atan2(-(*b)[2], -(*b)[1]);
}

// The share of the circumference the kept points cover, in degree bins.
double coverageOf(const std::vector<EdgePoint>& points, const CircleFit& fit)
{
    constexpr int bins = 360;
    std::array<bool, bins> covered{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!fit.kept[i])
            continue;
        const double angle = std::atan2(points[i].y - fit.centreY, points[i].x - fit.centreX);
        covered[std::clamp(static_cast<int>((angle + std::numbers::pi) / (2 * std::numbers::pi) * bins), 0, bins - 1)] =
            true;
    }
    return std::count(covered.begin(), covered.end(), true) / double(bins);
}

template <std::size_t N>
using Matrix = std::array<std::array<double, N>, N>;
using Matrix3 = Matrix<3>;

template <std::size_t N>
std::optional<Matrix<N>> inverse(const Matrix<N>& m)
{
    Matrix<N> result{};
    for (std::size_t k = 0; k < N; ++k) {
        std::array<double, N> unit{};
        unit[k] = 1;
        const auto column = solveLinear(m, unit);
        if (!column)
            return std::nullopt;
        for (std::size_t i = 0; i < N; ++i)
            result[i][k] = (*column)[i];
    }
    return result;
}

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
std::optional<Matrix<N>> covarianceOf(const EdgeResiduals<N>& edge)
{
    constexpr std::size_t run = 16;
    constexpr double bias = 0.1;
    double sx = 0, sy = 0;
    for (const auto& [dx, dy] : edge.offsets) {
        sx += dx;
        sy += dy;
    }
    const double middle = std::atan2(sy, sx);
    std::vector<double> angles;
    for (const auto& [dx, dy] : edge.offsets)
        angles.push_back(std::remainder(std::atan2(dy, dx) - middle, 2 * std::numbers::pi));
    double halfArc = 1e-9;
    for (double a : angles)
        halfArc = std::max(halfArc, std::fabs(a));
    NormalEquations<N> normal;
    std::array<std::array<double, 3>, N> biasing{};  // sum of slope^T (1, t, t^2), t the angle along the arc in -1..1
    for (std::size_t i = 0; i < edge.slopes.size(); ++i) {
        normal.add(edge.slopes[i], 0.0);
        const double t = angles[i] / halfArc;
        const std::array<double, 3> shape{1.0, t, t * t};
        for (std::size_t m = 0; m < N; ++m)
            for (std::size_t n = 0; n < 3; ++n)
                biasing[m][n] += edge.slopes[i][m] * shape[n];
    }
    double runSquares = 0;
    const std::size_t runs = edge.residuals.size() / run;
    for (std::size_t k = 0; k < runs; ++k) {
        double mean = 0;
        for (std::size_t i = k * run; i < (k + 1) * run; ++i)
            mean += edge.residuals[i] / run;
        runSquares += mean * mean;
    }
    // Never below a hundredth of a pixel: no edge is found closer than that.
    const double variance = std::pow(std::max(edge.rms, 0.01), 2);
    const double inflation = runs > 1 ? std::max(1.0, run * runSquares / runs / variance) : 1.0;
    const std::optional<Matrix<N>> spread = inverse(normal.matrix);
    if (!spread)
        return std::nullopt;
    // The fit's error from a bias e along the arc is spread J^T e; with e
    // the shapes above, each of weight `bias`, its covariance is
    // bias^2 (spread B)(spread B)^T.
    std::array<std::array<double, 3>, N> moved{};
    for (std::size_t m = 0; m < N; ++m)
        for (std::size_t n = 0; n < 3; ++n)
            for (std::size_t k = 0; k < N; ++k)
                moved[m][n] += (*spread)[m][k] * biasing[k][n];
    Matrix<N> covariance{};
    for (std::size_t m = 0; m < N; ++m)
        for (std::size_t n = 0; n < N; ++n) {
            covariance[m][n] = variance * inflation * (*spread)[m][n];
            for (std::size_t k = 0; k < 3; ++k)
                covariance[m][n] += bias * bias * moved[m][k] * moved[n][k];
        }
    return covariance;
}

// The inverse covariance of the circle's centre (photo x, y up) and radius
// fitted to the kept points, on the plane the points were found on.
Matrix3 informationOf(const std::vector<EdgePoint>& points, const CircleFit& fit)
{
    EdgeResiduals<3> edge;
    edge.rms = fit.rms;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!fit.kept[i])
            continue;
        const double dx = points[i].x - fit.centreX, dy = points[i].y - fit.centreY;
        const double d = std::hypot(dx, dy);
        // Along the centre's row the distance falls by dy / d; along photo y, rises.
        edge.slopes.push_back({-dx / d, rowGradient(-dy / d), -1.0});
        edge.residuals.push_back(d - fit.radius);
        edge.offsets.push_back({dx, dy});
    }
    const std::optional<Matrix3> covariance = covarianceOf(edge);
    return covariance ? inverse(*covariance).value_or(Matrix3{}) : Matrix3{};
}

// The limb as a squeezed circle: the kept points (surface columns and rows
// of the photo) on c + R (I - B) (cos, sin), fitted by Gauss-Newton from the
// circle for centre, radius and the squeeze's B, the squeeze's share of the
// information then set aside: what the edge says of centre and radius
// across the squeeze whatever the squeeze, and the squeeze with its
// standard error.
struct SqueezedLimb {
    double column, row, radius;  // the radius across the squeeze
    double rms;
    Matrix3 information;         // of centre (photo x, y up) and radius
    FittedSqueeze squeeze;
};

std::optional<SqueezedLimb> squeezedLimb(const std::vector<PhotoPosition>& points, PhotoPosition centre,
                                         double radius, const Squeeze& start)
{
    // B on surface rows, which run downward: v turns sign.
    const TracelessSqueeze up = tracelessOf(start);
    std::array<double, 5> p{centre.x, centre.y, radius / acrossScale(up), up.u, -up.v};  // column, row, R, u, v
    EdgeResiduals<5> edge;
    for (int iteration = 0; iteration < 20; ++iteration) {
        const TracelessSqueeze b{p[3], p[4]};
        edge = {};
        NormalEquations<5> equations;
        double squares = 0;
        for (const PhotoPosition& q : points) {
            const auto [wx, wy] = b.undo(q.x - p[0], q.y - p[1]);
            const double w = std::hypot(wx, wy);
            // d|w| = w^T / |w| (I - B)^-1 (dB w - dc): B's slopes [[1, 0], [0, -1]] w and [[0, 1], [1, 0]] w.
            const auto [gx, gy] = b.undo(wx / w, wy / w);  // (I - B)^-1 symmetric
            const std::array<double, 5> slope{-gx, -gy, -1.0, gx * wx - gy * wy, gx * wy + gy * wx};
            const double residual = w - p[2];
            equations.add(slope, -residual);
            squares += residual * residual;
            // In photo y upward: the row's and v's slopes turn sign.
            edge.slopes.push_back({slope[0], rowGradient(slope[1]), slope[2], slope[3], -slope[4]});
            edge.residuals.push_back(residual);
            edge.offsets.push_back({wx, wy});
        }
        edge.rms = std::sqrt(squares / points.size());
        const auto step = equations.solve();
        if (!step)
            return std::nullopt;
        for (std::size_t m = 0; m < 5; ++m)
            p[m] += (*step)[m];
        if (std::fabs((*step)[0]) + std::fabs((*step)[1]) + std::fabs((*step)[2]) < 1e-6
            && std::fabs((*step)[3]) + std::fabs((*step)[4]) < 1e-9)
            break;
    }
    const std::optional<Matrix<5>> covariance = covarianceOf(edge);
    if (!covariance)
        return std::nullopt;
    const TracelessSqueeze b{p[3], -p[4]};  // photo y upward
    const double m = b.size(), across = p[2] * acrossScale(b);
    // The radius across, R (1 + m): its slopes by (R, u, v).
    const std::array<double, 3> radiusSlope{1 + m, m > 0 ? p[2] * b.u / m : 0.0, m > 0 ? p[2] * b.v / m : 0.0};
    Matrix3 marginal{};
    const auto row = [&](std::size_t k, std::size_t n) {
        if (k < 2)
            return (*covariance)[k][n];
        double sum = 0;
        for (std::size_t j = 0; j < 3; ++j)
            sum += radiusSlope[j] * (*covariance)[2 + j][n];
        return sum;
    };
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t l = 0; l < 3; ++l) {
            if (l < 2) {
                marginal[k][l] = row(k, l);
                continue;
            }
            for (std::size_t j = 0; j < 3; ++j)
                marginal[k][l] += row(k, 2 + j) * radiusSlope[j];
        }
    const std::optional<Matrix3> information = inverse(marginal);
    if (!information)
        return std::nullopt;
    const std::array<std::array<double, 2>, 2> squeezeCovariance{
        {{(*covariance)[3][3], (*covariance)[3][4]}, {(*covariance)[4][3], (*covariance)[4][4]}}};
    // Beside the edge's scatter and slow bias, the limb's shape has a bias
    // of its own that no residual shows: toward the cusps, where the
    // terminator nears it, the lit limb dims and its edge creeps inward,
    // which a squeeze across the cusps takes up. Measured on a full Moon
    // rendered without any squeeze: 0.9 px of shortening at 270 px radius,
    // against 0.24 px of error from the scatter.
    constexpr double shapeBias = 0.25;
    FittedSqueeze squeeze = fittedSqueeze(b, squeezeCovariance, across);
    squeeze.uncertainty = std::hypot(squeeze.uncertainty, shapeBias);
    return SqueezedLimb{p[0], p[1], across, edge.rms, *information, squeeze};
}

}  // namespace

LimbResult findLimb(const GreyRaster& photo, std::int16_t flipHeight, std::optional<double> sunDirection,
                    const Squeeze& squeeze, Squeezing squeezing)
{
    const double sunRowAngle = sunDirection ? rowAngle(*sunDirection) : 0.0;
    // The lit limb is the half facing the Sun, less five degrees at each end,
    // where the terminator meets it; without the Sun's direction, all of it.
    const double reach = sunDirection ? 85 * std::numbers::pi / 180 : std::numbers::pi;
    if (photo.width < 16 || photo.height < 16)
        return {std::nullopt, LimbFailure::noContrast};
    const std::optional<Levels> levels = levelsOf(photo);
    if (!levels)
        return {std::nullopt, LimbFailure::noContrast};
    std::optional<Circle> circle = ransacCircle(edgeCandidates(photo, *levels), photo.width, photo.height);
    if (!circle)
        return {std::nullopt, LimbFailure::noLimb};
    const SurfaceSqueeze surface(squeeze);
    const PhotoPosition centre = surface.fromPhoto(circle->x, circle->y);
    circle->x = centre.x;
    circle->y = centre.y;

    // Each pass centres the profiles on the last fit, until the circle
    // settles: a first circle several pixels off, from a soft limb, leaves
    // parts of the edge near the end of the profiles.
    std::optional<CircleFit> fit;
    LimbPoints found;
    for (int pass = 0; pass < 6; ++pass) {
        found = limbPoints(photo, *circle, *levels, sunRowAngle, reach, surface);
        fit = fitCircle(found.points);
        if (!fit)
            return {std::nullopt, LimbFailure::tooLittleLimb};
        const double moved =
            std::hypot(fit->centreX - circle->x, fit->centreY - circle->y) + std::fabs(fit->radius - circle->r);
        circle = Circle{fit->centreX, fit->centreY, fit->radius};
        if (pass > 0 && moved < 0.05)
            break;
    }

    const std::vector<EdgePoint>& points = found.points;
    double coverage = coverageOf(points, *fit);
    // The lit limb spans half the circle at any phase: a fit over more takes
    // in the limb away from the Sun too, which near full Moon dims over its
    // last pixels and sits a pixel or two inside. Unless the Sun's direction
    // says which half is lit, the sharpest half is taken as the lit one.
    if (!sunDirection && coverage > 0.6)
        if (const std::optional<double> sharpest = sharpestDirection(found, *fit))
            return findLimb(photo, flipHeight, rowAngle(*sharpest), squeeze, squeezing);
    // The lit limb spans half the circle between the cusps, toward which it
    // dims and its edge creeps inward: a squeeze fitted to the whole arc
    // takes that up. Without the Sun's direction, the middle of the arc
    // found stands for it, and the points within the reach of the Sun's
    // half are fitted again.
    if (!sunDirection && squeezing == Squeezing::fitted) {
        double sx = 0, sy = 0;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (fit->kept[i]) {
                sx += points[i].x - fit->centreX;
                sy += points[i].y - fit->centreY;
            }
        const double middle = std::atan2(sy, sx);
        LimbPoints facing;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (std::cos(std::atan2(points[i].y - fit->centreY, points[i].x - fit->centreX) - middle)
                >= std::cos(85 * std::numbers::pi / 180)) {
                facing.points.push_back(points[i]);
                facing.blurs.push_back(found.blurs[i]);
            }
        found = std::move(facing);
        fit = fitCircle(points);
        if (!fit)
            return {std::nullopt, LimbFailure::tooLittleLimb};
        coverage = coverageOf(points, *fit);
    }
    // Twenty degrees of arc at least: less fixes the radius poorly.
    if (coverage < 20.0 / 360 || fit->keptCount < 50)
        return {std::nullopt, LimbFailure::tooLittleLimb};
    // A sharp limb scatters by a fraction of a pixel even through seeing and
    // noise; a pixel and more is some other edge.
    if (fit->rms > 1.0)
        return {std::nullopt, LimbFailure::poorFit};
    const PhotoPosition photoCentre = surface.toPhoto(fit->centreX, fit->centreY);
    LimbFit limb{photoCentre.x, photoYOfRow(photoCentre.y, flipHeight), fit->radius, fit->rms, coverage,
                 fit->keptCount, informationOnPhoto(informationOf(points, *fit), squeeze), std::nullopt};
    if (squeezing == Squeezing::fitted) {
        std::vector<PhotoPosition> kept;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (fit->kept[i])
                kept.push_back(surface.toPhoto(points[i].x, points[i].y));
        if (const std::optional<SqueezedLimb> squeezed = squeezedLimb(kept, photoCentre, fit->radius, squeeze)) {
            limb.squeeze = squeezed->squeeze;
            // A squeeze the limb does not tell leaves the circle as it was.
            if (squeezed->squeeze.told()) {
                limb.centreX = squeezed->column;
                limb.centreY = photoYOfRow(squeezed->row, flipHeight);
                limb.radius = squeezed->radius;
                limb.rms = squeezed->rms;
                limb.information = squeezed->information;
            }
        }
    }
    return {limb, {}};
}

}  // namespace moon
