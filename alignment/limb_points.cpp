/*
 * Measures where the lit limb crosses radii of a circle already close to it, to a fraction of a
 * pixel. Each radius is sampled, searched for its steepest fall and handed to a step fit, whose
 * edge and blur are stored at the same index of two parallel lists. Radii whose blur is far above
 * the median are then dropped. The other two functions take such lists: one merges two of them by
 * angle, the other reads from the blurs which way the limb is sharpest.
 */
#include "limb_points.h"

#include "edge_profile.h"
#include "linear_solve.h"
#include "parallel_parts.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace moon {
namespace {

// Whether any of the four pixels a bilinear sample at (column, row) blends
// reaches `level`.
bool touchesLevel(const GreyRaster& photo, double column, double row, double level)
{
    // Holding the corner one short of the last column and row keeps c + 1 and r + 1 on the photo.
    const int c = std::min(static_cast<int>(column), photo.width - 2);
    const int r = std::min(static_cast<int>(row), photo.height - 2);
    return std::max({photo.at(c, r), photo.at(c + 1, r), photo.at(c, r + 1), photo.at(c + 1, r + 1)}) >= level;
}

}  // namespace

LimbPoints limbPoints(const GreyRaster& photo, const Circle& circle, const DiscLevels& levels,
                      double sunRowAngle, double reach, const SurfaceSqueeze& squeeze, int threads)
{
    constexpr double halfWidth = 8.0, step = 0.25;
    // Both ends count: 16 pixels in quarter steps make 65 samples, with index 32 on the circle
    // itself.
    constexpr int samples = static_cast<int>(2 * halfWidth / step) + 1;
    const int profiles = std::max(64, static_cast<int>(2 * std::numbers::pi * circle.r));
    // The edge point of profile k, if it has one, added to `found`.
    const auto profile = [&](int k, LimbPoints& found) {
        std::array<double, samples> level{};
        std::array<bool, samples> clipped{};
        const double angle = 2 * std::numbers::pi * k / profiles;
        const double ux = std::cos(angle), uy = std::sin(angle);
        // Comparing cosines avoids the wrap at a full turn: 359 and 1 degrees count as 2 apart.
        if (std::cos(angle - sunRowAngle) < std::cos(reach))
            return;
        const double inner = circle.r - halfWidth, outer = circle.r + halfWidth;
        const auto sampleAt = [&](double radius) { return squeeze.toPhoto(circle.x + radius * ux, circle.y + radius * uy); };
        const auto inside = [&](double radius) {
            const PhotoPosition p = sampleAt(radius);
            return p.x >= 1 && p.y >= 1 && p.x <= photo.width - 2 && p.y <= photo.height - 2;
        };
        // Only the two ends are tested, so the samples between rely on the squeeze keeping a
        // straight profile straight.
        if (inner <= 0 || !inside(inner) || !inside(outer))
            return;
        for (int i = 0; i < samples; ++i) {
            const PhotoPosition p = sampleAt(inner + i * step);
            level[i] = bilinearForFits(photo, p.x, p.y);
            // A blend can hide clipping: half of 255 and half of 100 gives 177.5, so the pixels
            // themselves are asked.
            clipped[i] = touchesLevel(photo, p.x, p.y, levels.clipping);
        }
        double insideMean = 0, outsideMean = 0;
        // Sixteen samples cover the outermost four pixels at either end, clear of a step near the
        // middle.
        for (int i = 0; i < 16; ++i) {
            insideMean += level[i] / 16;
            outsideMean += level[samples - 1 - i] / 16;
        }
        if (insideMean - outsideMean < 0.25 * (levels.lit - levels.sky))
            return;
        // The slope over one pixel, and its steepest fall.
        int steepest = 0;
        double steepestSlope = 0;
        std::array<double, samples> slope{};
        // Two samples each way are half a pixel each way, hence the loop's margins.
        for (int i = 2; i < samples - 2; ++i) {
            slope[i] = level[i + 2] - level[i - 2];
            if (slope[i] < steepestSlope) {
                steepestSlope = slope[i];
                steepest = i;
            }
        }
        // Both neighbours need a computed slope, which indices 2 to 62 have. A profile that never
        // falls leaves steepest at 0 and ends here too.
        if (steepest < 3 || steepest > samples - 4)
            return;
        const double before = slope[steepest - 1], at = slope[steepest], after = slope[steepest + 1];
        const double curvature = before - 2 * at + after;
        // Slopes of -6, -10 and -8 give a curvature of 6 and an offset of 1/6 step, toward the
        // steeper neighbour. The first of equal minima is taken, so the offset stays within half a
        // step.
        const double offset = curvature > 0 ? 0.5 * (before - after) / curvature : 0.0;
        const double steepestRadius = inner + (steepest + offset) * step;
        const std::optional<BlurredStep> edge = blurredStepEdge(level, clipped, inner, step, steepestRadius);
        if (!edge)
            return;
        found.points.push_back({circle.x + edge->edge * ux, circle.y + edge->edge * uy});
        found.blurs.push_back(edge->blur);
    };
    LimbPoints all;
    constexpr int partProfiles = 256;
    for (const LimbPoints& part : partResults(profiles, partProfiles, threads, [&](int begin, int end) {
             LimbPoints found;
             for (int k = begin; k < end; ++k)
                 profile(k, found);
             return found;
         })) {
        all.points.insert(all.points.end(), part.points.begin(), part.points.end());
        all.blurs.insert(all.blurs.end(), part.blurs.begin(), part.blurs.end());
    }
    // The limb is as sharp as the seeing makes it everywhere; a terminator
    // near the limb falls off over a wider ramp. Steps half as soft again as
    // the typical one are dropped.
    if (all.blurs.empty())
        return {};
    // A copy, because nth_element reorders and the blurs must stay matched to their points.
    std::vector<double> sorted = all.blurs;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double typical = sorted[sorted.size() / 2];
    LimbPoints sharp;
    // A typical blur of 0.8 admits up to 1.3; the added 0.1 leaves some room when the typical blur
    // is near zero.
    for (std::size_t i = 0; i < all.points.size(); ++i)
        if (all.blurs[i] <= 1.5 * typical + 0.1) {
            sharp.points.push_back(all.points[i]);
            sharp.blurs.push_back(all.blurs[i]);
        }
    return sharp;
}

LimbPoints inOrderRound(const LimbPoints& first, const LimbPoints& second, const Circle& centre)
{
    struct Found {
        double angle;
        EdgePoint point;
        double blur;
    };
    std::vector<Found> all;
    for (const LimbPoints* some : {&first, &second})
        for (std::size_t i = 0; i < some->points.size(); ++i) {
            const EdgePoint& p = some->points[i];
            all.push_back({std::atan2(p.y - centre.y, p.x - centre.x), p, some->blurs[i]});
        }
    // Angles run from -pi to pi, so neighbours on either side of the negative column direction
    // land at opposite ends of the list. Being stable, the sort puts points of `first` ahead of
    // those of `second` at equal angles.
    std::stable_sort(all.begin(), all.end(), [](const Found& a, const Found& b) { return a.angle < b.angle; });
    LimbPoints merged;
    for (const Found& f : all) {
        merged.points.push_back(f.point);
        merged.blurs.push_back(f.blur);
    }
    return merged;
}

std::optional<double> sharpestDirection(const LimbPoints& found, const CircleFit& fit)
{
    constexpr double spread = 0.05;
    NormalEquations<3> equations;
    for (std::size_t i = 0; i < found.points.size(); ++i) {
        // The fit must have been made to these very points in this order, as `kept` is read by
        // their index.
        if (!fit.kept[i])
            continue;
        const double angle = std::atan2(found.points[i].y - fit.centreY, found.points[i].x - fit.centreX);
        equations.add({1.0, std::cos(angle), std::sin(angle)}, found.blurs[i]);
    }
    const auto b = equations.solve();
    // A cosine and sine pair swings by its amplitude both ways, so twice the amplitude is the
    // softest-to-sharpest difference.
    if (!b || 2 * std::hypot((*b)[1], (*b)[2]) < spread)
        return std::nullopt;
    // Negating both terms turns from the greatest blur to the least: with -0.03 and 0.04 the
    // direction is (0.6, -0.8), where the pair sums to -0.05.
    return std::atan2(-(*b)[2], -(*b)[1]);
}

}  // namespace moon
