#include "limb.h"

#include "circle_fit.h"
#include "circle_ransac.h"
#include "disc_levels.h"
#include "limb_candidates.h"
#include "limb_points.h"
#include "limb_statistics.h"
#include "raster.h"
#include "registered_photo.h"
#include "squeezed_limb.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace moon {

LimbStartResult limbStart(const GreyRaster& photo, int threads)
{
    if (photo.width < 16 || photo.height < 16)
        return {std::nullopt, LimbFailure::noContrast};
    const std::optional<DiscLevels> levels = levelsOf(photo, threads);
    if (!levels)
        return {std::nullopt, LimbFailure::noContrast};
    const std::optional<Circle> circle =
        ransacCircle(edgeCandidates(photo, *levels, threads), photo.width, photo.height);
    if (!circle)
        return {std::nullopt, LimbFailure::noLimb};
    return {LimbStart{*levels, *circle}, {}};
}

LimbResult findLimb(const GreyRaster& photo, std::int16_t flipHeight, std::optional<double> sunDirection,
                    const Squeeze& squeeze, Squeezing squeezing, int threads)
{
    const LimbStartResult start = limbStart(photo, threads);
    if (!start.start)
        return {std::nullopt, start.failure};
    return findLimb(photo, flipHeight, *start.start, sunDirection, squeeze, squeezing, threads);
}

LimbResult findLimb(const GreyRaster& photo, std::int16_t flipHeight, const LimbStart& start,
                    std::optional<double> sunDirection, const Squeeze& squeeze, Squeezing squeezing, int threads)
{
    const double sunRowAngle = sunDirection ? rowAngle(*sunDirection) : 0.0;
    // The lit limb is the half facing the Sun, less five degrees at each end,
    // where the terminator meets it; without the Sun's direction, all of it.
    const double reach = sunDirection ? 85 * std::numbers::pi / 180 : std::numbers::pi;
    // The circle on the plane with the squeeze undone.
    const SurfaceSqueeze surface(squeeze);
    const PhotoPosition centre = surface.fromPhoto(start.circle.x, start.circle.y);
    Circle circle{centre.x, centre.y, start.circle.r};

    // Each pass centres the profiles on the last fit, until the circle
    // settles: a first circle several pixels off, from a soft limb, leaves
    // parts of the edge near the end of the profiles. Where the disc runs
    // beyond the frame, profiles that leave it on one pass come back on the
    // next, and the circle may swing for ever between two: once a fit comes
    // back to the circle of two passes before, or the passes run out, the
    // points of the last two passes are fitted together.
    constexpr double settled = 0.05;
    const auto distance = [](const CircleFit& fit, const Circle& circle) {
        return std::hypot(fit.centreX - circle.x, fit.centreY - circle.y) + std::fabs(fit.radius - circle.r);
    };
    std::optional<CircleFit> fit;
    LimbPoints found, before;
    Circle twoBack = circle;
    for (int pass = 0;; ++pass) {
        before = std::exchange(found, limbPoints(photo, circle, start.levels, sunRowAngle, reach, surface, threads));
        fit = fitCircle(found.points);
        if (!fit)
            return {std::nullopt, LimbFailure::tooLittleLimb};
        if (pass > 0 && distance(*fit, circle) < settled)
            break;
        if (pass > 1 && (distance(*fit, twoBack) < settled || pass == 19)) {
            found = inOrderRound(found, before, circle);
            fit = fitCircle(found.points);
            break;
        }
        twoBack = std::exchange(circle, Circle{fit->centreX, fit->centreY, fit->radius});
    }

    const std::vector<EdgePoint>& points = found.points;
    double coverage = coverageOf(points, *fit);
    // The lit limb spans half the circle at any phase: a fit over more takes
    // in the limb away from the Sun too, which near full Moon dims over its
    // last pixels and sits a pixel or two inside. Unless the Sun's direction
    // says which half is lit, the sharpest half is taken as the lit one.
    // Through poor seeing near full Moon the terminator a few pixels inside
    // the far limb can look the sharper: a half that scatters past a pixel
    // is then the wrong one, and of the other three quarters' halves the one
    // that fits best is taken. Where the frame cuts the disc, the sharpness
    // told from the points found runs on beyond them, and the sharpest half
    // may lie mostly beyond the frame: a half with less than a quarter of
    // the circle in frame is passed over too, and with none left the whole
    // limb found stands.
    if (!sunDirection && coverage > 0.6)
        if (const std::optional<double> sharpest = sharpestDirection(found, *fit)) {
            const auto inFrame = [](const LimbResult& half) { return half.fit && half.fit->coverage >= 0.25; };
            const double facing = rowAngle(*sharpest);
            LimbResult best = findLimb(photo, flipHeight, start, facing, squeeze, squeezing, threads);
            if (inFrame(best))
                return best;
            if (!best.fit && best.failure != LimbFailure::poorFit && best.failure != LimbFailure::tooLittleLimb)
                return best;
            std::optional<LimbResult> other;
            for (double turn : {std::numbers::pi, std::numbers::pi / 2, -std::numbers::pi / 2}) {
                LimbResult half = findLimb(photo, flipHeight, start, facing + turn, squeeze, squeezing, threads);
                if (inFrame(half) && (!other || half.fit->rms < other->fit->rms))
                    other = std::move(half);
            }
            if (other)
                return *other;
            if (!best.fit && best.failure == LimbFailure::poorFit)
                return best;
        }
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
            limb.withSqueeze = EdgeWithSqueeze{
                {squeezed->column, photoYOfRow(squeezed->row, flipHeight), squeezed->radius, squeezed->b.u,
                 squeezed->b.v},
                squeezed->jointInformation};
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
