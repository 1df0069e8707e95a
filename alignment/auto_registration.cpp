#include "auto_registration.h"

#include "degree.h"
#include "match_images.h"
#include "parallel_parts.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace moon {
namespace {

constexpr double pi = std::numbers::pi;

// The rotation is told from the coarse pattern of maria and bright craters:
// the photograph is halved until the disc's radius is at most this many
// pixels (the albedo map holds about 330 pixels per Moon radius).
constexpr double searchRadius = 300;
// The polar grid the photograph and the albedo are compared on: rings from
// the centre to well inside the limb, and angles every half degree.
constexpr int rings = 40;
constexpr int angles = 720;
constexpr double innerRing = 0.12, outerRing = 0.9;
// Below this correlation no rotation shows the Moon's detail.
constexpr double minimumMatch = 0.2;
// A second rotation reaching this share of the best one's match leaves the
// choice to chance.
constexpr double ambiguousShare = 0.85;
// Rotations closer than this are one peak of the match.
constexpr double samePeak = 8 * radPerDeg;
// How far the rotation can stand from the one the Sun's measured direction
// gives: the direction's error on the photo, with room to spare.
constexpr double sunTolerance = 15 * radPerDeg;

// The photograph halved for the search, with the disc found on it.
struct SearchLevel {
    GreyLevels photo;
    double factor = 1;         // full-resolution pixels per level pixel
    double column = 0, row = 0, radius = 0;  // the disc on the level, rows downward
    double sky = 0, bright = 0, top = 0;     // levels: beyond the disc, its lit part, the brightest
};

SearchLevel searchLevel(const GreyRaster& photo, std::int16_t flipHeight, const LimbFit& limb, int threads)
{
    SearchLevel level;
    for (int width = photo.width, height = photo.height;
         limb.radius / level.factor > searchRadius && width >= 64 && height >= 64; width /= 2, height /= 2)
        level.factor *= 2;
    level.photo = halvedTo(photo, level.factor, threads);
    level.column = toLevel(limb.centreX, level.factor);
    level.row = toLevel(surfaceRow(limb.centreY, flipHeight), level.factor);
    level.radius = limb.radius / level.factor;
    return level;
}

// A level pixel's distance from the disc centre in radii.
double radiusAt(const SearchLevel& level, int column, int row)
{
    return std::hypot(column - level.column, row - level.row) / level.radius;
}

// What the disc's light says against the picture being one well exposed
// Moon: the share of its lit pixels at the brightest level, and the light
// beyond it against the light on it.
struct DiscLight {
    double clippedShare = 0;
    double outsideShare = 0;
    double rimShare = 0;  // the light just beyond the limb
};

DiscLight measureLight(SearchLevel& level)
{
    std::vector<float> inside, outside, rim;
    // Seeing leaves a limb dark from a fiftieth of the radius beyond it, or
    // three pixels on a small disc; the other image of a stacked double
    // image lies there as a crescent.
    const double rimStart = 1 + std::max(0.02, 3 / level.radius);
    level.top = *std::max_element(level.photo.levels.begin(), level.photo.levels.end());
    for (int r = 0; r < level.photo.height; ++r)
        for (int c = 0; c < level.photo.width; ++c) {
            const double d = radiusAt(level, c, r);
            if (d < 0.95)
                inside.push_back(level.photo.at(c, r));
            else if (d > 1.1)
                outside.push_back(level.photo.at(c, r));
            else if (d > rimStart)
                rim.push_back(level.photo.at(c, r));
        }
    // The lit level from the brightest hundredth of the disc, which a thin
    // crescent's few lit pixels still reach.
    level.sky = percentile(outside, 0.5);
    level.bright = percentile(inside, 0.99);
    const double lit = level.sky + 0.3 * (level.bright - level.sky);
    const double clipped = level.top - 0.002 * (level.top - level.sky);
    const auto count = [](const std::vector<float>& values, double above) {
        return static_cast<double>(std::count_if(values.begin(), values.end(), [&](float v) { return v > above; }));
    };
    const double litInside = std::max(1.0, count(inside, lit));
    return {count(inside, clipped) / litInside, count(outside, lit) / litInside, count(rim, lit) / litInside};
}

// The light at a level position, or NaN beyond the frame (margin pixels kept).
double levelAt(const GreyLevels& image, double column, double row, double margin = 1)
{
    if (!(column >= margin && row >= margin && column <= image.width - 1 - margin && row <= image.height - 1 - margin))
        return std::nan("");
    return bilinearForFits(image.raster(), column, row);
}

// The Sun's direction from the light just inside the limb, which is lit on
// one half and dark on the other: the direction whose cosine correlates best
// with it over the part of the limb in frame. The phase angle from where
// the terminator crosses the line through the centre toward the Sun: at
// -cos(phase angle) radii from the centre.
SunOnPhoto sunOnPhoto(const SearchLevel& level, int threads)
{
    const GreyLevels light = blurred(level.photo, 2.0, threads);
    const auto at = [&](double u, double v, double direction) {
        const double x = u * std::cos(direction) - v * std::sin(direction);
        const double y = u * std::sin(direction) + v * std::cos(direction);
        return levelAt(light, level.column + level.radius * x, level.row - level.radius * y) - level.sky;
    };
    // Lit or not just inside the limb, where the lit part spans half a turn
    // or a little more at any phase: taken as 1 or 0, so that the maria on
    // the lit half do not pull the direction toward the highlands.
    std::array<double, 360> limb;
    for (int j = 0; j < 360; ++j) {
        const double value = at(0.96, 0, j * radPerDeg);
        limb[j] = std::isnan(value) ? value : value > 0.15 * (level.bright - level.sky) ? 1.0 : 0.0;
    }
    SunOnPhoto sun;
    double bestCorrelation = -2;
    for (int k = 0; k < 360; ++k) {
        double n = 0, sb = 0, sc = 0, sbb = 0, scc = 0, sbc = 0;
        for (int j = 0; j < 360; ++j) {
            if (std::isnan(limb[j]))
                continue;
            const double c = std::cos((j - k) * radPerDeg);
            n += 1;
            sb += limb[j];
            sc += c;
            sbb += limb[j] * limb[j];
            scc += c * c;
            sbc += limb[j] * c;
        }
        const double spread = (sbb - sb * sb / n) * (scc - sc * sc / n);
        const double correlation = spread > 0 ? (sbc - sb * sc / n) / std::sqrt(spread) : -1;
        if (correlation > bestCorrelation) {
            bestCorrelation = correlation;
            sun.direction = k * radPerDeg;
        }
    }
    // The profile toward the Sun, three lines across it averaged, from limb
    // to limb: a crescent's terminator at a phase angle over 162 degrees
    // lies beyond 0.95 radii.
    constexpr int reach = 99;
    std::vector<double> profile;
    double litLevel = 0;
    for (int i = reach; i >= -reach; --i) {
        double sum = 0, n = 0;
        for (double v : {-0.1, 0.0, 0.1})
            if (const double value = at(i / 100.0, v, sun.direction); !std::isnan(value)) {
                sum += value;
                n += 1;
            }
        profile.push_back(n > 0 ? sum / n : std::nan(""));
        if (i >= 0 && n > 0)
            litLevel = std::max(litLevel, sum / n);
    }
    double terminator = -1;
    for (std::size_t k = 0; k < profile.size(); ++k)
        if (profile[k] < 0.15 * litLevel) {
            terminator = (reach - static_cast<int>(k)) / 100.0;
            break;
        }
    sun.phaseAngle = std::acos(std::clamp(-terminator, -1.0, 1.0));
    // The ends of the lit arc in frame: with both, its middle, which the parts
    // of the limb beyond the frame do not shift; with one, the arc's half
    // length from it. The limb at 0.96 radii is lit within acos(-z cot(phase
    // angle) / 0.96) of the Sun's direction, z = sqrt(1 - 0.96^2).
    std::vector<int> rises, falls;
    for (int j = 0; j < 360; ++j) {
        const double before = limb[(j + 359) % 360], here = limb[j];
        if (!std::isnan(before) && !std::isnan(here) && before != here)
            (here > before ? rises : falls).push_back(j);
    }
    const double halfArc =
        std::acos(std::clamp(-0.28 / 0.96 / std::tan(std::max(sun.phaseAngle, 1e-3)), -1.0, 1.0)) / radPerDeg;
    const auto towards = [](double degrees) { return std::remainder(degrees * radPerDeg, 2 * pi); };
    if (rises.size() == 1 && falls.size() == 1)
        sun.direction = towards(rises[0] + ((falls[0] - rises[0] + 360) % 360) / 2.0);
    else if (rises.size() == 1 && falls.empty())
        sun.direction = towards(rises[0] + halfArc);
    else if (falls.size() == 1 && rises.empty())
        sun.direction = towards(falls[0] - halfArc);
    sun.directionKnown = sun.phaseAngle > 15 * radPerDeg && bestCorrelation > 0.5;
    return sun;
}

// The photograph's and the albedo's band on the polar grid about the disc
// centre: ring i at radius innerRing + (outerRing - innerRing) (i + 1/2) /
// rings, angle j at j / angles of a turn counter-clockwise from photo x.
struct PolarSample {
    int angle;
    double level, weight;
};

struct PolarTables {
    std::array<std::vector<PolarSample>, rings> photo;  // lit samples in frame only
    std::array<std::vector<double>, rings> albedo;      // every angle, for the disc as rotation 0 draws it
};

double ringRadius(int ring)
{
    return innerRing + (outerRing - innerRing) * (ring + 0.5) / rings;
}

PolarTables polarTables(const SearchLevel& level, ViewCentre view, const GreyRaster& albedo, int threads)
{
    // The photograph's band, lit where its blurred light passes a third of
    // the bright level, which keeps the terminator's steep shading and the
    // night side out.
    const GreyLevels band = bandPassed(level.photo, level.bright / 30, threads);
    const GreyLevels light = blurred(level.photo, 6.0, threads);
    // The albedo drawn unturned on a square of its own, so that the disc's
    // parts beyond the frame are there to turn into it.
    const int size = 2 * static_cast<int>(std::ceil(level.radius)) + 48;
    const double middle = size / 2.0;
    const std::int16_t squareFlip = static_cast<std::int16_t>(size - 1);
    const Registration unturned{level.radius, 0.0, middle, middle, false};
    const GreyLevels drawn = drawAlbedo(size, size, 1.0, RegisteredPhoto{unturned, view, squareFlip}, albedo, threads);
    std::vector<float> disc;
    for (float value : drawn.levels)
        if (value > 0)
            disc.push_back(value);
    const GreyLevels albedoBand = bandPassed(drawn, percentile(disc, 0.95) / 30, threads);

    PolarTables tables;
    const double lit = level.sky + 0.3 * (level.bright - level.sky);
    for (int i = 0; i < rings; ++i) {
        const double r = ringRadius(i);
        tables.albedo[i].resize(angles);
        for (int j = 0; j < angles; ++j) {
            const double angle = 2 * pi * j / angles;
            const double x = r * std::cos(angle), y = r * std::sin(angle);
            tables.albedo[i][j] = bilinearForFits(albedoBand.raster(), middle + level.radius * x,
                                           squareFlip - (middle + level.radius * y));
            const double column = level.column + level.radius * x, row = level.row - level.radius * y;
            const double value = levelAt(band, column, row, 10);
            if (!std::isnan(value) && levelAt(light, column, row) > lit)
                tables.photo[i].push_back({j, value, r});
        }
    }
    return tables;
}

// The correlation, weighted, of the photograph's band with the albedo's
// turned by each of the grid's angles: for shift k, photo angle j meets the
// albedo at angle j - k (unmirrored: photo angle = disc angle + rotation) or
// at angles / 2 - (j - k) (mirrored: photo angle = pi - disc angle + rotation).
// The shifts in parts on `threads` threads, each shift's sums taken over the
// rings and samples in the same order on any of them.
std::vector<double> matchCurve(const PolarTables& tables, bool mirrored, int threads)
{
    std::vector<double> curve(angles, 0.0);
    double sw = 0, sp = 0, spp = 0;
    for (int i = 0; i < rings; ++i)
        for (const PolarSample& s : tables.photo[i]) {
            sw += s.weight;
            sp += s.weight * s.level;
            spp += s.weight * s.level * s.level;
        }
    if (!(sw > 0))
        return curve;
    forEachPart(angles, angles / 8, threads, [&](int first, int end) {
        std::vector<double> sa(end - first, 0.0), saa(end - first, 0.0), spa(end - first, 0.0);
        std::vector<double> ring(2 * angles);
        for (int i = 0; i < rings; ++i) {
            // The ring's albedo twice round, in the order the photo's angles meet it.
            for (int t = 0; t < 2 * angles; ++t) {
                const int m = t % angles;
                ring[t] = tables.albedo[i][mirrored ? (angles + angles / 2 - m) % angles : m];
            }
            for (const PolarSample& s : tables.photo[i]) {
                const double* a = ring.data() + s.angle + angles;  // a[-k]: the albedo shift k meets
                for (int k = first; k < end; ++k) {
                    const double v = a[-k];
                    sa[k - first] += s.weight * v;
                    saa[k - first] += s.weight * v * v;
                    spa[k - first] += s.weight * s.level * v;
                }
            }
        }
        for (int k = first; k < end; ++k) {
            const double spread = (spp - sp * sp / sw) * (saa[k - first] - sa[k - first] * sa[k - first] / sw);
            curve[k] = spread > 0 ? (spa[k - first] - sp * sa[k - first] / sw) / std::sqrt(spread) : 0.0;
        }
    });
    return curve;
}

// The curve's peaks, each placed between grid angles by the parabola through
// it and its neighbours.
void addPeaks(const std::vector<double>& curve, bool mirrored, std::vector<RotationCandidate>& peaks)
{
    for (int k = 0; k < angles; ++k) {
        const double before = curve[(k + angles - 1) % angles], here = curve[k], after = curve[(k + 1) % angles];
        if (!(here > before && here >= after))
            continue;
        const double curvature = before - 2 * here + after;
        const double shift = curvature < 0 ? 0.5 * (before - after) / curvature : 0.0;
        peaks.push_back({std::remainder(2 * pi * (k + shift) / angles, 2 * pi), mirrored,
                         here - 0.25 * (before - after) * shift});
    }
}

// The rotation at which the Sun's direction on the disc (from its subsolar
// point) meets its direction on the photo.
std::optional<double> rotationFromSun(const SunOnPhoto& sun, SelenoPosition subsolar, ViewCentre view, bool mirrored)
{
    const DiscPoint d = discProject(subsolar, view);
    if (!sun.directionKnown || std::hypot(d.x, d.y) < 0.05)
        return std::nullopt;
    const double onDisc = std::atan2(d.y, d.x);
    return std::remainder(mirrored ? sun.direction - pi + onDisc : sun.direction - onDisc, 2 * pi);
}

bool agrees(const RotationCandidate& candidate, const RotationPrior& prior)
{
    return candidate.mirrored == prior.mirrored
           && std::fabs(rotationDifference(candidate.rotation, prior.rotation)) <= prior.tolerance;
}

}  // namespace

SunOnPhoto findSunOnPhoto(const GreyRaster& photo, std::int16_t flipHeight, const LimbFit& limb, int threads)
{
    SearchLevel level = searchLevel(photo, flipHeight, limb, threads);
    measureLight(level);
    return sunOnPhoto(level, threads);
}

double rotationDifference(double a, double b)
{
    return std::remainder(a - b, 2 * pi);
}

AutoSearchResult searchRegistration(const GreyRaster& photo, std::int16_t flipHeight, ViewCentre view,
                                    const GreyRaster& albedo, const AutoSearchRequest& request)
{
    AutoSearchResult result;
    const LimbStartResult start = limbStart(photo, request.threads);
    if (!start.start) {
        result.limbFailure = start.failure;
        return result;
    }
    const LimbResult limb =
        findLimb(photo, flipHeight, *start.start, std::nullopt, {}, Squeezing::given, request.threads);
    if (!limb.fit) {
        result.limbFailure = limb.failure;
        return result;
    }
    SearchLevel level = searchLevel(photo, flipHeight, *limb.fit, request.threads);
    const DiscLight light = measureLight(level);
    if (light.outsideShare > 0.05 || light.rimShare > 0.01) {
        result.failure = AutoFailure::secondDisc;
        return result;
    }
    if (light.clippedShare > 0.3) {
        result.failure = AutoFailure::overexposed;
        return result;
    }
    result.limb = limb.fit;
    AutoSearch search;
    search.limb = *limb.fit;
    search.limbStart = *start.start;
    search.sun = sunOnPhoto(level, request.threads);

    const PolarTables tables = polarTables(level, view, albedo, request.threads);
    std::vector<RotationCandidate> peaks;
    for (bool mirrored : {false, true}) {
        if (request.mirrored && *request.mirrored != mirrored)
            continue;
        std::vector<RotationCandidate> curvePeaks;
        addPeaks(matchCurve(tables, mirrored, request.threads), mirrored, curvePeaks);
        // With the photograph's time, only the rotations near the one the
        // Sun's direction gives.
        const std::optional<double> fromSun =
            request.sun ? rotationFromSun(search.sun, *request.sun, view, mirrored) : std::nullopt;
        if (fromSun) {
            search.tiedToSun = true;
            std::erase_if(curvePeaks, [&](const RotationCandidate& c) {
                return std::fabs(rotationDifference(c.rotation, *fromSun)) > sunTolerance;
            });
        }
        peaks.insert(peaks.end(), curvePeaks.begin(), curvePeaks.end());
    }
    std::sort(peaks.begin(), peaks.end(), [](const auto& a, const auto& b) { return a.match > b.match; });
    if (peaks.empty() || !(peaks[0].match >= minimumMatch)) {
        result.failure = AutoFailure::poorMatch;
        if (!peaks.empty())
            result.best = peaks[0];
        return result;
    }
    search.best = peaks[0];
    const auto elsewhere = std::find_if(peaks.begin() + 1, peaks.end(), [&](const RotationCandidate& c) {
        return c.mirrored != search.best.mirrored
               || std::fabs(rotationDifference(c.rotation, search.best.rotation)) > samePeak;
    });
    if (elsewhere != peaks.end())
        search.runnerUp = *elsewhere;
    if (search.runnerUp && search.runnerUp->match >= ambiguousShare * search.best.match) {
        // Of two nearly equal rotations, the one a prior agrees with, when it
        // agrees with one only.
        const bool bestAgrees = request.prior && agrees(search.best, *request.prior);
        const bool otherAgrees = request.prior && agrees(*search.runnerUp, *request.prior);
        if (bestAgrees == otherAgrees) {
            result.failure = AutoFailure::ambiguous;
            result.best = search.best;
            result.runnerUp = search.runnerUp;
            result.sunGiven = request.sun.has_value();
            result.sunShown = search.sun.directionKnown;
            return result;
        }
        if (otherAgrees)
            std::swap(search.best, *search.runnerUp);
        search.chosenByPrior = true;
    }
    search.registration = {search.limb.radius, search.best.rotation, search.limb.centreX, search.limb.centreY,
                           search.best.mirrored};
    result.search = search;
    return result;
}

}  // namespace moon
