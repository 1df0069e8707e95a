// Lookups in the crater catalogue against a plain scan of the same file's
// names (each folded at the lookup, compared in turn) and of its positions
// (the haversine distance to each). Each run is one lookup; the goal is
// under 1 ms.
#include "catalogue_file.h"
#include "crater_catalogue.h"
#include "name_folding.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

namespace moon {
namespace {

const CraterCatalogue& catalogue()
{
    static const CraterCatalogue read = [] {
        CatalogueFileResult result = readCatalogueFile(MOON_CRATER_CATALOGUE);
        if (!result.catalogue) {
            std::cerr << "cannot read " << MOON_CRATER_CATALOGUE << '\n';
            std::exit(1);
        }
        return std::move(*result.catalogue);
    }();
    return read;
}

// Names spread over the alphabet, satellites among them, and positions over the near side.
constexpr const char* names[] = {"Tycho", "theophilus", "Angstrom", "Lambert A", "Mare Imbrium", "Zucchius B"};
constexpr double positions[][2] = {{-11.2, -43.3}, {26.3, -11.5}, {-41.7, 29.9}, {60.4, -25.3}, {-68.6, -5.2}};

void catalogueFind(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue().find(names[i++ % std::size(names)]));
}

void baselineFind(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string folded = foldName(names[i++ % std::size(names)]);
        const Crater* found = nullptr;
        for (const Crater& crater : catalogue().craters())
            if (foldName(crater.name) == folded) {
                found = &crater;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}

// A misspelt name: the closest spellings, the slowest lookup.
void catalogueFindUnknown(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue().find("Copernicsu"));
}

void catalogueMatching(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue().matching("ophil", 50));
}

void catalogueNearest(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = positions[i++ % std::size(positions)];
        benchmark::DoNotOptimize(catalogue().nearest(p[0], p[1]));
    }
}

void baselineNearest(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = positions[i++ % std::size(positions)];
        const Crater* best = nullptr;
        double bestKm = 1e300;
        for (const Crater& crater : catalogue().craters()) {
            const double km = lunarDistanceKm(p[0], p[1], crater.lonDeg, crater.latDeg);
            if (km < bestKm) {
                bestKm = km;
                best = &crater;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}

BENCHMARK(catalogueFind)->Name("lookup/find")->Unit(benchmark::kMicrosecond);
BENCHMARK(baselineFind)->Name("baseline/find")->Unit(benchmark::kMicrosecond);
BENCHMARK(catalogueFindUnknown)->Name("lookup/find-misspelt")->Unit(benchmark::kMicrosecond);
BENCHMARK(catalogueMatching)->Name("lookup/matching")->Unit(benchmark::kMicrosecond);
BENCHMARK(catalogueNearest)->Name("lookup/nearest")->Unit(benchmark::kMicrosecond);
BENCHMARK(baselineNearest)->Name("baseline/nearest")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace moon

BENCHMARK_MAIN();
