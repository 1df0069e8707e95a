// Close-ups registered with no clicks and no limb (moon-develop --auto --near
// --photo-scale) on a table of rendered fields of a few hundred kilometres:
// maria, their shores and highlands, the Sun from 4 to 30 degrees above the
// horizon, any rotation, mirrored or not (the handedness given, as
// --mirrored gives it), 8 and 16 bits, seeing from 0.7 to 2.5 pixels, all
// with relief at the catalogue's craters; the rough centre off by up to a quarter of the field and the
// scale hint by up to 8 %. Each is searched once from that hint and once
// from a hint 20 degrees away, which must be refused. Prints one line per
// close-up: found or refused (and why), the map error over the frame, the
// rotation and scale errors, the error the search estimates and the time;
// then the share found, the poses found wrong and the far hints not refused.
#include "benchmark_albedo.h"
#include "close_up.h"
#include "degree.h"
#include "goal_record.h"
#include "grey_levels.h"
#include "render_photo.h"
#include "rendered_truth.h"

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using namespace moon;

namespace {

constexpr double kmPerRadius = 1737.4;

struct Place {
    const char* name;
    double lonDeg, latDeg;
};

// Fields of every kind of albedo the near side has.
constexpr Place places[] = {
    {"Copernicus", -20, 10},   {"Kepler", -38, 8},         {"Plato", -9, 51},  {"Serenitatis shore", 25, 20},
    {"Crisium", 59, 17},       {"Tycho", -11, -43},        {"Fra Mauro", -17, -6}, {"Theophilus", 26, -11},
    {"Aristarchus", -47, 24},  {"Southern highlands", -5, -40},
};

struct Scene {
    Place place;
    double sunAboveDeg, rotationDeg;
    bool mirrored;
    int depth;
    double seeing, kmPerPixel;
    double nearOffLon, nearOffLat, scaleOff;  // the hint's errors: degrees, share
};

std::vector<Scene> scenes()
{
    const double suns[] = {4, 8, 15, 30};
    const double seeings[] = {0.7, 1.5, 2.5};
    const double scales[] = {0.4, 0.6, 1.0};
    std::vector<Scene> table;
    int n = 0;
    for (const Place& place : places)
        for (int k = 0; k < 3; ++k, ++n)
            table.push_back({place, suns[n % 4], std::fmod(67.0 * n + 13, 360.0), n % 5 == 2, n % 3 == 1 ? 16 : 8,
                             seeings[n % 3], scales[(n / 3 + k) % 3], 1.5 * std::sin(n * 1.7), 1.5 * std::cos(n * 2.3),
                             0.08 * std::sin(n * 0.9)});
    return table;
}

// The subsolar point on the field's parallel, `sunAbove` over its horizon to the east.
SelenoPosition sunFor(const Scene& s)
{
    return {(s.place.lonDeg + 90 - s.sunAboveDeg) * radPerDeg, 0.0};
}

PhotoGeometry geometryOf(const Scene& s, ViewCentre view)
{
    PhotoGeometry g{640, 480, view,
                    Registration{kmPerRadius / s.kmPerPixel, (s.mirrored ? -s.rotationDeg : s.rotationDeg) * radPerDeg,
                                 0, 0, s.mirrored}};
    const PhotoPosition at = photoPosition(g, {s.place.lonDeg * radPerDeg, s.place.latDeg * radPerDeg});
    g.disc.centreX = (g.width - 1) / 2.0 - at.x;
    g.disc.centreY = (g.height - 1) / 2.0 - at.y;
    return g;
}

const char* reason(CloseUpFailure failure)
{
    switch (failure) {
    case CloseUpFailure::fieldWiderThanMoon:
        return "field wider than the Moon";
    case CloseUpFailure::fieldWithinAlbedoPixel:
        return "field within an albedo pixel";
    case CloseUpFailure::nearOffDisc:
        return "near on the far side";
    case CloseUpFailure::featureless:
        return "featureless";
    case CloseUpFailure::poorMatch:
        return "poor match";
    case CloseUpFailure::ambiguous:
        return "ambiguous";
    case CloseUpFailure::uncertain:
        return "uncertain";
    }
    return "";
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const auto albedo = benchmarkAlbedo(argc, argv);
    if (!albedo)
        return 2;
    const ViewCentre view{5.1 * radPerDeg, -4.2 * radPerDeg};
    std::printf("Close-ups of 640 x 480 pixels, relief at the catalogue's craters, noise 2 levels (8 bit) or 300\n"
                "(16 bit), registered with no clicks from a rough centre and scale; the map error is RMS photo pixels\n"
                "over the frame.\n\n");
    std::printf("%-19s %-3s %-4s %-3s %-3s %-4s %-4s | %-44s | %s\n", "field", "sun", "rot", "mir", "bit", "see",
                "km/px", "from the hint", "from 20 deg off");
    int found = 0, wrong = 0, farFound = 0, total = 0;
    double seconds = 0, worstError = 0;
    for (const Scene& s : scenes()) {
        const PhotoGeometry truth = geometryOf(s, view);
        PhotoLight light;
        light.sun = sunFor(s);
        light.relief = &lunarRelief();
        light.earthshine = 0.005;
        light.seeing = s.seeing;
        light.noise = s.depth == 16 ? 300 : 2;
        light.depth = s.depth;
        light.gain = 1.2;
        const GreyLevels photo = greyLevels(renderPhoto(*albedo, truth, light));
        const auto request = [&](double offLon, double offLat) {
            return CloseUpRequest{view, *light.sun,
                                  {(s.place.lonDeg + offLon) * radPerDeg, (s.place.latDeg + offLat) * radPerDeg},
                                  (1 + s.scaleOff) * truth.disc.scale, s.mirrored};
        };
        const auto start = std::chrono::steady_clock::now();
        const CloseUpResult result =
            findCloseUp(photo.raster(), truth.flipHeight(), albedo->raster(), request(s.nearOffLon, s.nearOffLat));
        const double time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += time;
        ++total;
        char line[160];
        if (result.fit) {
            const Registration& r = result.fit->best.registration;
            const double shift = frameShift(r, truth.disc, truth.width, truth.height);
            const bool right = shift <= std::max(6.0, 2 * result.fit->errorEstimate);
            found += right;
            wrong += !right;
            if (right)
                worstError = std::max(worstError, shift);
            std::snprintf(line, sizeof line, "%s %5.2f px, turn %5.2f deg, scale %+5.1f %%, est %5.2f px, %4.2f s",
                          right ? "found" : "WRONG", shift,
                          std::remainder(r.rotation - truth.disc.rotation, 2 * std::numbers::pi) / radPerDeg,
                          100 * (r.scale / truth.disc.scale - 1), result.fit->errorEstimate, time);
        } else {
            std::snprintf(line, sizeof line, "refused: %-22s %4.2f s", reason(result.failure), time);
        }
        const CloseUpResult far = findCloseUp(photo.raster(), truth.flipHeight(), albedo->raster(),
                                              request(s.nearOffLon + 20 * std::cos(total), 20 * std::sin(total)));
        bool farRight = false;
        if (far.fit)
            farRight = frameShift(far.fit->best.registration, truth.disc, truth.width, truth.height)
                       <= std::max(6.0, 2 * far.fit->errorEstimate);
        farFound += far.fit && !farRight;
        std::printf("%-19s %3.0f %4.0f %-3s %3d %4.1f %4.2f | %-44s | %s\n", s.place.name, s.sunAboveDeg,
                    s.rotationDeg, s.mirrored ? "yes" : "no", s.depth, s.seeing, s.kmPerPixel, line,
                    !far.fit ? reason(far.failure) : farRight ? "found (right)" : "FOUND WRONG");
    }
    std::printf("\nfound %d of %d (%.0f %%), the worst of them %.2f px off; found wrong: %d; far hints found wrong: %d;"
                " %.2f s a search on average (one thread; shared machine, timings noisy)\n",
                found, total, 100.0 * found / total, worstError, wrong, farFound, seconds / total);
    recordGoal("close-ups: found wrong", wrong + farFound, "<=", 0);
    return 0;
}
