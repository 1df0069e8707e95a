#include "refine.h"

#include "degree.h"
#include "linear_solve.h"
#include "match_images.h"
#include "match_lighting.h"
#include "parallel_parts.h"
#include "raster.h"
#include "registered_photo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace moon {
namespace {

// One level of the pyramid: the photograph's band and its gradient, the share
// of lit pixels about each pixel for the mask, and the albedo's band drawn
// under the start.
struct Level {
    double factor;  // full-resolution pixels per level pixel
    GreyLevels photoBand, gradientX, gradientY, litShare, albedoBand;
    // Where the albedo is drawn lit: the smooth sphere's light's band, and 1
    // where the bands are taken, 0 elsewhere. Empty otherwise.
    GreyLevels shadingBand, compared;
};

// A point of the camera's plane the match compares, with the albedo's band
// there and how the Sun lights it (none known: slopeGain 0).
struct Sample {
    DiscPoint disc;
    double albedo;
    double shading;  // the band of the smooth sphere's light there, which `albedo` holds too
    SurfaceLight light;
};

struct Similarity {
    double a, b, cx, cy;  // photo = c + [[a, -b], [b, a]] (handed disc point)
};

Similarity similarityOf(const Registration& r)
{
    return {r.scale * std::cos(r.rotation), r.scale * std::sin(r.rotation), r.centreX, r.centreY};
}

Registration registrationOf(const Similarity& s, bool mirrored)
{
    return {std::hypot(s.a, s.b), std::atan2(s.b, s.a), s.cx, s.cy, mirrored};
}

// The squeeze as a symmetric matrix of the photo plane, I - f e e^T.
struct SqueezeMatrix {
    double xx, xy, yy;
    explicit SqueezeMatrix(const Squeeze& s)
        : xx(1 - s.fraction * std::cos(s.direction) * std::cos(s.direction)),
          xy(-s.fraction * std::cos(s.direction) * std::sin(s.direction)),
          yy(1 - s.fraction * std::sin(s.direction) * std::sin(s.direction))
    {
    }
};

// How far toward the limb the match compares the photograph: well inside
// it, or, for a thin crescent lit only near it, as close as seeing lets.
enum class Reach { inside, toLimb };

class Matcher {
public:
    Matcher(const GreyRaster& photo, const RegisteredPhoto& start, const GreyRaster& albedo,
            const std::optional<LimbFit>& edge, Squeezing squeezing, const std::optional<SunInDisc>& sun, int threads,
            Reach reach)
        : reach_(reach), flipHeight_(start.flipHeight), start_(start.registration), startPhoto_(start),
          squeezing_(squeezing),
          squeeze_(squeezing == Squeezing::given ? start.camera.squeeze : Squeeze{}),
          startB_(squeezing == Squeezing::given ? TracelessSqueeze{} : tracelessOf(start.camera.squeeze)),
          edge_(edgeUnder(edge, start)), sun_(sun), limbRadius_(limbRadius(start.camera)), threads_(threads)
    {
        // The albedo map holds a few hundred pixels of detail across the
        // disc's radius: a photograph larger than that is matched halved, so
        // that a large one costs no more than a modest one.
        double factor = 1;
        while (start_.scale / factor > 600)
            factor *= 2;
        GreyLevels photoLevel = halvedTo(photo, factor, threads_);
        GreyLevels drawnLevel = drawAlbedo(photoLevel.width, photoLevel.height, factor, start, albedo, threads_);

        // The bright levels of both on the disc: the albedo's 95th percentile,
        // the photograph's 99th, which a thin crescent's lit part (a few per
        // cent of the disc) reaches as well as a full Moon's, where the 95th
        // would lie in the earthshine.
        std::vector<float> photoLevels, albedoLevels;
        for (std::size_t i = 0; i < drawnLevel.levels.size(); i += 7)
            if (drawnLevel.levels[i] > 0) {
                photoLevels.push_back(photoLevel.levels[i]);
                albedoLevels.push_back(drawnLevel.levels[i]);
            }
        photoBright_ = percentile(photoLevels, 0.99);
        const double albedoBright = percentile(albedoLevels, 0.95);
        // Reaching the limb, the smooth sphere's light on an even albedo, in
        // which the albedo is drawn and which the match's figure takes out of
        // both bands.
        GreyLevels shadingLevel;
        if (drawnLit()) {
            shadingLevel = shading(drawnLevel, factor, albedoBright);
            for (std::size_t i = 0; i < drawnLevel.levels.size(); ++i)
                drawnLevel.levels[i] *= shadingLevel.levels[i] / static_cast<float>(albedoBright);
        }

        // Halve until the disc's radius is at most 120 level pixels, at most
        // four times: the coarsest level catches a start several pixels off.
        int levels = 1;
        while (levels < 5 && start_.scale / (factor * std::pow(2.0, levels - 1)) > 120)
            ++levels;
        for (int l = 0; l < levels; ++l) {
            levels_.push_back(makeLevel(photoLevel, drawnLevel, shadingLevel, factor, albedoBright));
            photoLevel = halved(photoLevel, threads_);
            if (drawnLit())
                shadingLevel = halved(shadingLevel, threads_);
            drawnLevel = halved(drawnLevel, threads_);
            factor *= 2;
        }
    }

    RefineResult run()
    {
        // The squeeze fitted is B's of the whole deformation I - B, which
        // draws the plane larger across the squeeze by acrossScale: the
        // similarity starts that much smaller.
        State state{similarityOf(start_), startB_, 1.0, 0.0, squeezing_ == Squeezing::given};
        const double shrink = 1 / acrossScale(startB_);
        state.s = {state.s.a * shrink, state.s.b * shrink, state.s.cx, state.s.cy};
        int samples = 0;
        for (std::size_t l = levels_.size(); l-- > 0;) {
            const std::vector<Sample> chosen = samplesOf(levels_[l], state);
            if (l == 0)
                samples = static_cast<int>(chosen.size());
            // A thin crescent's lit band is narrower at the coarse levels than
            // the band-pass reaches: the match then starts at the coarsest
            // level that holds enough of it.
            if (chosen.size() < 500) {
                if (l == 0)
                    return {std::nullopt, RefineFailure::tooLittleDisc, 0.0};
                continue;
            }
            if (!iterate(levels_[l], chosen, state))
                return {std::nullopt, RefineFailure::poorMatch, 0.0};
        }
        std::optional<FittedSqueeze> squeezeFit;
        if (!state.squeezeHeld) {
            const std::vector<Sample> chosen = samplesOf(levels_[0], state);
            squeezeFit = this->squeezeFit(levels_[0], chosen, state);
            if (!squeezeFit->told()) {
                // The relief's allowance can hide a squeeze the match's
                // detail tells on its own: the edge confirms it where, for
                // that squeeze, it puts the disc's centre where the match
                // does (one the relief fakes moves the edge's centre from the
                // match's by about the shortening).
                const FittedSqueeze own = this->squeezeFit(levels_[0], chosen, state, false);
                if (own.told() && edgeCentre(state) && edgeDisagreement(state) == 0.0)
                    squeezeFit = own;
                // One the match sees across the Sun's direction, by two
                // standard errors of its own, the relief has made smaller,
                // not made: it may be larger than found, and the centre the
                // match finds on a disc lit from one side follows it.
                else if (acrossTheSun(levels_[0], chosen, state) >= 2.0)
                    return {std::nullopt, RefineFailure::squeezeUntold, correlation(levels_[0], chosen, state),
                            std::hypot(errorEstimate(levels_[0], chosen, state),
                                       squeezeFit->shortening / (2 * std::numbers::sqrt2))};
            }
            // A squeeze the match does not tell is none: the match settles
            // again without it.
            if (!squeezeFit->told()) {
                const double across = acrossScale(state.b);
                state.s = {state.s.a * across, state.s.b * across, state.s.cx, state.s.cy};
                state.b = {};
                state.squeezeHeld = true;
                if (!iterate(levels_[0], samplesOf(levels_[0], state), state))
                    return {std::nullopt, RefineFailure::poorMatch, 0.0};
            }
        }
        const Similarity& s = state.s;
        const double across = acrossScale(state.b);
        const Registration refined = registrationOf({s.a * across, s.b * across, s.cx, s.cy}, start_.mirrored);
        const std::vector<Sample> finest = samplesOf(levels_[0], state);
        const double match = correlation(levels_[0], finest, state);
        // Where nearly all the lit surface lies near the terminator, its
        // relief, not its albedo, makes what the photograph shows: a poor
        // match then says that, not that the registration is wrong.
        if (!(match >= minimumMatch))
            return {std::nullopt, litAwayFromTerminator(finest) < 500 ? RefineFailure::tooLittleDisc
                                                                      : RefineFailure::poorMatch,
                    match};
        RegisteredPhoto refinedPhoto = startPhoto_;
        refinedPhoto.registration = refined;
        if (squeezing_ == Squeezing::fitted)
            refinedPhoto.camera.squeeze = squeezeOf(state.b);
        const double change = registrationShift(refinedPhoto, startPhoto_);
        // Hand-placed clicks misplace the disc by a few pixels at most; a
        // tenth of the radius is a different registration, not a refined one.
        if (!(change < 0.1 * start_.scale) || std::fabs(refined.scale / start_.scale - 1) > 0.1)
            return {std::nullopt, RefineFailure::diverged, match};
        const double fitError = errorEstimate(levels_[0], finest, state);
        double error = fitError;
        // A squeeze the match could not tell may still be there, of about the
        // size of its fit's error: the traceless part of a shortening s moves
        // the disc by s / (2 sqrt 2) RMS.
        if (squeezeFit && !squeezeFit->told())
            error = std::hypot(error, squeezeFit->uncertainty / (2 * std::numbers::sqrt2));
        RefineFit fit{refined, match, samples, change, error, refinedPhoto.camera.squeeze, squeezeFit};
        if (!(error <= largestError))
            return {std::nullopt, fitError <= largestError ? RefineFailure::squeezeUntold : RefineFailure::uncertain,
                    match, error, fit};
        // With the squeeze fitted, one the photograph hides or the relief
        // fakes sets the edge and the match apart: a circle fitted to a limb
        // lit on one side has its centre moved by a squeeze across it, the
        // match by less, its detail holding it where the squeeze leaves it.
        // How far apart they set the centre is then the registration's
        // error too.
        if (squeezeFit) {
            fit.error = error = std::hypot(error, edgeDisagreement(state));
            if (!(error <= largestError))
                return {std::nullopt, RefineFailure::squeezeUntold, match, error, fit};
        }
        return {fit, {}, match, error};
    }

private:
    // Below this the picture is not the Moon seen under this registration.
    static constexpr double minimumMatch = 0.5;
    // A match less sure than this is no refinement of a start from the limb.
    static constexpr double largestError = 0.25;
    // The shortening along the Sun's direction, as a share of the limb's
    // radius, that the relief's light makes up in the squeeze the match
    // fits at quarter Moon: the relief moves what the Sun lights by a share
    // of the disc's size. Measured on the registration benchmark's
    // photographs with relief and no squeeze, 0.1 to 0.4 px at 500 and
    // 1000 px radius from gibbous to crescent: 0.25 px at 500 px.
    static constexpr double reliefSqueezeBias = 0.0005;
    // The level pixels over which the band-passed residuals hang together.
    static constexpr double correlatedArea = 80.0;
    // The slope gain at which the relief's light counts as much against a
    // sample as the photograph's noise and the albedo's own mismatch; its
    // weight falls as 1 / (1 + (gain / reliefGain)^2 cos^2), the cosine
    // between the photograph's gradient and the sunward direction: the
    // relief moves what the Sun lights toward the Sun, and a sample whose
    // detail runs across that direction says nothing the relief could move.
    // Chosen on the registration benchmark's photographs with relief.
    static constexpr double reliefGain = 0.3;
    // Below this cosine of the incidence the Sun grazes the surface: cast
    // shadows, not the albedo, make what the photograph shows.
    static constexpr double grazing = 0.05;
    // The share of the limb's radius the compared disc reaches well inside
    // it. Beyond it the relief's parallax and the light's steep rise toward
    // the limb move what the photograph shows: samples up to the limb pulled
    // the scale out by a third of a pixel on a crescent with relief, and
    // seeing of three pixels spreads the limb's fall to the sky into it.
    static constexpr double insideRadius = 0.9;
    // Reaching the limb: level pixels left inside it for the start's error,
    // and photo pixels for seeing of up to three pixels.
    static constexpr double limbMargin = 3.0, seeingMargin = 6.0;

    // The slope gain below which the Sun stands high enough (some 30 degrees
    // above the horizon at the disc centre) for the albedo to show through
    // the relief.
    static constexpr double highSun = 1.2;

    // The samples where the Sun stands that high; all of them without a Sun.
    static std::size_t litAwayFromTerminator(const std::vector<Sample>& samples)
    {
        return std::count_if(samples.begin(), samples.end(),
                             [](const Sample& s) { return s.light.slopeGain <= highSun; });
    }

    // Reaching the limb (a crescent lit only near it), the albedo is drawn in
    // the Sun's light and both bands are taken over the lit disc alone:
    // across the lit band the light falls too steeply toward the terminator,
    // and rises too steeply toward the limb, for the logarithm to take it
    // out as an offset, and it is most of what the photograph's band holds
    // there (the match's figure was 0.17-0.36 at the right registration).
    // Well inside the limb the band-pass takes it out well enough, and the
    // light drawn from a Sun read off the photograph (its phase angle a few
    // degrees off) moved registrations that were right by up to 0.05 px.
    bool drawnLit() const { return reach_ == Reach::toLimb && sun_; }

    // The light the Sun gives the smooth sphere, Lommel-Seeliger's, on an
    // even albedo of `level` where `drawn` shows the disc.
    GreyLevels shading(const GreyLevels& drawn, double factor, double level) const
    {
        GreyLevels light(drawn.width, drawn.height);
        rowsOnThreads(drawn.height, threads_, [&](int r) {
            for (int c = 0; c < drawn.width; ++c) {
                if (drawn.at(c, r) <= 0)
                    continue;
                const double column = (c + 0.5) * factor - 0.5, row = (r + 0.5) * factor - 0.5;
                const DiscPoint d = planePointAt(startPhoto_, {column, photoYOfRow(row, flipHeight_)});
                if (const std::optional<SurfaceLight> lit = surfaceLight(startPhoto_.camera, d, *sun_))
                    light.at(c, r) = static_cast<float>(level * lit->shading);
            }
        });
        return light;
    }

    // The edge as the match takes it. In the parallel model the limb's
    // radius is the disc's scale, but a photograph is taken from the Earth,
    // whose cone touches the sphere inside the disc that the scale at its
    // centre spans: the radius is then less sure by that much, and the
    // match's detail, not the edge, sets the scale.
    static std::optional<LimbFit> edgeUnder(std::optional<LimbFit> edge, const RegisteredPhoto& start)
    {
        if (!edge || start.camera.distance)
            return edge;
        auto covariance = inverse(edge->information);
        if (!covariance)
            return edge;
        const double inside = (1 - limbRadius(Camera{meanMoonDistance, {}})) * start.registration.scale;
        (*covariance)[2][2] += inside * inside;
        if (const auto information = inverse(*covariance))
            edge->information = *information;
        return edge;
    }

    // The logarithms' floors are a thirtieth of the bright levels. A pixel is
    // lit when the blurred photograph there reaches a quarter of the bright
    // level, and the lit share about it is that blurred again: near the
    // terminator relief breaks the lit surface into sunward slopes and
    // shadows, and the share keeps the band where most of the surface is lit
    // whole instead of a lace of the slopes that face the Sun. With the
    // albedo drawn lit, the bands are taken over the lit disc the match
    // compares only (comparedPixels), so that the terminator's fall to the
    // night and the limb's to the sky leak into neither.
    Level makeLevel(const GreyLevels& photo, const GreyLevels& drawn, const GreyLevels& shading, double factor,
                    double albedoBright) const
    {
        GreyLevels lit = blurred(photo, 6.0, threads_);
        for (float& v : lit.levels)
            v = v >= 0.25 * photoBright_ ? 1.0f : 0.0f;
        GreyLevels compared = drawnLit() ? comparedPixels(photo, factor) : GreyLevels{};
        const auto band = [&](const GreyLevels& image, double floor) {
            return drawnLit() ? bandPassed(image, floor, compared, threads_) : bandPassed(image, floor, threads_);
        };
        Level level{factor,
                    band(photo, photoBright_ / 30),
                    GreyLevels(photo.width, photo.height),
                    GreyLevels(photo.width, photo.height),
                    blurred(std::move(lit), 6.0, threads_),
                    band(drawn, albedoBright / 30),
                    drawnLit() ? band(shading, albedoBright / 30) : GreyLevels{},
                    std::move(compared)};
        rowsOnThreads(photo.height - 2, threads_, [&](int above) {
            const int r = above + 1;
            for (int c = 1; c < photo.width - 1; ++c) {
                level.gradientX.at(c, r) = 0.5f * (level.photoBand.at(c + 1, r) - level.photoBand.at(c - 1, r));
                level.gradientY.at(c, r) = 0.5f * (level.photoBand.at(c, r + 1) - level.photoBand.at(c, r - 1));
            }
        });
        return level;
    }

    // How far from the centre of the camera's plane the match compares, on
    // a level of `factor` photo pixels a pixel.
    double comparedRadius(double factor) const
    {
        return reach_ == Reach::inside ? insideRadius * limbRadius_
                                       : limbRadius_ - (limbMargin * factor + seeingMargin) / start_.scale;
    }

    // With the albedo drawn lit, the level pixels the match compares: lit (a
    // quarter of the bright level) within comparedRadius.
    GreyLevels comparedPixels(const GreyLevels& photo, double factor) const
    {
        const double inside = comparedRadius(factor);
        GreyLevels compared(photo.width, photo.height);
        rowsOnThreads(photo.height, threads_, [&](int r) {
            for (int c = 0; c < photo.width; ++c) {
                const double column = (c + 0.5) * factor - 0.5, row = (r + 0.5) * factor - 0.5;
                const DiscPoint d = planePointAt(startPhoto_, {column, photoYOfRow(row, flipHeight_)});
                compared.at(c, r) = std::hypot(d.x, d.y) <= inside && photo.at(c, r) >= 0.25 * photoBright_;
            }
        });
        return compared;
    }

    // What the match adjusts: the similarity, the squeeze's B when it is
    // fitted (held otherwise), and the gain and offset between the bands.
    struct State {
        Similarity s;
        TracelessSqueeze b;
        double gain, offset;
        bool squeezeHeld;
    };

    // Gauss-Newton steps on one level until the limb moves by less than
    // 0.005 level pixels; false when a step fails.
    bool iterate(const Level& level, const std::vector<Sample>& samples, State& state) const
    {
        for (int iteration = 0; iteration < 20; ++iteration) {
            const auto step = gaussNewtonStep(level, samples, state);
            if (!step)
                return false;
            state = step->state;
            if (step->limbShift < 0.005 * level.factor)
                break;
        }
        return true;
    }

    // Level position of a plane point under a similarity, then I - B, then
    // the squeeze given.
    std::pair<double, double> levelPosition(const Level& level, const State& state, DiscPoint d) const
    {
        const Similarity& s = state.s;
        const double x = start_.mirrored ? -d.x : d.x;
        const auto [ox, oy] = state.b.apply(s.a * x - s.b * d.y, s.b * x + s.a * d.y);
        const double photoX = s.cx + (squeeze_.xx * ox + squeeze_.xy * oy);
        const double photoY = s.cy + (squeeze_.xy * ox + squeeze_.yy * oy);
        return {toLevel(photoX, level.factor), toLevel(surfaceRow(photoY, flipHeight_), level.factor)};
    }

    // The rows and columns of a level the samples are taken from, every so
    // many: some 400 000 pixels at most.
    static int sampleStride(const Level& level)
    {
        const int total = level.albedoBand.width * level.albedoBand.height;
        return std::max(1, static_cast<int>(std::sqrt(total / 400000.0)));
    }

    // The level pixels of the albedo's band that take part: of those the
    // match compares, lit (at least half the surface about them, which keeps
    // the terminator's steep shading out; with the Sun known, not where it
    // grazes), and away from the frame.
    std::vector<Sample> samplesOf(const Level& level, const State& state) const
    {
        const GreyLevels& band = level.albedoBand;
        const double margin = 10;
        const int every = sampleStride(level);
        // The sampled rows in parts, each part's samples in row order.
        const auto sampledRows = [&](int begin, int end) {
            std::vector<Sample> samples;
            for (int r = begin * every; r < end * every; r += every)
                for (int c = 0; c < band.width; c += every) {
                    const double fullColumn = (c + 0.5) * level.factor - 0.5;
                    const double fullRow = (r + 0.5) * level.factor - 0.5;
                    const DiscPoint d = planePointAt(startPhoto_, {fullColumn, photoYOfRow(fullRow, flipHeight_)});
                    if (std::hypot(d.x, d.y) > comparedRadius(level.factor)
                        || (drawnLit() && level.compared.at(c, r) == 0))
                        continue;
                    const auto [lc, lr] = levelPosition(level, state, d);
                    if (lc < margin || lr < margin || lc > band.width - 1 - margin || lr > band.height - 1 - margin)
                        continue;
                    if (bilinearForFits(level.litShare.raster(), lc, lr) < 0.5)
                        continue;
                    SurfaceLight light;
                    if (sun_) {
                        const auto lit = surfaceLight(startPhoto_.camera, d, *sun_);
                        if (!lit || lit->incidence < grazing)
                            continue;
                        light = *lit;
                    }
                    samples.push_back({d, band.at(c, r), drawnLit() ? level.shadingBand.at(c, r) : 0.0f, light});
                }
            return samples;
        };
        std::vector<Sample> samples;
        const int rows = (band.height + every - 1) / every;
        for (const std::vector<Sample>& part : partResults(rows, 8, threads_, sampledRows))
            samples.insert(samples.end(), part.begin(), part.end());
        return samples;
    }

    struct Step {
        State state;
        double limbShift;
    };

    // The unknowns: a, b, cx, cy, gain, offset, and B's u and v.
    static constexpr std::size_t unknowns = 8;

    // Samples are taken in parts of this many, on whichever thread, and
    // their sums added part by part: the same sums on any number of threads.
    static constexpr int samplesPart = 4096;

    // The normal equations for the unknowns on
    // photoBand(p(d)) - gain * albedoBand - offset, with Huber weights, and
    // the weighted mean square of the residuals.
    struct Equations {
        NormalEquations<unknowns> normal;
        double meanSquare = 0.0;
    };

    Equations equationsAt(const Level& level, const std::vector<Sample>& samples, const State& state) const
    {
        const Similarity& s = state.s;
        // Each sample's residual, photo gradient and relief weight; the
        // Huber weights from the residuals as the relief weighs them.
        struct Seen {
            double residual, gx, gy, relief, magnitude;
        };
        const int count = static_cast<int>(samples.size());
        std::vector<Seen> seen(samples.size());
        std::vector<float> magnitudes(samples.size());
        forEachPart(count, samplesPart, threads_, [&](int begin, int end) {
            for (int k = begin; k < end; ++k) {
                const Sample& sample = samples[k];
                const auto [c, r] = levelPosition(level, state, sample.disc);
                Seen& at = seen[k];
                at.residual =
                    bilinearForFits(level.photoBand.raster(), c, r) - state.gain * sample.albedo - state.offset;
                // Level column grows with photo x, level row falls with photo y.
                at.gx = bilinearForFits(level.gradientX.raster(), c, r) / level.factor;
                at.gy = rowGradient(bilinearForFits(level.gradientY.raster(), c, r) / level.factor);
                at.relief = reliefWeight(sample, s, at.gx, at.gy);
                at.magnitude = std::fabs(at.residual) * std::sqrt(at.relief);
                magnitudes[k] = static_cast<float>(at.magnitude);
            }
        });
        const double huber = std::max(1e-6, 1.345 * 1.4826 * percentileOfMagnitudes(magnitudes, 0.5, threads_));

        // Summed part by part, the parts added in their order.
        struct Sums {
            NormalEquations<unknowns> normal;
            double squares = 0, weights = 0;
        };
        Equations equations;
        double weights = 0;
        for (const Sums& part : partResults(count, samplesPart, threads_, [&](int begin, int end) {
                 Sums sums;
                 for (int k = begin; k < end; ++k) {
                     const DiscPoint d = samples[k].disc;
                     const double x = start_.mirrored ? -d.x : d.x;
                     const Seen& at = seen[k];
                     // The gradient through the squeeze given, for B's terms, and
                     // through I - B too, for the terms a and b move (both symmetric).
                     const double qx = squeeze_.xx * at.gx + squeeze_.xy * at.gy;
                     const double qy = squeeze_.xy * at.gx + squeeze_.yy * at.gy;
                     const auto [sx, sy] = state.b.apply(qx, qy);
                     // B moves the similarity's offset o by -[[1, 0], [0, -1]] o and -[[0, 1], [1, 0]] o.
                     const double ox = s.a * x - s.b * d.y, oy = s.b * x + s.a * d.y;
                     const double robust = at.magnitude <= huber ? 1.0 : huber / at.magnitude;
                     const double w = at.relief * robust;
                     // d(residual)/d(unknowns); the step cancels the residual.
                     sums.normal.add({sx * x + sy * d.y, -sx * d.y + sy * x, at.gx, at.gy, -samples[k].albedo, -1.0,
                                      -(qx * ox - qy * oy), -(qx * oy + qy * ox)},
                                     -at.residual, w);
                     sums.squares += w * at.residual * at.residual;
                     // The relief's share of a weight is a variance's, the Huber
                     // weight's is not: only these divide the mean square.
                     sums.weights += robust;
                 }
                 return sums;
             })) {
            equations.normal += part.normal;
            equations.meanSquare += part.squares;
            weights += part.weights;
        }
        equations.meanSquare /= std::max(1.0, weights);
        return equations;
    }

    // The weight the relief leaves a sample whose photo gradient is (gx, gy):
    // the sunward direction on the photo is the disc's turned by the
    // similarity, and what counts is the gradient's share along it.
    double reliefWeight(const Sample& sample, const Similarity& s, double gx, double gy) const
    {
        const double hx = start_.mirrored ? -sample.light.sunward.x : sample.light.sunward.x;
        const double ux = s.a * hx - s.b * sample.light.sunward.y, uy = s.b * hx + s.a * sample.light.sunward.y;
        const double along = gx * ux + gy * uy, spread = (gx * gx + gy * gy) * (ux * ux + uy * uy);
        const double gain = sample.light.slopeGain / reliefGain;
        return 1 / (1 + (spread > 0 ? gain * gain * along * along / spread : 0.0));
    }

    // What the photograph and the edge together say of the unknowns: the
    // match's normal equations divided by the residuals' variance, with each
    // residual counted as one among the samples of about correlatedArea
    // level pixels (the band-passed residuals hang together over that much;
    // a figure measured on rendered photographs of known registration, whose
    // benchmark prints the estimate beside the true error), and the edge's
    // information on centre and radius (the cone's limb, limbRadius times
    // the scale, across the squeeze) added to it. Along a crescent's narrow
    // lit band the match alone leaves centre and scale loose; the lit limb
    // beside it holds them. A squeeze held keeps B as it is.
    NormalEquations<unknowns> information(const Level& level, const std::vector<Sample>& samples,
                                          const State& state) const
    {
        const Similarity& s = state.s;
        const Equations equations = equationsAt(level, samples, state);
        const double every = sampleStride(level);
        const double variance = std::max(1e-12, equations.meanSquare * std::max(1.0, correlatedArea / (every * every)));
        NormalEquations<unknowns> total;
        for (std::size_t m = 0; m < unknowns; ++m) {
            for (std::size_t n = 0; n < unknowns; ++n)
                total.matrix[m][n] = equations.normal.matrix[m][n] / variance;
            total.rhs[m] = equations.normal.rhs[m] / variance;
        }
        if (edge_) {
            const double scale = std::hypot(s.a, s.b);
            // The radius across the squeeze, limbRadius scale (1 + m): its
            // slopes by u and v are those of m, along (u, v) / m.
            const double m = state.b.size(), across = 1 + m;
            const double byU = m > 0 ? limbRadius_ * scale * state.b.u / m : 0.0;
            const double byV = m > 0 ? limbRadius_ * scale * state.b.v / m : 0.0;
            // d(cx, cy, radius)/d(unknowns) and the edge's misfit.
            const std::array<std::array<double, unknowns>, 3> j{
                {{0, 0, 1, 0, 0, 0, 0, 0},
                 {0, 0, 0, 1, 0, 0, 0, 0},
                 {limbRadius_ * across * s.a / scale, limbRadius_ * across * s.b / scale, 0, 0, 0, 0, byU, byV}}};
            const std::array<double, 3> misfit = edgeMisfit(state);
            for (std::size_t k = 0; k < 3; ++k)
                for (std::size_t l = 0; l < 3; ++l)
                    for (std::size_t m = 0; m < unknowns; ++m) {
                        for (std::size_t n = 0; n < unknowns; ++n)
                            total.matrix[m][n] += j[k][m] * edge_->information[k][l] * j[l][n];
                        total.rhs[m] += j[k][m] * edge_->information[k][l] * misfit[l];
                    }
        }
        if (state.squeezeHeld)
            for (std::size_t k : {std::size_t{6}, std::size_t{7}}) {
                for (std::size_t n = 0; n < unknowns; ++n)
                    total.matrix[k][n] = total.matrix[n][k] = 0.0;
                total.matrix[k][k] = total.matrix[0][0];
                total.rhs[k] = 0.0;
            }
        return total;
    }

    // The edge's centre and radius less the match's (the cone's limb,
    // limbRadius times the scale, across the squeeze).
    std::array<double, 3> edgeMisfit(const State& state) const
    {
        const Similarity& s = state.s;
        return {edge_->centreX - s.cx, edge_->centreY - s.cy,
                edge_->radius - limbRadius_ * (1 + state.b.size()) * std::hypot(s.a, s.b)};
    }

    // One Gauss-Newton step from `state`.
    std::optional<Step> gaussNewtonStep(const Level& level, const std::vector<Sample>& samples,
                                        const State& state) const
    {
        const auto delta = information(level, samples, state).solve();
        if (!delta)
            return std::nullopt;
        const auto& dl = *delta;
        const Similarity& s = state.s;
        const State next{{s.a + dl[0], s.b + dl[1], s.cx + dl[2], s.cy + dl[3]},
                         {state.b.u + dl[6], state.b.v + dl[7]},
                         state.gain + dl[4],
                         state.offset + dl[5],
                         state.squeezeHeld};
        // How far the step moves the limb at most, in pixels.
        const double limbShift =
            std::hypot(dl[0], dl[1]) + std::hypot(dl[2], dl[3]) + std::hypot(s.a, s.b) * std::hypot(dl[6], dl[7]);
        if (!std::isfinite(limbShift))
            return std::nullopt;
        return Step{next, limbShift};
    }

    // The columns of the covariance, the inverse of the information, for
    // the unknowns `of`; empty when the information is singular.
    template <std::size_t count>
    static std::optional<std::array<std::array<double, unknowns>, count>>
    covarianceColumns(const NormalEquations<unknowns>& total, const std::array<std::size_t, count>& of)
    {
        std::array<std::array<double, unknowns>, count> columns{};
        for (std::size_t i = 0; i < count; ++i) {
            const auto column = inverseColumn(total.matrix, of[i]);
            if (!column)
                return std::nullopt;
            columns[i] = *column;
        }
        return columns;
    }

    // The fitted squeeze, with its standard error from the covariance of u
    // and v, on the limb the state draws. With the Sun known, the relief's
    // light makes up a squeeze of its own along the Sun's direction on the
    // photo (what the Sun lights moves toward it, the more so the lower it
    // stands: match_lighting.h): reliefSqueezeBias of the radius in
    // shortening times 1 - cos of the phase angle, none at full Moon. A squeeze found along
    // the Sun's direction is uncertain by that much more along the Sun's
    // axis (unless `reliefAllowed` is false); one across it, which the
    // relief cannot make, is not.
    FittedSqueeze squeezeFit(const Level& level, const std::vector<Sample>& samples, const State& state,
                             bool reliefAllowed = true) const
    {
        const double radius = limbAcross(state);
        const auto covariance = squeezeCovariance(level, samples, state);
        if (!covariance)
            return {squeezeOf(state.b), squeezeOf(state.b).fraction * radius, std::numeric_limits<double>::infinity()};
        std::array<std::array<double, 2>, 2> widened = *covariance;
        if (const auto axis = sunAxis(state); axis && reliefAllowed && alongAxis(state.b, *axis) >= 0) {
            // A shortening is 2 m times the radius.
            const double m = reliefSqueezeBias * (1 - sun_->z) / 2;
            for (std::size_t k = 0; k < 2; ++k)
                for (std::size_t l = 0; l < 2; ++l)
                    widened[k][l] += m * m * (*axis)[k] * (*axis)[l];
        }
        return fittedSqueeze(state.b, widened, radius);
    }

    // B's covariance, of u and v.
    std::optional<std::array<std::array<double, 2>, 2>> squeezeCovariance(const Level& level,
                                                                          const std::vector<Sample>& samples,
                                                                          const State& state) const
    {
        const auto columns = covarianceColumns<2>(information(level, samples, state), {6, 7});
        if (!columns)
            return std::nullopt;
        return std::array<std::array<double, 2>, 2>{
            {{(*columns)[0][6], (*columns)[0][7]}, {(*columns)[1][6], (*columns)[1][7]}}};
    }

    // The limb's radius across the squeeze the state draws, in photo pixels.
    double limbAcross(const State& state) const
    {
        return limbRadius_ * std::hypot(state.s.a, state.s.b) * acrossScale(state.b);
    }

    // The Sun's axis in B's (u, v): (cos 2 psi, sin 2 psi) for psi the Sun's
    // direction on the photo, along which B shortens the picture toward the
    // Sun; none without the Sun, or with it behind the observer.
    std::optional<std::array<double, 2>> sunAxis(const State& state) const
    {
        if (!sun_ || !(std::hypot(sun_->x, sun_->y) > 1e-9))
            return std::nullopt;
        const Similarity& s = state.s;
        const double x = start_.mirrored ? -sun_->x : sun_->x;
        const double psi = std::atan2(s.b * x + s.a * sun_->y, s.a * x - s.b * sun_->y);
        return std::array<double, 2>{std::cos(2 * psi), std::sin(2 * psi)};
    }

    static double alongAxis(const TracelessSqueeze& b, const std::array<double, 2>& axis)
    {
        return b.u * axis[0] + b.v * axis[1];
    }

    // The squeeze the match finds across the Sun's direction, in standard
    // errors of its own (0 without the Sun, less than 0 along it).
    double acrossTheSun(const Level& level, const std::vector<Sample>& samples, const State& state) const
    {
        const auto axis = sunAxis(state);
        const auto covariance = squeezeCovariance(level, samples, state);
        if (!axis || !covariance)
            return 0.0;
        const auto& a = *axis;
        const auto& c = *covariance;
        const double variance = a[0] * (c[0][0] * a[0] + c[0][1] * a[1]) + a[1] * (c[1][0] * a[0] + c[1][1] * a[1]);
        return variance > 0 ? -alongAxis(state.b, a) / std::sqrt(variance) : 0.0;
    }

    // The fit's error in photo pixels, RMS over the disc, from its
    // covariance, the inverse of the information, carried onto the disc,
    // whose mean square shift under a change (da, db, dcx, dcy, du, dv) is
    // dcx^2 + dcy^2 + (da^2 + db^2) / 2 + scale^2 (du^2 + dv^2) / 2 (x^2 and
    // y^2 average a quarter over the disc). Relief and a camera the model
    // does not hold raise the residuals, and so the estimate, with them.
    // With the edge, widened by how far it and the match disagree beyond
    // what the edge's information explains: its chi-square over its three
    // degrees of freedom, as a fit of measurements that disagree is widened
    // by its reduced chi-square.
    double errorEstimate(const Level& level, const std::vector<Sample>& samples, const State& state) const
    {
        const NormalEquations<unknowns> total = information(level, samples, state);
        const double scale = std::hypot(state.s.a, state.s.b);
        const std::array<double, unknowns> onDisc{0.5, 0.5, 1.0, 1.0, 0.0, 0.0,
                                                  state.squeezeHeld ? 0.0 : 0.5 * scale * scale,
                                                  state.squeezeHeld ? 0.0 : 0.5 * scale * scale};
        double variance = 0;
        for (std::size_t i = 0; i < unknowns; ++i) {
            if (onDisc[i] == 0.0)
                continue;
            const auto column = inverseColumn(total.matrix, i);
            if (!column)
                return std::numeric_limits<double>::infinity();
            variance += onDisc[i] * (*column)[i];
        }
        double chiSquare = 0;
        if (edge_) {
            const std::array<double, 3> misfit = edgeMisfit(state);
            for (std::size_t k = 0; k < 3; ++k)
                for (std::size_t l = 0; l < 3; ++l)
                    chiSquare += misfit[k] * edge_->information[k][l] * misfit[l];
        }
        return std::sqrt(std::max(0.0, variance) * std::max(1.0, chiSquare / 3));
    }

    // Where the edge puts the disc's centre for the squeeze the match ended
    // with (photo x, y up), with the covariance of the two: where the limb
    // was fitted with a squeeze too, its centre moves with the squeeze as
    // its points say (EdgeWithSqueeze, its conditional on B); otherwise the
    // edge's own, which speaks for the squeeze it was found under alone
    // (none where the match fits one).
    struct EdgeCentre {
        double x, y;
        std::array<std::array<double, 2>, 2> covariance;
    };

    std::optional<EdgeCentre> edgeCentre(const State& state) const
    {
        if (!edge_)
            return std::nullopt;
        if (!edge_->withSqueeze) {
            if (!state.squeezeHeld)
                return std::nullopt;
            const auto covariance = inverse(edge_->information);
            if (!covariance)
                return std::nullopt;
            return EdgeCentre{edge_->centreX,
                              edge_->centreY,
                              {{{(*covariance)[0][0], (*covariance)[0][1]}, {(*covariance)[1][0], (*covariance)[1][1]}}}};
        }
        // Given B, centre and radius are the joint information's first
        // three, moved by -I_cc^-1 I_cB (B - B fitted).
        const EdgeWithSqueeze& joint = *edge_->withSqueeze;
        std::array<std::array<double, 3>, 3> centreRadius{};
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t l = 0; l < 3; ++l)
                centreRadius[k][l] = joint.information[k][l];
        const auto covariance = inverse(centreRadius);
        if (!covariance)
            return std::nullopt;
        const double du = state.b.u - joint.at[3], dv = state.b.v - joint.at[4];
        std::array<double, 3> pull{};
        for (std::size_t k = 0; k < 3; ++k)
            pull[k] = joint.information[k][3] * du + joint.information[k][4] * dv;
        const auto shift = [&](std::size_t k) {
            return (*covariance)[k][0] * pull[0] + (*covariance)[k][1] * pull[1] + (*covariance)[k][2] * pull[2];
        };
        return EdgeCentre{joint.at[0] - shift(0),
                          joint.at[1] - shift(1),
                          {{{(*covariance)[0][0], (*covariance)[0][1]}, {(*covariance)[1][0], (*covariance)[1][1]}}}};
    }

    // How far apart the edge and the match set the disc's centre, in photo
    // pixels, where they disagree beyond the edge's own scatter (none
    // otherwise): the match settles between the two, nearer the one whose
    // information is the larger, so that when the edge is right the
    // registration is off by about as much. The error estimate's widening
    // by the chi-square alone stays small when the match's own scatter is,
    // however far the two lie apart. The radius is left out: the limb's
    // stands for the camera's distance as much as for the registration
    // (limbRadius), and the match's detail sets the scale.
    double edgeDisagreement(const State& state) const
    {
        const std::optional<EdgeCentre> centre = edgeCentre(state);
        if (!centre)
            return 0.0;
        const double dx = centre->x - state.s.cx, dy = centre->y - state.s.cy;
        const auto information = inverse(centre->covariance);
        if (!information)
            return 0.0;
        const auto& i = *information;
        const double chiSquare = dx * (i[0][0] * dx + i[0][1] * dy) + dy * (i[1][0] * dx + i[1][1] * dy);
        return chiSquare / 2 > 1.0 ? std::hypot(dx, dy) : 0.0;
    }

    // The match's figure: the correlation of the two bands' detail beyond
    // the smooth sphere's light, which any registration lighting the lit
    // part as the photograph shows it would share.
    double correlation(const Level& level, const std::vector<Sample>& samples, const State& state) const
    {
        struct Sums {
            double sp = 0, sq = 0, spp = 0, sqq = 0, spq = 0;
        };
        double sp = 0, sq = 0, spp = 0, sqq = 0, spq = 0;
        for (const Sums& part : partResults(static_cast<int>(samples.size()), samplesPart, threads_, [&](int begin, int end) {
                 Sums sums;
                 for (int k = begin; k < end; ++k) {
                     const auto [c, r] = levelPosition(level, state, samples[k].disc);
                     const double p = bilinearForFits(level.photoBand.raster(), c, r) - samples[k].shading;
                     const double q = samples[k].albedo - samples[k].shading;
                     sums.sp += p;
                     sums.sq += q;
                     sums.spp += p * p;
                     sums.sqq += q * q;
                     sums.spq += p * q;
                 }
                 return sums;
             })) {
            sp += part.sp;
            sq += part.sq;
            spp += part.spp;
            sqq += part.sqq;
            spq += part.spq;
        }
        const double n = static_cast<double>(samples.size());
        const double covariance = spq / n - sp / n * sq / n;
        const double spread = std::sqrt((spp / n - sp / n * sp / n) * (sqq / n - sq / n * sq / n));
        return spread > 0 ? covariance / spread : 0.0;
    }

    Reach reach_;
    std::int16_t flipHeight_;
    Registration start_;
    RegisteredPhoto startPhoto_;
    Squeezing squeezing_;
    SqueezeMatrix squeeze_;  // the squeeze given; none when it is fitted
    TracelessSqueeze startB_;  // the squeeze fitted, as it starts
    std::optional<LimbFit> edge_;
    std::optional<SunInDisc> sun_;
    double limbRadius_;
    int threads_;
    double photoBright_ = 0.0;
    std::vector<Level> levels_;
};

}  // namespace

RefineResult refineRegistration(const GreyRaster& photo, std::int16_t flipHeight, const Registration& start,
                                ViewCentre view, const GreyRaster& albedo, const Camera& camera,
                                const std::optional<LimbFit>& edge, Squeezing squeezing,
                                const std::optional<SunInDisc>& sun, int threads, MatchReach reach)
{
    if (photo.width < 32 || photo.height < 32 || !(start.scale > 0))
        return {std::nullopt, RefineFailure::tooLittleDisc, 0.0};
    const RegisteredPhoto placed{start, view, flipHeight, camera};
    const RefineResult inside = Matcher(photo, placed, albedo, edge, squeezing, sun, threads, Reach::inside).run();
    // Too few samples to start (no match reached): a crescent lit only near
    // the limb is compared out to it, where the Sun known draws the light's
    // rise toward the limb into the albedo. Refused there too, the cause is
    // still the little lit disc inside the limb.
    if (inside.fit || inside.failure != RefineFailure::tooLittleDisc || inside.match != 0.0 || !sun
        || reach == MatchReach::insideOnly)
        return inside;
    RefineResult toLimb = Matcher(photo, placed, albedo, edge, squeezing, sun, threads, Reach::toLimb).run();
    if (!toLimb.fit)
        toLimb.failure = RefineFailure::tooLittleDisc;
    return toLimb;
}

std::vector<DiscPoint> nearSideGrid(ViewCentre view, const Registration& placing, std::optional<PhotoFrame> frame)
{
    std::vector<DiscPoint> grid;
    for (int lat = -88; lat <= 88; lat += 2)
        for (int lon = -180; lon < 180; lon += 2) {
            const SelenoPosition position{view.lon + lon * radPerDeg, lat * radPerDeg};
            if (nearSideDepth(position, view) <= 0)
                continue;
            const DiscPoint d = discProject(position, view);
            const PhotoPosition at = discToPhoto(placing, d);
            if (frame && (at.x < 0 || at.y < 0 || at.x > frame->width - 1 || at.y > frame->height - 1))
                continue;
            grid.push_back(d);
        }
    return grid;
}

double registrationShift(const RegisteredPhoto& a, const RegisteredPhoto& b, std::optional<PhotoFrame> frame)
{
    double sum = 0;
    int count = 0;
    for (int lat = -88; lat <= 88; lat += 2)
        for (int lon = -180; lon < 180; lon += 2) {
            const SelenoPosition position{b.view.lon + lon * radPerDeg, lat * radPerDeg};
            if (!seenByCamera(a, position) || !seenByCamera(b, position))
                continue;
            const PhotoPosition pa = photoPosition(a, position), pb = photoPosition(b, position);
            if (frame && (pb.x < 0 || pb.y < 0 || pb.x > frame->width - 1 || pb.y > frame->height - 1))
                continue;
            sum += (pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y);
            ++count;
        }
    return count == 0 ? 0.0 : std::sqrt(sum / count);
}

double registrationShift(const Registration& a, const Registration& b, ViewCentre view,
                         std::optional<PhotoFrame> frame)
{
    double sum = 0;
    const std::vector<DiscPoint> grid = nearSideGrid(view, b, frame);
    for (const DiscPoint& d : grid) {
        const PhotoPosition pa = discToPhoto(a, d), pb = discToPhoto(b, d);
        sum += (pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y);
    }
    return grid.empty() ? 0.0 : std::sqrt(sum / grid.size());
}

}  // namespace moon
