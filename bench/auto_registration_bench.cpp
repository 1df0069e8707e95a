// Registration with no clicks (moon-develop --auto) on a table of rendered
// photographs: phases from full to a thin crescent, any rotation, mirrored or
// not, 8 and 16 bits, seeing from 0.5 to 3 pixels, with and without relief,
// in perspective from perigee to apogee and with refraction's squeeze, the
// disc whole or partly beyond the frame. Each is registered without the time
// and with it (the Sun's direction and the distance then known), under
// moon-develop's perspective camera and, beside it, the parallel one. Prints
// one line per photograph: the share of the limb in frame, found or refused
// (and why), the map error over the visible disc weighed by photo area, the
// rotation error and the time; then, for each camera, the
// success rate over the photographs showing a third of the limb lit or more,
// the goals, the refusals by reason, and the time for a 4000 x 4000
// photograph.
#include "align.h"
#include "benchmark_albedo.h"
#include "degree.h"
#include "error_calibration.h"
#include "goal_record.h"
#include "grey_levels.h"
#include "render_photo.h"
#include "rendered_truth.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace moon;

namespace {

struct Scene {
    double phaseDeg, sunDirectionDeg, rotationDeg;
    bool mirrored;
    int depth;
    double seeing;
    bool relief, apogee, squeeze;
    double offFrame;  // the disc centre moved right by this many radii
    unsigned seed = 1;  // of the noise
};

// Every photograph is taken in perspective, as a camera on the Earth takes
// it: from 360 000 km, or from the apogee's 406 000.
double distanceKm(const Scene& s)
{
    return s.apogee ? 406000 : 360000;
}

// The table: every phase with rotations, handedness, depth, seeing and the
// camera's effects taken in turn, so that each appears with each phase.
std::vector<Scene> scenes()
{
    const double phases[] = {0, 15, 35, 55, 75, 90, 105, 120, 135, 150};
    const double seeings[] = {0.5, 1.5, 3.0};
    std::vector<Scene> table;
    int n = 0;
    for (double phase : phases)
        for (int k = 0; k < 5; ++k, ++n)
            table.push_back({phase, std::fmod(73.0 * n, 360.0), std::fmod(47.0 * n + 11, 360.0), n % 2 == 1,
                             n % 3 == 0 ? 16 : 8, seeings[n % 3], k == 1 || k == 4, k == 2, k == 3,
                             k == 4 ? 0.8 : k == 3 ? 0.45 : 0.0});
    // Full and nearly full Moons that the frame cuts further, at 57 to 66 %
    // of the limb: the half of the limb whose edge is sharpest may lie
    // mostly beyond the frame. The Sun toward the cut or away from it.
    struct Cut {
        double phaseDeg, rotationDeg, offFrame, sunOnPhotoDeg;
        bool mirrored;
    };
    for (const Cut& c : {Cut{0, 250, 0.8, 0, false}, Cut{0, 272, 0.9, 0, true}, Cut{0, 301, 0.95, 0, false},
                         Cut{0, 268, 0.83, 0, false}, Cut{3, 247, 0.8, 180, false}, Cut{6, 118, 0.85, 0, false},
                         Cut{10, 203, 0.9, 180, true}}) {
        // The Sun's direction on the disc that puts it toward sunOnPhotoDeg on the photo.
        const double onDisc = c.mirrored ? 180 + c.rotationDeg - c.sunOnPhotoDeg : c.sunOnPhotoDeg - c.rotationDeg;
        table.push_back({c.phaseDeg, std::fmod(onDisc + 360, 360.0), c.rotationDeg, c.mirrored, n % 3 == 0 ? 16 : 8,
                         seeings[n % 3], false, false, false, c.offFrame});
        ++n;
    }
    return table;
}

// Photographs no threshold was chosen on: other phases, Sun directions,
// rotations, seeings and noise, the camera's effects in another order, so
// that the success rate is not measured only on the photographs above.
std::vector<Scene> unseenScenes()
{
    const double phases[] = {8, 25, 45, 65, 82, 98, 112, 127, 141};
    const double seeings[] = {0.8, 2.2, 1.1, 2.7};
    std::vector<Scene> table;
    int n = 0;
    for (double phase : phases)
        for (int k = 0; k < 3; ++k, ++n)
            table.push_back({phase, std::fmod(151.0 * n + 29, 360.0), std::fmod(97.0 * n + 203, 360.0),
                             (n + k) % 2 == 0, n % 4 == 1 ? 16 : 8, seeings[n % 4], (n + 2) % 3 == 0,
                             n % 5 == 2, n % 7 == 3, n % 4 == 3 ? 0.3 + 0.1 * (n % 3) : 0.0,
                             static_cast<unsigned>(1000 + n)});
    return table;
}

// The share of the limb in frame, from the true geometry, and of the lit limb
// (facing the Sun's direction on the disc; all of it at full Moon), which is
// what an edge can be found on.
struct LimbShare {
    double inFrame = 0, litInFrame = 0;
};

LimbShare limbInFrame(const PhotoGeometry& g, const Scene& s)
{
    int inside = 0, lit = 0;
    for (int k = 0; k < 360; ++k) {
        const double x = g.disc.centreX + g.disc.scale * std::cos(k * radPerDeg);
        const double y = g.disc.centreY + g.disc.scale * std::sin(k * radPerDeg);
        if (!(x >= 0 && y >= 0 && x <= g.width - 1 && y <= g.height - 1))
            continue;
        ++inside;
        const DiscPoint d = photoToDisc(g.disc, {x, y});
        lit += s.phaseDeg == 0
               || d.x * std::cos(s.sunDirectionDeg * radPerDeg) + d.y * std::sin(s.sunDirectionDeg * radPerDeg) > 0;
    }
    return {inside / 360.0, lit / 360.0};
}

const char* reason(const AlignResult& r)
{
    if (const auto* limb = std::get_if<LimbFailure>(&r.failure)) {
        switch (*limb) {
        case LimbFailure::noContrast:
            return "limb: no contrast";
        case LimbFailure::noLimb:
            return "limb: none found";
        case LimbFailure::tooLittleLimb:
            return "limb: too little";
        case LimbFailure::poorFit:
            return "limb: poor fit";
        }
    }
    if (const auto* refine = std::get_if<RefineFailure>(&r.failure)) {
        switch (*refine) {
        case RefineFailure::tooLittleDisc:
            return "refine: too little disc";
        case RefineFailure::poorMatch:
            return "refine: poor match";
        case RefineFailure::diverged:
            return "refine: diverged";
        case RefineFailure::uncertain:
            return "refine: uncertain";
        case RefineFailure::squeezeUntold:
            return "refine: squeeze untold";
        }
    }
    switch (std::get<AutoFailure>(r.failure)) {
    case AutoFailure::noDisc:
        return "no disc";
    case AutoFailure::overexposed:
        return "overexposed";
    case AutoFailure::secondDisc:
        return "light beyond the disc";
    case AutoFailure::ambiguous:
        return "ambiguous";
    case AutoFailure::poorMatch:
        return "poor match";
    case AutoFailure::edgeAndMatchDisagree:
        return "edge and match disagree";
    }
    return "";
}

// How many photographs were refused for each reason: of those showing a
// third of the limb lit or more, and of the rest.
struct Refusals {
    int eligible = 0, rest = 0;
};

struct Totals {
    ErrorCalibration calibration;
    int eligible = 0, found = 0, refusedEligible = 0, withinGoals = 0, wrong = 0;
    // Refused as uncertain: the estimate against the error where the match settled.
    ErrorCalibration uncertain;
    std::map<std::string, Refusals> refusals;
    std::vector<double> errors, turns;
    double seconds = 0;
    int runs = 0;
};

// One registration of a photograph: found or refused, how far off, how long.
struct Outcome {
    AlignResult result;
    double error = 0, turn = 0;  // photo px over the visible disc, degrees
    bool handedness = true;
    double seconds = 0;
};

void tally(Totals& totals, const Outcome& o, bool eligible)
{
    totals.seconds += o.seconds;
    ++totals.runs;
    totals.eligible += eligible;
    if (!o.result.alignment) {
        totals.refusedEligible += eligible;
        ++(eligible ? totals.refusals[reason(o.result)].eligible : totals.refusals[reason(o.result)].rest);
        if (o.result.unsure)
            totals.uncertain.add(o.result.unsure->error, o.error);
        return;
    }
    ++totals.found;
    totals.calibration.add(o.result.alignment->errorEstimate, o.error);
    totals.errors.push_back(o.error);
    totals.turns.push_back(o.turn);
    totals.withinGoals += o.handedness && o.error <= 0.25 && o.turn <= 0.05;
    totals.wrong += !o.handedness || o.error > 2;
}

// The goals are recorded for moon-develop's own camera only; the parallel
// camera is the baseline beside it.
void summary(const char* label, const Totals& t, bool goals)
{
    const auto rms = [](const std::vector<double>& v) {
        double s = 0;
        for (double e : v)
            s += e * e;
        return v.empty() ? 0.0 : std::sqrt(s / v.size());
    };
    const auto worst = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    const double rate = t.eligible ? 100.0 * (t.eligible - t.refusedEligible) / t.eligible : 0.0;
    std::printf("%s: registered %.1f %% of the photographs showing a third of the limb lit or more (goal >= 98 %%: %s); "
                "%d of %d registered within 0.25 px and 0.05 deg (goal: all); map error RMS %.3f px, worst %.3f; "
                "rotation error RMS %.4f deg, worst %.4f; silently wrong (over 2 px): %d (goal 0); %.0f ms each\n",
                label, rate, rate >= 98 ? "met" : "NOT MET", t.withinGoals, t.found, rms(t.errors), worst(t.errors),
                rms(t.turns), worst(t.turns), t.wrong, 1000 * t.seconds / std::max(1, t.runs));
    const auto refused = [&](int Refusals::*count) {
        std::string list;
        for (const auto& [why, n] : t.refusals)
            if (n.*count > 0)
                list += (list.empty() ? "" : ", ") + why + " " + std::to_string(n.*count);
        return list.empty() ? std::string("none") : list;
    };
    std::printf("%s: refused, of the photographs showing a third of the limb lit or more: %s; of the rest: %s\n", label,
                refused(&Refusals::eligible).c_str(), refused(&Refusals::rest).c_str());
    if (!goals)
        return;
    const std::string what(label);
    recordGoal(what + ": registered, % of the photographs showing a third of the limb", rate, ">=", 98);
    recordGoal(what + ": registered beyond 0.25 px or 0.05 deg", t.found - t.withinGoals, "<=", 0);
    recordGoal(what + ": silently wrong, over 2 px", t.wrong, "<=", 0);
}

// The registrations of one table under the four ways of registering it:
// moon-develop's camera without the time and with it, and the parallel
// camera's.
struct Columns {
    Totals without, with, parallelWithout, parallelWith;
};

// Registers each photograph of `table` (only those `only` names as
// "PHASE/ROTATION", when it names any) and prints its line.
void registerTable(const std::vector<Scene>& table, const std::vector<std::string>& only, const AlbedoMap& albedo,
                   ViewCentre view, Columns& columns)
{
    for (const Scene& s : table) {
        char name[32];
        std::snprintf(name, sizeof name, "%.0f/%.0f", s.phaseDeg, s.rotationDeg);
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end())
            continue;
        PhotoGeometry geometry{700, 700, view,
                               Registration{300, s.rotationDeg * radPerDeg, 350.3 + s.offFrame * 300, 349.6,
                                            s.mirrored},
                               Camera{distanceKm(s) / moonRadiusKm, {}}};
        if (s.squeeze)
            geometry.camera.squeeze = {bennettSqueeze(25 * radPerDeg), 80 * radPerDeg};
        PhotoLight light;
        if (s.phaseDeg > 0)
            light.sun = subsolarPoint(view, s.phaseDeg, s.sunDirectionDeg);
        if (s.relief)
            light.relief = &lunarRelief();
        light.earthshine = 0.015;
        light.seeing = s.seeing;
        light.gain = s.depth == 16 ? 1.0 : 0.9;
        light.noise = s.depth == 16 ? 2.0 * 257 : 2.0;
        light.skyGradient = 0.005;
        light.depth = s.depth;
        light.seed = s.seed;
        const GreyLevels photo = greyLevels(renderPhoto(albedo, geometry, light));
        const std::vector<DiscSample> sample = photoAreaSample(geometry);
        const LimbShare limb = limbInFrame(geometry, s);
        std::printf("%5.0f %5.0f %-6s %3d %3.1f %3.0f%% %3.0f%% %-8s |", s.phaseDeg, s.rotationDeg,
                    s.mirrored ? "yes" : "no", s.depth, s.seeing, 100 * limb.inFrame, 100 * limb.litInFrame,
                    s.relief ? "relief" : s.apogee ? "apogee" : s.squeeze ? "squeeze" : "");
        const auto errorOf = [&](const Registration& r, const Camera& camera) {
            return mapError(sample, RegisteredPhoto{r, view, 0, camera});
        };
        const auto registerUnder = [&](const Camera& camera, const std::optional<SelenoPosition>& sun) {
            Outcome o;
            const auto start = std::chrono::steady_clock::now();
            o.result = alignWithoutPoints(photo.raster(), geometry.flipHeight(), view,
                                          {sun, std::nullopt, std::nullopt, camera, std::nullopt, Squeezing::fitted},
                                          albedo.raster());
            o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (const std::optional<Alignment>& a = o.result.alignment) {
                o.error = errorOf(a->registration, a->camera);
                o.handedness = a->registration.mirrored == s.mirrored;
                o.turn = std::fabs(std::remainder(a->registration.rotation - geometry.disc.rotation,
                                                  2 * std::numbers::pi)) / radPerDeg;
            } else if (const std::optional<RefineFit>& unsure = o.result.unsure) {
                Camera settled = camera;
                settled.squeeze = unsure->squeeze;
                o.error = errorOf(unsure->registration, settled);
            }
            return o;
        };
        const auto refusal = [](const Outcome& o) {
            std::string why = reason(o.result);
            if (o.result.unsure) {
                char figures[40];
                std::snprintf(figures, sizeof figures, " %.2f, true %.2f", o.result.unsure->error, o.error);
                why += figures;
            }
            return why;
        };
        const bool eligible = limb.litInFrame >= 1.0 / 3;
        // The distance is the mean one without the time, the photograph's
        // (the ephemeris') with it.
        for (auto [totals, sun, distance] :
             {std::tuple{&columns.without, std::optional<SelenoPosition>(), meanMoonDistance},
              std::tuple{&columns.with, light.sun, geometry.camera.distance.value()}}) {
            const Outcome o = registerUnder(Camera{distance, {}}, sun);
            tally(*totals, o, eligible);
            if (!o.result.alignment)
                std::printf(" refused: %-35s %5.0f ms |", refusal(o).c_str(), 1000 * o.seconds);
            else
                std::printf(" %6.3f px est %4.2f %7.4f deg %s %15.0f ms |", o.error, o.result.alignment->errorEstimate,
                            o.turn, o.handedness ? "   " : "MIR", 1000 * o.seconds);
        }
        for (auto [totals, sun] : {std::pair{&columns.parallelWithout, std::optional<SelenoPosition>()},
                                   std::pair{&columns.parallelWith, light.sun}}) {
            const Outcome o = registerUnder(Camera{}, sun);
            tally(*totals, o, eligible);
            if (!o.result.alignment)
                std::printf(" %-23s |", reason(o.result));
            else
                std::printf(" %6.3f px %7.4f deg%s |", o.error, o.turn, o.handedness ? "" : "M");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

// A table's summaries and error calibrations; the goals for moon-develop's
// camera, labelled by `table` beside the way of registering.
void report(const char* table, const Columns& c)
{
    const auto label = [&](const char* way) { return std::string(table) + way; };
    std::printf("\n");
    summary(label("without the time").c_str(), c.without, true);
    summary(label("with the time   ").c_str(), c.with, true);
    summary(label("parallel camera, without the time").c_str(), c.parallelWithout, false);
    summary(label("parallel camera, with the time   ").c_str(), c.parallelWith, false);
    std::printf("\n");
    c.without.calibration.print(label("without the time").c_str());
    c.with.calibration.print(label("with the time").c_str());
    c.without.uncertain.print(label("without the time, refused as uncertain").c_str());
    c.with.uncertain.print(label("with the time, refused as uncertain").c_str());
    c.parallelWithout.calibration.print(label("parallel camera, without the time").c_str());
    c.parallelWith.calibration.print(label("parallel camera, with the time").c_str());
}

}  // namespace

// Arguments: the albedo map, then optionally the photographs to register as
// PHASE/ROTATION separated by commas (as the table's first columns print
// them), from either table.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const auto albedo = benchmarkAlbedo(argc, argv);
    if (!albedo)
        return 2;
    std::vector<std::string> only;
    if (argc > 2)
        for (const QString& name : QString::fromLocal8Bit(argv[2]).split(',', Qt::SkipEmptyParts))
            only.push_back(name.toStdString());
    const ViewCentre view{6.3 * radPerDeg, -6.8 * radPerDeg};
    std::printf("Registration with no clicks on rendered photographs of radius 300 px: noise 2 %% of the lit level,\n"
                "earthshine 1.5 %%, a sky gradient; relief at the catalogue's craters, every photograph in\n"
                "perspective from 360000 km (apogee: 406000 km), the squeeze of refraction at 25 degrees altitude.\n"
                "Map error over the visible disc weighed by photo area, beside the error estimate (est); a\n"
                "photograph refused as uncertain shows the estimate and the true error where the match settled.\n"
                "Registered as moon-develop --auto does without a site (perspective from the mean distance without\n"
                "the time, from the photograph's with it; the squeeze fitted), and beside it under the parallel\n"
                "camera, the squeeze fitted. The second table's photographs were not looked at while the\n"
                "registration's thresholds were chosen.\n\n");
    const auto heading = [](const char* title) {
        std::printf("%s\n%-5s %-5s %-6s %-3s %-3s %-4s %-4s %-8s | %-55s | %-55s | %-23s | %s\n", title, "phase",
                    "rot", "mirror", "bit", "see", "limb", "lit", "camera", "without the time", "with the time",
                    "parallel, without time", "parallel, with time");
    };
    Columns tuned, unseen;
    heading("The table the registration was tuned on:");
    registerTable(scenes(), only, *albedo, view, tuned);
    std::printf("\n");
    heading("Unseen photographs:");
    registerTable(unseenScenes(), only, *albedo, view, unseen);
    report("", tuned);
    report("unseen, ", unseen);
    std::printf("\n");

    if (!only.empty())
        return 0;
    // A 4000 x 4000 photograph.
    PhotoGeometry large{4000, 4000, view, Registration{1800, 33 * radPerDeg, 2000.4, 1999.7, false},
                        Camera{360000 / moonRadiusKm, {}}};
    PhotoLight light;
    light.sun = subsolarPoint(view, 60, 20);
    light.seeing = 1.5;
    light.noise = 2 * 257;
    light.depth = 16;
    const GreyLevels photo = greyLevels(renderPhoto(*albedo, large, light));
    const auto start = std::chrono::steady_clock::now();
    const AlignResult r =
        alignWithoutPoints(photo.raster(), large.flipHeight(), view,
                           {light.sun, std::nullopt, std::nullopt, large.camera, std::nullopt, Squeezing::fitted},
                           albedo->raster());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("4000 x 4000, 16 bit: %s in %.2f s on one thread (goal <= 2 s on 2 cores: %s)\n",
                r.alignment ? "registered" : reason(r), seconds, seconds <= 2 ? "met" : "NOT MET");
    recordGoal("4000 x 4000, 16 bit: registered without points, s", seconds, "<=", 2);
    return 0;
}
