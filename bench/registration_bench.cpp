// How well each way of registering a photograph places the visible disc, on
// rendered photographs of known geometry with clicks scattered as a hand
// scatters them: two clicks, five points by least squares, the disc's edge
// with the clicks, and the match against the albedo map started from the two
// clicks. The photographs are rendered with what real ones have, each added
// alone and then together: perspective (from the mean distance, and from the
// Moon's least and greatest distances), refraction's squeeze low and high in the sky, and the relief of a
// crater field near the terminator. Prints one line per photograph and
// method: the map error, the RMS distance in photo pixels between where each
// photo pixel of the disc in frame truly shows and where the fit puts that
// place, weighed by photo area (mean, worst and quadratic mean over the
// scatters),
// the time, and the floor: the expected RMS of the ideal least-squares fit of
// the same points under the same scatter (for the edge with the clicks, of
// the rotation alone, the edge taken as exact). The clicked craters are those
// a careful user picks: lit, inside the limb, and spread so that the floor is
// lowest. The edge is fitted without the Sun's direction and with it, as a
// time gives it. Beside them, for each photograph, the parallel model's own
// limit: its best similarity fitted to every true position.
#include "benchmark_albedo.h"
#include "degree.h"
#include "align.h"
#include "error_calibration.h"
#include "goal_record.h"
#include "grey_levels.h"
#include "limb.h"
#include "linear_solve.h"
#include "numbers.h"
#include "point_fit.h"
#include "refine.h"
#include "registered_photo.h"
#include "render_photo.h"
#include "rendered_truth.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace moon;

namespace {

constexpr double degree = radPerDeg;


// What a camera on the Earth adds to a photograph.
struct Realism {
    double distanceKm = 384400;  // the Moon's mean distance unless said
    double altitudeDeg = 0;    // of the Moon, for refraction's squeeze; 0: none
    bool relief = false;
};

struct Scene {
    const char* name;
    int width, height;
    double radius, rotationDeg, centreX, centreY;
    bool mirror;
    double phaseDeg;       // angle Moon-Sun as seen from the Moon's centre: 0 full, 90 quarter
    double sunDirectionDeg; // where on the disc the Sun lies, counter-clockwise from disc east
    int depth;
    Realism realism = {};
};

// The parallel model's limit on a photograph: the least-squares similarity
// (handedness known) from the disc points of discProject to the true photo
// positions, and its map error.
double parallelLimit(const std::vector<DiscSample>& sample, ViewCentre view, bool mirrored)
{
    NormalEquations<4> equations;  // cx, cy, a, b of photo = c + [[a, -b], [b, a]] (x or -x, y)
    for (const DiscSample& s : sample) {
        const DiscPoint d = discProject(s.position, view);
        const double x = mirrored ? -d.x : d.x;
        equations.add({1, 0, x, -d.y}, s.photo.x);
        equations.add({0, 1, d.y, x}, s.photo.y);
    }
    const auto p = equations.solve();
    if (!p)
        return std::numeric_limits<double>::infinity();
    const auto [cx, cy, a, b] = *p;
    const Registration best{std::hypot(a, b), std::atan2(b, a), cx, cy, mirrored};
    return mapError(sample, RegisteredPhoto{best, view, 0, {}});
}

struct Feature {
    const char* name;
    double lon, lat;
};

// Craters a user might click, spread over the near side.
constexpr Feature features[] = {
    {"Tycho", -11.36, -43.31},     {"Copernicus", -20.08, 9.62}, {"Kepler", -38.0, 8.1},
    {"Plato", -9.3, 51.6},         {"Aristarchus", -47.4, 23.7}, {"Clavius", -14.4, -58.4},
    {"Grimaldi", -68.6, -5.2},     {"Langrenus", 61.1, -8.9},    {"Petavius", 60.4, -25.3},
    {"Theophilus", 26.4, -11.4},   {"Posidonius", 29.9, 31.7},   {"Archimedes", -4.0, 29.7},
    {"Maginus", -6.2, -50.5},      {"Moretus", -5.5, -70.6},     {"Proclus", 46.8, 16.1},
    {"Albategnius", 4.1, -11.2},   {"Ptolemaeus", -1.9, -9.3},   {"Aristoteles", 17.4, 50.2},
    {"Reiner", -54.9, 7.0},        {"Marius", -50.8, 11.9},      {"Schickard", -54.6, -44.3},
    {"Gassendi", -40.1, -17.6},    {"Hevelius", -67.6, 2.2},     {"Byrgius", -65.3, -24.7},
    {"Cleomedes", 55.5, 27.7},     {"Endymion", 56.5, 53.6},     {"Furnerius", 60.4, -36.3},
    {"Messier", 47.6, -1.9},       {"Longomontanus", -21.8, -49.6}, {"Wilhelm", -20.4, -43.1},
    {"Pitatus", -13.5, -29.8},     {"Purbach", -1.9, -25.5},     {"Walter", 0.7, -33.0},
    {"Stoefler", 6.0, -41.1},      {"Maurolycus", 14.0, -41.8},  {"Bullialdus", -22.2, -20.7},
};

// The features a user can see and click: lit, in frame, not at the limb.
std::vector<SelenoPosition> clickable(const PhotoGeometry& geometry, const PhotoLight& light)
{
    std::vector<SelenoPosition> visible;
    for (const Feature& f : features) {
        const SelenoPosition p{f.lon * degree, f.lat * degree};
        const PhotoPosition at = photoPosition(geometry, p);
        const DiscPoint d = discProject(p, geometry.view);
        if (nearSideDepth(p, geometry.view) > 0 && std::hypot(d.x, d.y) < 0.95
            && (!light.sun || nearSideDepth(p, *light.sun) > 0.05) && at.x > 5 && at.y > 5
            && at.x < geometry.width - 6 && at.y < geometry.height - 6)
            visible.push_back(p);
    }
    return visible;
}

// What a similarity fit sees of a set of disc points: the moments of their
// positions, which make up the normal equations of q = c + A p in (c, a, b)
// with A = [[a, -b], [b, a]].
struct Moments {
    double count = 0, x = 0, y = 0, rr = 0;

    explicit Moments(std::span<const DiscPoint> points)
    {
        for (const DiscPoint& p : points) {
            count += 1;
            x += p.x;
            y += p.y;
            rr += p.x * p.x + p.y * p.y;
        }
    }

    std::array<std::array<double, 4>, 4> matrix() const
    {
        return {{{count, 0, x, -y}, {0, count, y, x}, {x, y, rr, 0}, {-y, x, 0, rr}}};
    }
};

// A hand's scatter per axis and the rounding to the pixel the view reports.
constexpr double handScatter = 0.7;
const double clickSigma = std::sqrt(handScatter * handScatter + 1.0 / 12);

// The floor of a least-squares similarity from clicks at `clicks`, each axis
// scattered by clickSigma: the expected RMS misregistration over `grid`,
// sigma^2 trace(N^-1 M) with N the clicks' normal matrix and M the grid's
// mean one (the misregistration at a grid point is linear in the fit's error).
double similarityFloor(std::span<const DiscPoint> clicks, const Moments& grid)
{
    const auto n = Moments(clicks).matrix();
    const auto m = grid.matrix();
    double trace = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        std::array<double, 4> column{};
        for (std::size_t i = 0; i < 4; ++i)
            column[i] = m[i][k] / grid.count;
        const auto solved = solveLinear(n, column);
        if (!solved)
            return std::numeric_limits<double>::infinity();
        trace += (*solved)[k];
    }
    return clickSigma * std::sqrt(trace);
}

// The floor of the rotation alone from `clicks`, centre and scale exact (the
// edge's share taken as perfect): the angle's variance sigma^2 / (S^2 sum
// |p|^2) turns a grid point at |d| by S |d|.
double rotationFloor(std::span<const DiscPoint> clicks, const Moments& grid)
{
    return clickSigma * std::sqrt(grid.rr / grid.count / Moments(clicks).rr);
}

// The `count` features whose similarity floor is lowest: as spread as a
// careful user picks them, far from the disc centre and from each other.
std::vector<SelenoPosition> spread(ViewCentre view, const std::vector<SelenoPosition>& from, std::size_t count,
                                   const Moments& grid)
{
    std::vector<DiscPoint> disc;
    for (const SelenoPosition& p : from)
        disc.push_back(discProject(p, view));
    std::vector<std::size_t> trial, best;
    double lowest = std::numeric_limits<double>::infinity();
    std::vector<DiscPoint> points;
    const std::function<void(std::size_t)> choose = [&](std::size_t next) {
        if (trial.size() == count) {
            points.clear();
            for (std::size_t i : trial)
                points.push_back(disc[i]);
            if (const double floor = similarityFloor(points, grid); floor < lowest) {
                lowest = floor;
                best = trial;
            }
            return;
        }
        for (std::size_t i = next; i + (count - trial.size()) <= from.size(); ++i) {
            trial.push_back(i);
            choose(i + 1);
            trial.pop_back();
        }
    };
    choose(0);
    std::vector<SelenoPosition> chosen;
    for (std::size_t i : best)
        chosen.push_back(from[i]);
    return chosen;
}

// A click as a hand places it: the true position scattered by `sigma` pixels
// on each axis and rounded to the pixel the view reports.
PointObservation click(const PhotoGeometry& geometry, SelenoPosition position, std::mt19937& random)
{
    std::normal_distribution<double> scatter(0.0, handScatter);
    const PhotoPosition truth = photoPosition(geometry, position);
    return {{std::round(truth.x + scatter(random)), std::round(truth.y + scatter(random))}, position};
}

struct Tally {
    std::vector<double> errors;
    double seconds = 0;
    int failures = 0;
    // A match's own estimates of its error, and how often it was reported
    // as a success while worse than its start by more than 0.1 px.
    std::vector<double> estimates;
    int worse = 0;
};

// The quadratic mean of a tally's errors: the misregistration a user can
// expect (the worst of many scatters grows with their number).
double quadraticMean(const std::vector<double>& values)
{
    double squares = 0;
    for (double v : values)
        squares += v * v;
    return std::sqrt(squares / values.size());
}

// The two cameras every fit is run under: the parallel model, and the
// perspective from the Moon's mean distance that moon-develop assumes
// without a time (no squeeze).
enum CameraKind { parallelCamera, perspectiveCamera };
const Camera cameras[] = {Camera{}, Camera{meanMoonDistance, {}}};

// Mean and worst over the scatters beside the floor of the same points, for
// the perspective camera, with the parallel camera's quadratic mean beside
// it. The goal is judged on the perspective camera's quadratic mean; a goal
// below the floor cannot be met by any fit of those points.
void report(const char* scene, const char* method, const std::array<Tally, 2>& tallies, double floor, double goal)
{
    const Tally& t = tallies[perspectiveCamera];
    const Tally& parallel = tallies[parallelCamera];
    if (t.errors.empty()) {
        std::printf("%-18s %-17s perspective failed every time", scene, method);
    } else {
        double sum = 0;
        for (double e : t.errors)
            sum += e;
        const double mean = sum / t.errors.size();
        const double quadratic = quadraticMean(t.errors);
        const double worst = *std::max_element(t.errors.begin(), t.errors.end());
        std::printf("%-18s %-17s %6.3f px RMS (worst %6.3f)", scene, method, mean, worst);
        // The floor is the square root of the expected mean square: beside it
        // the scatters' quadratic mean, which the plain mean stays below.
        if (floor > 0)
            std::printf("  quadratic %6.3f floor %5.3f", quadratic, floor);
        else
            std::printf("  quadratic %6.3f            ", quadratic);
        std::printf("  %8.1f ms", 1000 * t.seconds / (t.errors.size() + t.failures));
        if (goal > 0) {
            std::printf("  goal <= %.2f: %s%s", goal, quadratic <= goal ? "met" : "NOT MET",
                        floor > goal ? " (the goal lies below the floor)" : "");
            recordGoal(std::string(scene) + ", " + method + ": px RMS over the disc", quadratic, "<=", goal,
                       floor > 0 ? std::optional(floor) : std::nullopt);
        }
    }
    if (t.failures)
        std::printf("  (%d refused)", t.failures);
    if (!t.estimates.empty())
        std::printf("  estimated %.3f", quadraticMean(t.estimates));
    if (t.worse)
        std::printf("  WORSE THAN ITS START %d times", t.worse);
    if (parallel.errors.empty())
        std::printf("  | parallel failed every time\n");
    else
        std::printf("  | parallel %6.3f%s\n", quadraticMean(parallel.errors),
                    parallel.failures ? " (some refused)" : "");
}

// `fit` returns the registration, or the registration with the camera it
// ended with (its squeeze fitted) in place of `camera`.
template <typename Fit>
void measure(Tally& tally, const std::vector<DiscSample>& sample, ViewCentre view, const Camera& camera, Fit fit)
{
    const auto start = std::chrono::steady_clock::now();
    const auto r = fit();
    tally.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!r)
        ++tally.failures;
    else if constexpr (std::is_same_v<std::decay_t<decltype(*r)>, Registration>)
        tally.errors.push_back(mapError(sample, RegisteredPhoto{*r, view, 0, camera}));
    else
        tally.errors.push_back(mapError(sample, RegisteredPhoto{r->first, view, 0, r->second}));
}

// What a fit ended with: its registration and its camera.
using Fitted = std::optional<std::pair<Registration, Camera>>;

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int scatters = argc > 2 ? std::atoi(argv[2]) : 5;
    // A third argument keeps only the photographs whose name holds it.
    const std::string only = argc > 3 ? argv[3] : "";
    const auto albedo = benchmarkAlbedo(argc, argv);
    if (!albedo)
        return 2;

    const Scene scenes[] = {
        {"full", 1000, 1000, 450, 0, 499.3, 500.6, false, 3, 0, 8},
        {"gibbous", 1000, 1000, 450, 0, 501.7, 498.2, false, 50, 170, 8},
        {"quarter", 1000, 1000, 450, 0, 499.5, 499.5, false, 90, 10, 8},
        {"crescent", 1000, 1000, 450, 0, 500.4, 501.1, false, 130, 200, 8},
        {"turned gibbous", 1000, 1000, 440, 33, 498.6, 502.3, false, 60, 20, 8},
        {"south up quarter", 1000, 1000, 450, 180, 500.2, 499.9, false, 85, 170, 8},
        {"mirrored gibbous", 1000, 1000, 450, 12, 499.8, 500.3, true, 45, 190, 8},
        {"close-up, part", 1000, 800, 800, 0, 560.4, 880.7, false, 40, 250, 8},
        {"quarter, 16 bit", 1000, 1000, 450, 0, 499.5, 499.5, false, 90, 10, 16},
        {"large gibbous", 3000, 3000, 1400, 25, 1500.3, 1498.6, false, 55, 175, 16},
        {"perigee 356000km", 2200, 2200, 1000, 8, 1100.4, 1099.2, false, 50, 170, 16, {356000, 0, false}},
        {"apogee 406000km", 2200, 2200, 1000, 8, 1100.4, 1099.2, false, 50, 170, 16, {406000, 0, false}},
        {"squeeze alt 20", 2200, 2200, 1000, 8, 1100.4, 1099.2, false, 50, 170, 16, {384400, 20, false}},
        {"squeeze alt 45", 2200, 2200, 1000, 8, 1100.4, 1099.2, false, 50, 170, 16, {384400, 45, false}},
        {"squeeze 20, r 500", 1100, 1100, 500, 8, 549.6, 550.3, false, 50, 170, 16, {384400, 20, false}},
        {"squeeze 45, r 2000", 4200, 4200, 2000, 8, 2100.3, 2099.6, false, 50, 170, 16, {384400, 45, false}},
        {"relief quarter", 2200, 2200, 1000, 8, 1100.4, 1099.2, false, 90, 10, 16, {384400, 0, true}},
        {"relief crescent", 2200, 2200, 1000, 8, 1100.4, 1099.2, false, 125, 190, 16, {384400, 0, true}},
        {"relief thin cresc.", 2200, 2200, 1000, 8, 1100.4, 1099.2, false, 140, 190, 16, {384400, 0, true}},
        {"relief term. part", 2400, 1800, 2000, 0, 300.5, 300.2, false, 85, 0, 16, {384400, 0, true}},
        {"all, r 500", 1100, 1100, 500, 20, 549.6, 550.3, false, 70, 160, 16, {384400, 30, true}},
        {"all, r 1000", 2200, 2200, 1000, 20, 1100.4, 1099.2, false, 110, 20, 16, {370000, 25, true}},
        {"all, r 2000", 4200, 4200, 2000, 20, 2100.3, 2099.6, false, 80, 200, 16, {400000, 40, true}},
    };
    const ViewCentre view{6.3 * degree, -6.8 * degree};
    ErrorCalibration calibration;

    std::printf("Map error over the visible disc, weighed by photo area, %d scatters of 0.7 px per photograph;\n"
                "seeing 1.5 px, noise 2 %% of the lit level, earthshine 1.5 %%, a sky gradient. Every photograph\n"
                "is in perspective, from the Moon's mean distance unless its name gives another; the squeezed\n"
                "ones are flattened along 80 degrees on the photo as refraction does at that altitude, those\n"
                "with relief shaded on craters where the catalogue places them. Each fit assumes the\n"
                "perspective camera from the mean distance, as moon-develop does without a time, the squeeze\n"
                "fitted where the limb's shape or the match tells one; after the bar, the same fit under the\n"
                "parallel camera.\n\n",
                scatters);
    for (const Scene& scene : scenes) {
        if (std::string(scene.name).find(only) == std::string::npos)
            continue;
        PhotoGeometry geometry;
        geometry.width = scene.width;
        geometry.height = scene.height;
        geometry.view = view;
        geometry.disc = {scene.radius, (scene.mirror ? -1 : 1) * scene.rotationDeg * degree, scene.centreX,
                         scene.centreY, scene.mirror};
        geometry.camera.distance = scene.realism.distanceKm / moonRadiusKm;
        if (scene.realism.altitudeDeg > 0)
            geometry.camera.squeeze = {bennettSqueeze(scene.realism.altitudeDeg * degree), 80 * degree};
        PhotoLight light;
        if (scene.realism.relief)
            light.relief = &lunarRelief();
        light.sun = subsolarPoint(view, scene.phaseDeg, scene.sunDirectionDeg);
        light.earthshine = 0.015;
        light.seeing = 1.5;
        light.gain = scene.depth == 16 ? 1.0 : 0.9;
        light.noise = scene.depth == 16 ? 2.0 * 257 : 2.0;
        light.skyGradient = 0.005;
        light.depth = scene.depth;
        const QImage image = renderPhoto(*albedo, geometry, light);
        const GreyLevels photo = greyLevels(image);
        const std::int16_t flipHeight = geometry.flipHeight();
        const std::vector<DiscSample> sample = photoAreaSample(geometry);
        std::vector<DiscPoint> sampleDisc;
        for (const DiscSample& s : sample)
            sampleDisc.push_back(discProject(s.position, view));
        const Moments grid(sampleDisc);
        const std::vector<SelenoPosition> visible = clickable(geometry, light);
        const std::vector<SelenoPosition> chosenPair = spread(view, visible, 2, grid);
        const std::vector<SelenoPosition> chosen = spread(view, visible, 5, grid);
        if (chosen.size() < 5) {
            std::printf("%-18s only %zu craters to click\n", scene.name, visible.size());
            continue;
        }
        const auto discPoints = [&](const std::vector<SelenoPosition>& positions) {
            std::vector<DiscPoint> disc;
            for (const SelenoPosition& p : positions)
                disc.push_back(discProject(p, view));
            return disc;
        };
        const std::vector<DiscPoint> pairDisc = discPoints(chosenPair), fiveDisc = discPoints(chosen);
        std::array<Tally, 2> two, five, edgeTwo, edgeFive, edgeSunTwo, edgeSunFive, refine, edgeRefine;
        const LimbResult limb = findLimb(photo.raster(), flipHeight);
        for (int s = 0; s < scatters; ++s) {
            std::mt19937 random(1000 + s);
            std::vector<PointObservation> points, pair;
            for (const SelenoPosition& p : chosen)
                points.push_back(click(geometry, p, random));
            for (const SelenoPosition& p : chosenPair)
                pair.push_back(click(geometry, p, random));
            // As the window fits them: whole pixels and the centre rounded,
            // the parallel model under either camera's name.
            const auto twoClicks = [&]() -> std::optional<Registration> {
                const auto pixel = [](PhotoPosition p) {
                    return PhotoPixel{static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)};
                };
                return fitRegistration({pixel(pair[0].photo), pair[0].position},
                                       {pixel(pair[1].photo), pair[1].position}, view)
                    .registration;
            };
            for (const CameraKind kind : {parallelCamera, perspectiveCamera}) {
                const Camera& camera = cameras[kind];
                measure(two[kind], sample, view, cameras[parallelCamera], twoClicks);
                measure(five[kind], sample, view, camera, [&]() -> std::optional<Registration> {
                    const PointFitResult r = fitPoints(points, view, scene.mirror, camera);
                    return r.fit ? std::optional(r.fit->registration) : std::nullopt;
                });
                // As moon-develop --limb fits them, without a time and with
                // one (the Sun's direction then known); in perspective, as
                // without a site, the squeeze fitted where the photograph
                // tells one.
                const Squeezing squeezing = kind == perspectiveCamera ? Squeezing::fitted : Squeezing::given;
                const auto request = [&](std::span<const PointObservation> clicks, std::optional<SelenoPosition> sun,
                                         bool refined) {
                    AlignRequest r{{clicks.begin(), clicks.end()}, scene.mirror, true, refined, sun};
                    r.camera = camera;
                    r.squeezing = squeezing;
                    return r;
                };
                const auto edgeAnd = [&](std::span<const PointObservation> clicks,
                                         std::optional<SelenoPosition> sun) -> Fitted {
                    const AlignResult r = align(photo.raster(), flipHeight, view, request(clicks, sun, false), {});
                    return r.alignment ? Fitted({r.alignment->registration, r.alignment->camera}) : std::nullopt;
                };
                measure(edgeTwo[kind], sample, view, camera, [&] { return edgeAnd(pair, std::nullopt); });
                measure(edgeFive[kind], sample, view, camera, [&] { return edgeAnd(points, std::nullopt); });
                measure(edgeSunTwo[kind], sample, view, camera, [&] { return edgeAnd(pair, light.sun); });
                measure(edgeSunFive[kind], sample, view, camera, [&] { return edgeAnd(points, light.sun); });
                // A match reported as a success is judged against its start too.
                const auto matched = [&](Tally& tally, const RegisteredPhoto& before,
                                         const std::optional<RefineFit>& fit) -> Fitted {
                    if (!fit)
                        return std::nullopt;
                    tally.estimates.push_back(fit->error);
                    Camera ended = camera;
                    ended.squeeze = fit->squeeze;
                    const double error = mapError(sample, {fit->registration, view, 0, ended});
                    if (error > mapError(sample, before) + 0.1)
                        ++tally.worse;
                    if (kind == perspectiveCamera)
                        calibration.add(fit->error, error);
                    return Fitted({fit->registration, ended});
                };
                // As moon-develop --refine does it: the match started from
                // the two clicks, the Sun's direction from the photograph's
                // light about the disc they place.
                measure(refine[kind], sample, view, camera, [&]() -> Fitted {
                    const Registration start = fitPoints(pair, view, scene.mirror, camera).fit->registration;
                    AlignRequest r = request(pair, std::nullopt, true);
                    r.limb = false;
                    const AlignResult refined = align(photo.raster(), flipHeight, view, r, albedo->raster());
                    return matched(refine[kind], {start, view, 0, camera},
                                   refined.alignment ? refined.alignment->refine : std::nullopt);
                });
                // As moon-develop --limb --refine does it: the match started
                // from the edge and the two clicks.
                measure(edgeRefine[kind], sample, view, camera, [&]() -> Fitted {
                    const AlignResult r =
                        align(photo.raster(), flipHeight, view, request(pair, std::nullopt, true), albedo->raster());
                    if (!r.alignment)
                        return std::nullopt;
                    const AlignResult start =
                        align(photo.raster(), flipHeight, view, request(pair, std::nullopt, false), {});
                    return matched(edgeRefine[kind],
                                   {start.alignment->registration, view, 0, start.alignment->camera},
                                   r.alignment->refine);
                });
            }
        }
        const double pairFloor = similarityFloor(pairDisc, grid), fiveFloor = similarityFloor(fiveDisc, grid);
        const double pairTurn = rotationFloor(pairDisc, grid), fiveTurn = rotationFloor(fiveDisc, grid);
        report(scene.name, "two clicks", two, pairFloor, 0);
        report(scene.name, "five points", five, fiveFloor, 0.6);
        report(scene.name, "edge + 2 clicks", edgeTwo, pairTurn, 0.5);
        report(scene.name, "edge + 5 points", edgeFive, fiveTurn, 0.5);
        report(scene.name, "edge+Sun + 2 cl.", edgeSunTwo, pairTurn, 0.5);
        report(scene.name, "edge+Sun + 5 pts", edgeSunFive, fiveTurn, 0.5);
        report(scene.name, "refine", refine, 0, 0.25);
        report(scene.name, "edge+2 cl.+refine", edgeRefine, 0, 0.25);
        std::printf("%-18s the parallel model's limit: %.3f px\n", scene.name,
                    parallelLimit(sample, view, scene.mirror));
        if (limb.fit)
            std::printf("%-18s edge: residual %.3f px over %.0f %% of the circumference; centre off by %.3f px, "
                        "radius by %+.3f px\n",
                        scene.name, limb.fit->rms, 100 * limb.fit->coverage,
                        std::hypot(limb.fit->centreX - geometry.disc.centreX, limb.fit->centreY - geometry.disc.centreY),
                        limb.fit->radius - geometry.disc.scale);
        else
            std::printf("%-18s edge: not found\n", scene.name);
        std::printf("\n");
    }
    calibration.print("refine and edge + 2 clicks + refine, perspective camera");
    return 0;
}
