// unfold against a baseline that evaluates the same per-pixel formulas through
// the geometry functions (mapPosition, discProject, discToPhoto, the flip
// to a surface row, float conversion) into a float array, with nothing hoisted
// and no photo read; and the same unfolding under a perspective camera at the
// Moon's mean distance with a refraction squeeze, beside the parallel one, on
// the stereographic map, whose pixels take their positions from the
// projection's inverse, and on the equirectangular map, whose columns are
// meridians. All report ns per map pixel.
#include "degree.h"
#include "develop.h"
#include "unfold.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace moon {
namespace {

struct Scene {
    std::string name;
    int photoWidth = 0;
    int photoHeight = 0;
    std::vector<std::uint32_t> photo;
    DevelopPlan plan;

    int mapColumns() const { return plan.map.columns(); }
    int mapRows() const { return plan.map.rows(); }
    ConstRaster photoRaster() const { return {photo.data(), photoWidth, photoHeight, photoWidth}; }
};

// A grey photo: a textured disc of the registration's scale about its centre on
// a dark sky.
std::vector<std::uint32_t> discPhoto(int width, int height, std::int16_t flipHeight, const Registration& registration)
{
    std::vector<std::uint32_t> photo(std::size_t(width) * height);
    const double radius2 = registration.scale * registration.scale;
    for (int row = 0; row < height; ++row) {
        const double dy = photoYOfRow(row, flipHeight) - registration.centreY;
        for (int column = 0; column < width; ++column) {
            const double dx = column - registration.centreX;
            const std::uint32_t grey = dx * dx + dy * dy <= radius2 ? 96 + ((column ^ row) & 127) : 12;
            photo[std::size_t(row) * width + column] = blackPixel | grey << 16 | grey << 8 | grey;
        }
    }
    return photo;
}

// The window's default develop: clicks (494,143) and (557,69) on a 1200 x 1000
// photo with the boxes as they start, 701 x 901 map pixels.
Scene defaultScene()
{
    Scene scene{"default_701x901", 1200, 1000, {}, *planDevelop(startDevelopTexts(), {494, 143}, {557, 69}, 1000).plan};
    scene.photo = discPhoto(scene.photoWidth, scene.photoHeight, scene.plan.photo.flipHeight, scene.plan.photo.registration);
    return scene;
}

// A 4001 x 4001 map about the view centre of a 6000 x 6000 photo whose disc has
// a radius of 2800 pixels, so the map spans most of the disc.
Scene largeScene()
{
    const ViewCentre view{6.3 * radPerDeg, -6.8 * radPerDeg};
    const DevelopPlan plan{{{2800.0, 0.3, 3000, 3000}, view, *flipHeightFor(6000)},
                           {Projection::sinusoidal, {view.lon, view.lat}, 2800.0, 4000, 4000}};
    Scene scene{"large_4001x4001", 6000, 6000, {}, plan};
    scene.photo = discPhoto(scene.photoWidth, scene.photoHeight, plan.photo.flipHeight, plan.photo.registration);
    return scene;
}

// Time per iteration divided by the map's pixel count, shown as e.g. "24.3ns".
void reportPerPixel(benchmark::State& state, const Scene& scene)
{
    const double pixels = double(scene.mapColumns()) * scene.mapRows();
    state.counters["time_per_px"] = benchmark::Counter(
        pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void unfoldMap(benchmark::State& state, const Scene& scene, const Camera& camera, Projection projection)
{
    std::vector<std::uint32_t> map(std::size_t(scene.mapColumns()) * scene.mapRows());
    const Raster raster{map.data(), scene.mapColumns(), scene.mapRows(), scene.mapColumns()};
    DevelopPlan plan = scene.plan;
    plan.photo.camera = camera;
    plan.map.projection = projection;
    for (auto _ : state) {
        unfold(plan.job(scene.photoRaster(), raster));
        benchmark::DoNotOptimize(map.data());
        benchmark::ClobberMemory();
    }
    reportPerPixel(state, scene);
}

void baseline(benchmark::State& state, const Scene& scene)
{
    std::vector<float> positions(2 * std::size_t(scene.mapColumns()) * scene.mapRows());
    for (auto _ : state) {
        float* out = positions.data();
        for (int row = 0; row < scene.mapRows(); ++row) {
            for (int column = 0; column < scene.mapColumns(); ++column) {
                const DevelopPlan& p = scene.plan;
                const Registration& r = p.photo.registration;
                const SelenoPosition position = mapPosition(p.map, {double(column), double(row)});
                const PhotoPosition photo = discToPhoto(r, discProject(position, p.photo.view));
                *out++ = static_cast<float>(photo.x);
                *out++ = static_cast<float>(surfaceRow(photo.y, p.photo.flipHeight));
            }
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    reportPerPixel(state, scene);
}

}  // namespace
}  // namespace moon

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    static const moon::Scene scenes[] = {moon::defaultScene(), moon::largeScene()};
    for (const moon::Scene& scene : scenes) {
        benchmark::RegisterBenchmark(("unfold/" + scene.name).c_str(), moon::unfoldMap, scene, moon::Camera{},
                                     moon::Projection::sinusoidal)
            ->Unit(benchmark::kMillisecond);
        // The Moon's mean distance, squeezed as at 30 degrees' altitude.
        const moon::Camera perspective{moon::meanMoonDistance, {0.0011, 1.0}};
        benchmark::RegisterBenchmark(("unfold_perspective/" + scene.name).c_str(), moon::unfoldMap, scene,
                                     perspective, moon::Projection::sinusoidal)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("unfold_stereographic/" + scene.name).c_str(), moon::unfoldMap, scene,
                                     moon::Camera{}, moon::Projection::stereographic)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("unfold_equirectangular/" + scene.name).c_str(), moon::unfoldMap, scene,
                                     moon::Camera{}, moon::Projection::equirectangular)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("baseline/" + scene.name).c_str(), moon::baseline, scene)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
