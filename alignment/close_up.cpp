#include "close_up.h"

#include "degree.h"
#include "disc.h"
#include "match_images.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace moon {
namespace {

constexpr double pi = std::numbers::pi;

// The pyramid's levels the search works on, by the longer side of the
// photograph there: every rotation and place on the coarsest, a few poses
// refined on the middle one, the best one on the fine one and finished on
// the finest (the photograph itself, up to a modest size), its error told by
// the jackknife on the level between.
constexpr int coarseSide = 40, middleSide = 96, fineSide = 200, jackknifeSide = 400, finestSide = 800;
constexpr double coarseStep = 5 * radPerDeg;  // between the rotations tried on the coarsest level
// The scale the hint may be off by, each way.
constexpr double scaleRange = 0.12;
// How many distinct poses of the coarse search are refined and compared.
constexpr std::size_t candidates = 5;
// Below this correlation of the albedo (the photograph's shading divided
// out) the match is the light's slope, not the Moon's features.
constexpr double minimumDetail = 0.3;
// A second pose that leaves less than this many times the light the best one
// leaves unexplained (one less the correlation) leaves the choice to chance.
constexpr double clearShare = 1.5;
// The jackknife's error must stay within this many pixels of its level.
constexpr double jackknifeLimit = 4;

// The albedo map lit as at the photograph's time: Lommel-Seeliger shading,
// 2 mu0 / (mu0 + mu), dark beyond the terminator and off the disc.
struct Surface {
    double albedo = 0.0;
    double shading = 0.0;
    double light() const { return albedo * shading; }
};

class LitMoon {
public:
    // The Sun's direction in the disc's frame: x and y as discProject gives
    // them, z toward the observer.
    LitMoon(ViewCentre view, SelenoPosition sun, const GreyRaster& albedo)
        : view_(view), sun_(discProject(sun, view)), sunDepth_(nearSideDepth(sun, view)), albedo_(albedo)
    {
    }

    Surface at(DiscPoint d) const
    {
        const double rr = d.x * d.x + d.y * d.y;
        if (!(rr < 1))
            return {};
        const double mu = std::sqrt(1 - rr);
        const double mu0 = d.x * sun_.x + d.y * sun_.y + mu * sunDepth_;
        return {albedoAt(d), mu0 > 0 ? 2 * mu0 / (mu0 + mu) : 0.0};
    }

    // The albedo drawn once on a square of the disc about `middle`, `spacing`
    // radii apart, where it is then read bilinearly: the search draws the
    // same place many times over.
    void keep(DiscPoint middle, double halfWidth, double spacing)
    {
        keptSize_ = static_cast<int>(std::ceil(2 * halfWidth / spacing)) + 1;
        keptOrigin_ = {middle.x - halfWidth, middle.y - halfWidth};
        keptSpacing_ = spacing;
        kept_ = GreyLevels(keptSize_, keptSize_);
        for (int j = 0; j < keptSize_; ++j)
            for (int i = 0; i < keptSize_; ++i)
                kept_.at(i, j) = static_cast<float>(
                    exactAlbedo({keptOrigin_.x + i * spacing, keptOrigin_.y + j * spacing}));
    }

private:
    double exactAlbedo(DiscPoint d) const
    {
        const std::optional<SelenoPosition> position = discUnproject(d, view_);
        return position ? equirectangularLevel(albedo_, *position) : 0.0;
    }

    double albedoAt(DiscPoint d) const
    {
        const double i = (d.x - keptOrigin_.x) / keptSpacing_, j = (d.y - keptOrigin_.y) / keptSpacing_;
        if (i >= 0 && j >= 0 && i <= keptSize_ - 1 && j <= keptSize_ - 1)
            return bilinearForFits(kept_.raster(), i, j);
        return exactAlbedo(d);
    }

    GreyLevels kept_{0, 0};
    int keptSize_ = 0;
    DiscPoint keptOrigin_;
    double keptSpacing_ = 1.0;

    ViewCentre view_;
    DiscPoint sun_;
    double sunDepth_;
    const GreyRaster& albedo_;
};

// A pose: the rotation, handedness and scale, and the disc point the
// photograph's middle shows.
struct Pose {
    double rotation = 0.0;
    bool mirrored = false;
    double scale = 0.0;
    DiscPoint middle;
    double match = -2.0;
};

struct Frame {
    double width, height;
    std::int16_t flipHeight;
    PhotoPosition middle() const { return {(width - 1) / 2, photoYOfRow((height - 1) / 2, flipHeight)}; }
};

Registration registrationOf(const Pose& pose, const Frame& frame)
{
    Registration r{pose.scale, pose.rotation, 0.0, 0.0, pose.mirrored};
    const PhotoPosition at = discToPhoto(r, pose.middle);
    const PhotoPosition middle = frame.middle();
    r.centreX = middle.x - at.x;
    r.centreY = middle.y - at.y;
    return r;
}

// One level of the pyramid: the photograph blurred a little, as the lit
// albedo drawn on it is.
struct Level {
    GreyLevels photo;
    double factor;  // full-resolution pixels per level pixel
};

constexpr double levelBlur = 1.0;

std::vector<Level> pyramid(const GreyRaster& photo)
{
    std::vector<Level> levels{{imageOf(photo), 1.0}};
    while (std::max(levels.back().photo.width, levels.back().photo.height) > coarseSide
           && std::min(levels.back().photo.width, levels.back().photo.height) >= 8)
        levels.push_back({halved(levels.back().photo), levels.back().factor * 2});
    for (Level& level : levels)
        level.photo = blurred(std::move(level.photo), levelBlur);
    return levels;
}

// The finest level whose longer side is at most `side`.
const Level& levelFor(const std::vector<Level>& levels, int side)
{
    for (const Level& level : levels)
        if (std::max(level.photo.width, level.photo.height) <= side)
            return level;
    return levels.back();
}

// The correlation of two equally long runs of values, where `use` holds.
double correlation(const std::vector<float>& a, const std::vector<float>& b, const std::vector<char>& use)
{
    double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!use[i])
            continue;
        n += 1;
        sa += a[i];
        sb += b[i];
        saa += double(a[i]) * a[i];
        sbb += double(b[i]) * b[i];
        sab += double(a[i]) * b[i];
    }
    const double spread = (saa - sa * sa / n) * (sbb - sb * sb / n);
    return n > 2 && spread > 0 ? (sab - sa * sb / n) / std::sqrt(spread) : 0.0;
}

// The albedo and its shading drawn on a level under a pose.
struct Drawn {
    GreyLevels albedo, shading;
    GreyLevels light() const
    {
        GreyLevels lit = albedo;
        for (std::size_t i = 0; i < lit.levels.size(); ++i)
            lit.levels[i] *= shading.levels[i];
        return blurred(std::move(lit), levelBlur);
    }
};

Drawn draw(const Level& level, const Pose& pose, const Frame& frame, const LitMoon& moon)
{
    const Registration r = registrationOf(pose, frame);
    // The disc point of a level pixel, which the registration turns affinely.
    const auto discAt = [&](double c, double row) {
        return photoToDisc(r, {(c + 0.5) * level.factor - 0.5,
                               photoYOfRow((row + 0.5) * level.factor - 0.5, frame.flipHeight)});
    };
    const DiscPoint origin = discAt(0, 0), right = discAt(1, 0), down = discAt(0, 1);
    const DiscPoint alongRow{right.x - origin.x, right.y - origin.y}, alongColumn{down.x - origin.x, down.y - origin.y};
    Drawn drawn{GreyLevels(level.photo.width, level.photo.height), GreyLevels(level.photo.width, level.photo.height)};
    for (int row = 0; row < level.photo.height; ++row)
        for (int c = 0; c < level.photo.width; ++c) {
            const Surface surface = moon.at({origin.x + c * alongRow.x + row * alongColumn.x,
                                             origin.y + c * alongRow.y + row * alongColumn.y});
            drawn.albedo.at(c, row) = static_cast<float>(surface.albedo);
            drawn.shading.at(c, row) = static_cast<float>(surface.shading);
        }
    return drawn;
}

// Which level pixels take part: all, or all but one quadrant of the frame
// (0 to 3: top left, top right, bottom left, bottom right).
constexpr int allQuadrants = -1;

std::vector<char> partMask(const Level& level, int leftOut = allQuadrants)
{
    std::vector<char> use(level.photo.levels.size(), 1);
    if (leftOut != allQuadrants)
        for (int r = 0; r < level.photo.height; ++r)
            for (int c = 0; c < level.photo.width; ++c)
                use[std::size_t(r) * level.photo.width + c] =
                    (c >= level.photo.width / 2) + 2 * (r >= level.photo.height / 2) != leftOut;
    return use;
}

// What a pose is judged by: the correlation of the light, or of the albedo
// alone, the photograph's shading under the pose divided out (logarithms,
// where the pose's Sun stands high enough for the division to hold): a pose
// that is wrong leaves its slope of light in the photograph's albedo.
enum class Objective { light, albedo };

double matchAt(const Level& level, const Pose& pose, const Frame& frame, const LitMoon& moon,
               const std::vector<char>& use, Objective objective = Objective::light)
{
    const Drawn drawn = draw(level, pose, frame, moon);
    if (objective == Objective::light)
        return correlation(level.photo.levels, drawn.light().levels, use);
    const double floor = percentile(level.photo.levels, 0.01);
    const double bright = *std::max_element(drawn.shading.levels.begin(), drawn.shading.levels.end());
    std::vector<float> seen(use.size()), expected(use.size());
    std::vector<char> lit(use);
    for (std::size_t i = 0; i < lit.size(); ++i) {
        const double shading = drawn.shading.levels[i], value = level.photo.levels[i] - floor;
        lit[i] = lit[i] && shading > 0.3 * bright && value > 0 && drawn.albedo.levels[i] > 0;
        if (lit[i]) {
            seen[i] = static_cast<float>(std::log(value / shading));
            expected[i] = static_cast<float>(std::log(drawn.albedo.levels[i]));
        }
    }
    return correlation(seen, expected, lit);
}

// Every rotation and place on the coarsest level: the photograph's pixels
// turned onto a grid of disc points about the rough centre, one level pixel
// apart, and correlated with the lit albedo there at every whole shift. For
// each rotation the best place, and the best one well apart from it.
std::vector<Pose> coarseSearch(const Level& level, const CloseUpRequest& request, const LitMoon& moon)
{
    const GreyLevels& photo = level.photo;
    const double spacing = level.factor / request.scale;  // radii per level pixel
    const int reach = static_cast<int>(std::ceil(std::hypot(photo.width, photo.height) / 2)) + 1;
    const int shifts = reach;  // the middle anywhere within about half the field's diagonal
    const int size = 2 * (reach + shifts) + 3, origin = size / 2;
    const DiscPoint near = discProject(request.near, request.view);
    GreyLevels grid(size, size);
    for (int gy = 0; gy < size; ++gy)
        for (int gx = 0; gx < size; ++gx)
            grid.at(gx, gy) = static_cast<float>(
                moon.at({near.x + (gx - origin) * spacing, near.y + (gy - origin) * spacing}).light());
    grid = blurred(std::move(grid), levelBlur);

    const double cm = (photo.width - 1) / 2.0, rm = (photo.height - 1) / 2.0;
    double sp = 0, spp = 0;
    for (float v : photo.levels) {
        sp += v;
        spp += double(v) * v;
    }
    const double n = static_cast<double>(photo.levels.size());
    std::vector<Pose> poses;
    const int steps = static_cast<int>(std::lround(2 * pi / coarseStep));
    std::vector<int> offsets(photo.levels.size());
    std::vector<double> scores(std::size_t(2 * shifts + 1) * (2 * shifts + 1));
    for (bool mirrored : {false, true}) {
        if (request.mirrored && *request.mirrored != mirrored)
            continue;
        for (int k = 0; k < steps; ++k) {
            const double rotation = k * coarseStep;
            const double c = std::cos(rotation), s = std::sin(rotation);
            for (int r = 0; r < photo.height; ++r)
                for (int col = 0; col < photo.width; ++col) {
                    // photo offset = R(rotation) M disc offset, y up.
                    const double a = col - cm, b = rm - r;
                    double du = c * a + s * b;
                    const double dv = -s * a + c * b;
                    if (mirrored)
                        du = -du;
                    offsets[std::size_t(r) * photo.width + col] =
                        static_cast<int>(std::lround(dv)) * size + static_cast<int>(std::lround(du));
                }
            for (int ty = -shifts; ty <= shifts; ++ty)
                for (int tx = -shifts; tx <= shifts; ++tx) {
                    const float* base = grid.levels.data() + std::size_t(origin + ty) * size + (origin + tx);
                    double sa = 0, saa = 0, spa = 0;
                    for (std::size_t i = 0; i < offsets.size(); ++i) {
                        const double v = base[offsets[i]];
                        sa += v;
                        saa += v * v;
                        spa += v * photo.levels[i];
                    }
                    const double spread = (spp - sp * sp / n) * (saa - sa * sa / n);
                    scores[std::size_t(ty + shifts) * (2 * shifts + 1) + (tx + shifts)] =
                        spread > 0 ? (spa - sp * sa / n) / std::sqrt(spread) : -1.0;
                }
            // The best place, then the best one at least a few pixels from it.
            const auto poseAt = [&](std::size_t index) {
                const int tx = int(index % (2 * shifts + 1)) - shifts, ty = int(index / (2 * shifts + 1)) - shifts;
                return Pose{rotation, mirrored, request.scale,
                            {near.x + tx * spacing, near.y + ty * spacing}, scores[index]};
            };
            const std::size_t best = std::max_element(scores.begin(), scores.end()) - scores.begin();
            poses.push_back(poseAt(best));
            std::size_t other = best;
            for (std::size_t i = 0; i < scores.size(); ++i) {
                const int dx = int(i % (2 * shifts + 1)) - int(best % (2 * shifts + 1));
                const int dy = int(i / (2 * shifts + 1)) - int(best / (2 * shifts + 1));
                if (std::max(std::abs(dx), std::abs(dy)) > 4 && (other == best || scores[i] > scores[other]))
                    other = i;
            }
            if (other != best)
                poses.push_back(poseAt(other));
        }
    }
    std::sort(poses.begin(), poses.end(), [](const Pose& a, const Pose& b) { return a.match > b.match; });
    return poses;
}

// Rotation, place and scale adjusted on a level by a pattern search from
// `start`, its steps halved until they are below a tenth of a level pixel.
Pose refinePose(const Level& level, Pose start, const Frame& frame, const LitMoon& moon, double nominalScale,
                Objective objective, int leftOut = allQuadrants, double firstStep = 1.0)
{
    const std::vector<char> use = partMask(level, leftOut);
    start.match = matchAt(level, start, frame, moon, use, objective);
    const double pixel = level.factor / start.scale;  // radii per level pixel
    // A step of one level pixel at the frame's edge for the turn and the scale.
    const double edge = std::hypot(level.photo.width, level.photo.height) / 2;
    std::array<double, 4> steps{firstStep / edge, firstStep * pixel, firstStep * pixel, firstStep / edge};
    for (int round = 0; round < 60 && steps[1] > 0.1 * pixel; ++round) {
        bool moved = false;
        for (int parameter = 0; parameter < 4; ++parameter)
            for (double sign : {1.0, -1.0}) {
                Pose trial = start;
                const double step = sign * steps[parameter];
                if (parameter == 0)
                    trial.rotation += step;
                else if (parameter == 1)
                    trial.middle.x += step;
                else if (parameter == 2)
                    trial.middle.y += step;
                else
                    trial.scale *= std::exp(step);
                if (std::fabs(std::log(trial.scale / nominalScale)) > std::log(1 + scaleRange))
                    continue;
                trial.match = matchAt(level, trial, frame, moon, use, objective);
                if (trial.match > start.match) {
                    start = trial;
                    moved = true;
                }
            }
        if (!moved)
            for (double& step : steps)
                step /= 2;
    }
    return start;
}

// How far apart two poses put the photograph: RMS photo pixels over its
// middle, corners and edges' middles, one pose's positions carried through
// the other; far for two handednesses.
double poseDistance(const Pose& a, const Pose& b, const Frame& frame)
{
    if (a.mirrored != b.mirrored)
        return 1e9;
    const Registration ra = registrationOf(a, frame), rb = registrationOf(b, frame);
    double sum = 0;
    int n = 0;
    for (double u : {0.0, 0.5, 1.0})
        for (double v : {0.0, 0.5, 1.0}) {
            const PhotoPosition p{u * (frame.width - 1), v * (frame.height - 1)};
            const PhotoPosition q = discToPhoto(rb, photoToDisc(ra, p));
            sum += (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
            ++n;
        }
    return std::sqrt(sum / n);
}

CloseUpCandidate candidateOf(const Pose& pose, const Frame& frame, ViewCentre view)
{
    const Registration r = registrationOf(pose, frame);
    const std::optional<SelenoPosition> middle = discUnproject(pose.middle, view);
    return {r, middle.value_or(SelenoPosition{}), pose.match};
}

}  // namespace

CloseUpResult findCloseUp(const GreyRaster& photo, std::int16_t flipHeight, const GreyRaster& albedo,
                          const CloseUpRequest& request)
{
    CloseUpResult result;
    // A frame wider than the Moon's diameter (two radii) shows its limb and
    // is no close-up; one within a pixel of the albedo map has nothing of it
    // to be matched against. Written to hold for a scale hint that overflows
    // or vanishes.
    const double albedoPixel = 2 * pi / albedo.width;  // radii
    result.fieldPixels = std::max(photo.width, photo.height);
    result.pixelSpan = 1 / request.scale;
    const double field = result.fieldPixels * result.pixelSpan;
    if (!(field <= 2.0) || !(field >= albedoPixel)) {
        const bool wide = !(field <= 2.0);
        result.failure = wide ? CloseUpFailure::fieldWiderThanMoon : CloseUpFailure::fieldWithinAlbedoPixel;
        result.fieldLimit = wide ? 2.0 : albedoPixel;
        return result;
    }
    if (nearSideDepth(request.near, request.view) <= 0) {
        result.failure = CloseUpFailure::nearOffDisc;
        return result;
    }
    const std::vector<Level> levels = pyramid(photo);
    const Level& coarse = levels.back();
    // Featureless: the coarse photograph hardly varies against its light.
    {
        std::vector<float> values = coarse.photo.levels;
        const double low = percentile(values, 0.05), high = percentile(values, 0.95);
        double mean = 0, square = 0;
        for (float v : values) {
            mean += v;
            square += double(v) * v;
        }
        mean /= values.size();
        const double spread = std::sqrt(std::max(0.0, square / values.size() - mean * mean));
        if (!(high > 0) || spread < 0.03 * high || high - low < 0.05 * high) {
            result.failure = CloseUpFailure::featureless;
            return result;
        }
    }
    const Frame frame{double(photo.width), double(photo.height), flipHeight};
    LitMoon moon(request.view, request.sun, albedo);
    // Kept where the search can go: the frame about any middle within its
    // reach of the rough centre, at the finest level's pixels.
    const Level& fine = levelFor(levels, fineSide);
    moon.keep(discProject(request.near, request.view),
              1.2 * (1 + scaleRange) * std::hypot(photo.width, photo.height) / request.scale,
              0.5 * fine.factor / request.scale);

    // The best poses of the coarse search, each refined by its light on the
    // middle level; poses that refine into one another count once.
    const std::vector<Pose> coarsePoses = coarseSearch(coarse, request, moon);
    const Level& middle = levelFor(levels, middleSide);
    std::vector<Pose> refined;
    for (std::size_t i = 0; i < coarsePoses.size() && refined.size() < candidates; ++i) {
        const Pose pose = refinePose(middle, coarsePoses[i], frame, moon, request.scale, Objective::light);
        const bool known = std::any_of(refined.begin(), refined.end(), [&](const Pose& other) {
            return poseDistance(pose, other, frame) < 3 * middle.factor;
        });
        if (!known)
            refined.push_back(pose);
    }
    std::sort(refined.begin(), refined.end(), [](const Pose& a, const Pose& b) { return a.match > b.match; });
    result.best = candidateOf(refined[0], frame, request.view);
    if (refined.size() > 1)
        result.runnerUp = candidateOf(refined[1], frame, request.view);
    // The light the best pose leaves unexplained must be well below the
    // runner-up's.
    if (refined.size() > 1 && 1 - refined[1].match < clearShare * (1 - refined[0].match)) {
        result.failure = CloseUpFailure::ambiguous;
        return result;
    }

    // Finished by the light on the fine level, then from half a pixel's
    // steps on the finest: the albedo's detail is coarser than a close-up's
    // pixels, but its edges place the field to a fraction of them.
    const Level& finest = levelFor(levels, finestSide);
    const Pose best =
        refinePose(finest, refinePose(fine, refined[0], frame, moon, request.scale, Objective::light), frame, moon,
                   request.scale, Objective::light, allQuadrants, 0.5);
    CloseUpFit fit;
    fit.best = candidateOf(best, frame, request.view);
    // Told on the level the runner-up was compared on, as their matches are
    // read side by side.
    fit.best.match = matchAt(middle, best, frame, moon, partMask(middle));
    // The albedo's detail on the level whose pixels are as large as the
    // map's, where the map holds it.
    const Level* detailLevel = &levels.back();
    for (const Level& level : levels)
        if (level.factor / best.scale >= albedoPixel) {
            detailLevel = &level;
            break;
        }
    fit.detail = matchAt(*detailLevel, best, frame, moon, partMask(*detailLevel), Objective::albedo);
    if (!(fit.detail >= minimumDetail)) {
        result.best = fit.best;
        result.failure = CloseUpFailure::poorMatch;
        return result;
    }
    if (refined.size() > 1)
        fit.runnerUp = result.runnerUp;
    // The jackknife's error: the fit again with each quadrant of the frame
    // left out, on a level coarser than the finest, so that the error also
    // holds what the level's own pixels make of the field.
    const Level& jackknifeLevel = levelFor(levels, jackknifeSide);
    double spread = 0;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const Pose without =
            refinePose(jackknifeLevel, best, frame, moon, request.scale, Objective::light, quadrant, 0.5);
        const double d = poseDistance(without, best, frame);
        spread += d * d;
    }
    fit.errorEstimate = std::sqrt(0.75 * spread);
    if (!(fit.errorEstimate <= jackknifeLimit * jackknifeLevel.factor)) {
        result.failure = CloseUpFailure::uncertain;
        result.best = fit.best;
        result.errorEstimate = fit.errorEstimate;
        return result;
    }
    result.fit = fit;
    return result;
}

}  // namespace moon
