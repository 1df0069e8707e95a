// Heights from shadows on rendered photographs with relief, against the
// relief's own heights. For craters near the terminator, the shadow their
// sunward rim casts on their floor: its two ends clicked as a user clicks
// them, within a pixel and a half of where the relief casts them, and the
// height measured as moon-develop --measure measures it, from the clicked
// positions as given (the baseline) and from the ends found on the picture
// near them, against the rim crest's height above the shadow's end in the
// height map along the line the picture is read on (the Sun's direction
// through the clicked end); the found ends also read with the caster where its photo
// position meets the sphere, as the relief's parallax left it before. Beside
// them, the same formula on the shadow's ends as the relief casts them (seen
// where they stand, as the renderer draws them): the error of the formula
// and of the relief's own shadows, without the reading of the picture.
// Usage: moon-bench-shadow-height ALBEDO_MAP [SCENE], SCENE 1 to 3 for that
// scene alone.
#include "albedo_map.h"
#include "crater_field.h"
#include "degree.h"
#include "grey_levels.h"
#include "registered_photo.h"
#include "render_photo.h"
#include "shadow_ends.h"
#include "shadow_height.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

namespace moon {
namespace {

SpaceVector unit(SpaceVector v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

double dot(SpaceVector a, SpaceVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

SelenoPosition position(SpaceVector v)
{
    return {std::atan2(v.y, v.x), std::asin(std::clamp(v.z, -1.0, 1.0))};
}

// The point `angle` radians from `from` along the tangent `toward`.
SpaceVector along(SpaceVector from, SpaceVector toward, double angle)
{
    return {std::cos(angle) * from.x + std::sin(angle) * toward.x, std::cos(angle) * from.y + std::sin(angle) * toward.y,
            std::cos(angle) * from.z + std::sin(angle) * toward.z};
}

struct Scene {
    const char* name;
    int reliefCells;      // of the height map round the equator: the rims' sharpness
    double seeing;        // pixels
    SelenoPosition view;  // degrees
    double sunLon;        // degrees: the subsolar point on the equator
};

// The relative errors of one way of reading the shadows, and how many lie
// within their stated error.
struct Errors {
    std::vector<double> relative;
    int stated = 0;  // heights with an error stated
    int withinStated = 0;
    int missed = 0;  // shadows it could not read
    int tooShort = 0, noShadow = 0;  // of them, refused as too short for the blur, or as no shadow

    void add(const std::optional<ShadowMeasure>& m, double truth)
    {
        if (!m || !std::isfinite(m->height)) {
            ++missed;
            return;
        }
        relative.push_back((m->height - truth) / truth);
        stated += m->heightError > 0;
        withinStated += std::fabs(m->height - truth) <= m->heightError;
    }
    // A height read with no error stated.
    void add(std::optional<double> height, double truth)
    {
        std::optional<ShadowMeasure> m;
        if (height) {
            m.emplace();
            m->height = *height;
        }
        add(m, truth);
    }
    void print(const char* what) const
    {
        std::vector<double> absolute, signed_ = relative;
        double squares = 0;
        for (double e : relative) {
            absolute.push_back(std::fabs(e));
            squares += e * e;
        }
        std::sort(absolute.begin(), absolute.end());
        std::sort(signed_.begin(), signed_.end());
        const std::size_t n = absolute.size();
        const auto within = std::count_if(absolute.begin(), absolute.end(), [](double e) { return e <= 0.05; });
        // A bias shows in the signed median, the scatter about it in the quartiles.
        std::printf("    %-32s median %5.1f %%, signed %+5.1f %% (quartiles %+5.1f to %+5.1f %%), RMS %5.1f %%, "
                    "within 5 %%: %3.0f %%",
                    what, 100 * absolute[n / 2], 100 * signed_[n / 2], 100 * signed_[n / 4], 100 * signed_[3 * n / 4],
                    100 * std::sqrt(squares / double(n)), 100.0 * double(within) / double(n));
        if (stated)
            std::printf(", within the stated error: %3.0f %%", 100.0 * withinStated / stated);
        if (missed)
            std::printf(", %d not read", missed);
        if (tooShort + noShadow)
            std::printf(" (%d too short for the blur, %d no shadow)", tooShort, noShadow);
        std::printf("\n");
    }
};

int runScene(const AlbedoMap& albedo, const CraterField& relief, const Scene& scene)
{
    PhotoGeometry geometry;
    geometry.width = geometry.height = 2000;
    geometry.view = {scene.view.lon * radPerDeg, scene.view.lat * radPerDeg};
    geometry.disc = {950.0, 0.0, 999.5, 999.5, false};
    geometry.camera.distance = meanMoonDistance;
    const SelenoPosition subsolar{scene.sunLon * radPerDeg, 0.0};
    PhotoLight light;
    light.sun = subsolar;
    light.relief = &relief;
    light.seeing = scene.seeing;
    light.noise = 2.0;
    light.pixelSamples = 4;
    const GreyLevels photo = greyLevels(renderPhoto(albedo, geometry, light));
    const RegisteredPhoto registered{geometry.disc, geometry.view, geometry.flipHeight(), geometry.camera};
    const SpaceVector sun = spaceVector(subsolar);
    const double pixel = 1.0 / geometry.disc.scale;  // Moon radii at the disc centre
    std::mt19937 random(23);
    // A click's offset, within a pixel and a half either way, from the generator's raw bits.
    const auto click = [&] {
        const auto offset = [&] { return 3.0 * ((random() + 0.5) / 4294967296.0 - 0.5); };
        const double x = offset();
        return PhotoPosition{x, offset()};
    };

    Errors clicked, found, sphere, cast;
    for (const ReliefCrater& crater : light.relief->craters()) {
        const double diameterKm = 2 * crater.radius * moonRadiusKm;
        const SpaceVector centre = spaceVector(crater.centre);
        const double elevation = sunElevation(crater.centre, subsolar);
        if (diameterKm < 25 || diameterKm > 150 || nearSideDepth(crater.centre, geometry.view) < 0.3
            || elevation < 4 * radPerDeg || elevation > 20 * radPerDeg)
            continue;
        // The relief's shadow of the sunward rim, along great circles toward
        // the Sun across a band as wide as the picture's profile (three
        // pixels): on each, marched in steps of a twentieth of a pixel from a
        // fifth of the radius outside the crest, where it starts (the crest
        // that casts it) and where it ends on the floor. A rim of the height
        // map's cells casts a ragged shadow whose end can jump by pixels from
        // one line to the next; the picture shows it averaged, the band's
        // median ends and height.
        const SpaceVector side = unit({centre.y * sun.z - centre.z * sun.y, centre.z * sun.x - centre.x * sun.z,
                                       centre.x * sun.y - centre.y * sun.x});
        // The great circle through `foot` toward the Sun, from the sunward crest away from the Sun.
        const auto lineThrough = [&](SpaceVector foot) {
            const SpaceVector toSun = unit({sun.x - dot(sun, foot) * foot.x, sun.y - dot(sun, foot) * foot.y,
                                            sun.z - dot(sun, foot) * foot.z});
            const SpaceVector crest = along(foot, toSun, crater.radius);
            const double c = dot(toSun, crest);
            const SpaceVector away = unit({c * crest.x - toSun.x, c * crest.y - toSun.y, c * crest.z - toSun.z});
            return [crest, away](double angle) { return position(along(crest, away, angle)); };
        };
        const auto median = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        // The band's shadow about the line `offset` radians to the side of
        // the crater's centre, and its ends where the camera sees them on
        // that line, the crest above the sphere and the floor below it, as
        // the renderer draws them.
        struct Cast {
            double start, end, height;
            PhotoPosition caster, tip;
        };
        const auto castAt = [&](double offset) -> std::optional<Cast> {
            std::vector<double> starts, stops, heights;
            for (int k = -4; k <= 4; ++k) {
                const auto at = lineThrough(along(centre, side, offset + 0.25 * k * pixel));
                double start = -1;
                double end = -1;
                for (double angle = -0.2 * crater.radius; angle < 2 * crater.radius && end < 0;
                     angle += 0.05 * pixel) {
                    const bool sunlit = light.relief->sunlit(at(angle), sun);
                    if (start < 0 && !sunlit)
                        start = angle;
                    else if (start >= 0 && sunlit)
                        end = angle;
                }
                if (end < 0)
                    return std::nullopt;
                starts.push_back(start);
                stops.push_back(end);
                heights.push_back(light.relief->height(at(start)) - light.relief->height(at(end)));
            }
            const auto at = lineThrough(along(centre, side, offset));
            const auto seen = [&](double angle) {
                return photoPosition(geometry, at(angle), light.relief->height(at(angle)));
            };
            const double start = median(starts), end = median(stops);
            return Cast{start, end, median(heights), seen(start), seen(end)};
        };
        const std::optional<Cast> middle = castAt(0.0);
        if (!middle || middle->end - middle->start <= 2 * pixel || middle->height <= 0.1 / moonRadiusKm)
            continue;  // a shadow of two pixels or less is no measure
        // Clicked near the shadow through the crater's centre; the picture
        // is read along the Sun's direction through the clicked end, which
        // crosses the ragged shadow up to a pixel and a half to the side:
        // the truth is the relief's shadow along that line.
        const PhotoPosition casterOffset = click(), tipOffset = click();
        const PhotoPosition tipClick{middle->tip.x + tipOffset.x, middle->tip.y + tipOffset.y};
        const std::optional<double> sunward = sunwardOnPhoto(registered, tipClick, subsolar);
        if (!sunward)
            continue;
        // How many pixels across the Sun's direction on the photo a step of
        // a pixel's angle along `side` moves the shadow's end.
        const SpaceVector end = spaceVector(lineThrough(centre)(middle->end));
        const PhotoPosition here = photoPosition(geometry, position(end));
        const PhotoPosition aside = photoPosition(geometry, position(along(end, side, pixel)));
        const double acrossX = -std::sin(*sunward), acrossY = std::cos(*sunward);
        const double sidePixels = (aside.x - here.x) * acrossX + (aside.y - here.y) * acrossY;
        const double clickAcross = tipOffset.x * acrossX + tipOffset.y * acrossY;
        const std::optional<Cast> read = castAt(clickAcross / sidePixels * pixel);
        if (!read || read->end - read->start <= 2 * pixel || read->height <= 0.1 / moonRadiusKm)
            continue;
        const double truth = read->height;
        cast.add(measureShadow(registered, read->caster, read->tip, 0.0, 0.0, subsolar), truth);
        const PhotoPosition casterClick{read->caster.x + casterOffset.x, read->caster.y + casterOffset.y};
        clicked.add(measureShadow(registered, casterClick, tipClick, 0.5, 0.5, subsolar), truth);
        const ShadowEndsResult ends =
            findShadowEnds(photo.raster(), registered.flipHeight, tipClick, casterClick, *sunward);
        found.add(ends.ends ? measureShadow(registered, ends.ends->caster, ends.ends->tip, ends.ends->casterError,
                                            ends.ends->tipError, subsolar)
                            : std::nullopt,
                  truth);
        if (!ends.ends) {
            found.tooShort += ends.failure == ShadowFailure::tooShort;
            found.noShadow += ends.failure == ShadowFailure::noShadow;
        }
        // The same ends, the caster taken where its photo position meets the sphere.
        const auto onSphere = [&]() -> std::optional<double> {
            if (!ends.ends)
                return std::nullopt;
            const auto from = selenoPosition(registered, ends.ends->caster);
            const auto to = selenoPosition(registered, ends.ends->tip);
            if (!from || !to)
                return std::nullopt;
            const double angle = std::acos(std::clamp(dot(spaceVector(*from), spaceVector(*to)), -1.0, 1.0));
            return shadowHeight(angle, sunElevation(*to, subsolar));
        };
        sphere.add(onSphere(), truth);
    }
    if (cast.relative.empty()) {
        std::printf("shadow heights: no crater near the terminator to measure in %s\n", scene.name);
        return 1;
    }
    std::printf("  %s: seeing %.1f px, relief on cells of %.1f km, %zu craters\n", scene.name, scene.seeing,
                2 * std::numbers::pi * moonRadiusKm / scene.reliefCells, cast.relative.size());
    clicked.print("clicked positions as given");
    found.print("ends found on the picture");
    sphere.print("the same, caster on the sphere");
    cast.print("ends as the relief casts them");
    return 0;
}

int run(const char* albedoPath, int only)
{
    const std::optional<AlbedoMap> albedo = AlbedoMap::load(QString::fromLocal8Bit(albedoPath));
    if (!albedo) {
        std::fprintf(stderr, "cannot read %s\n", albedoPath);
        return 1;
    }
    std::printf("shadow heights on rendered photographs with relief (950 px per Moon radius, perspective from "
                "the mean distance, 8 bits, noise 2), craters 25 to 150 km across with the Sun 4 to 20 degrees "
                "high; clicks within 1.5 px; goal: within 5 %%\n");
    // The renderer's relief on its own cells of 2.7 km softens a rim over
    // one and a half pixels of these photographs, and its light then fades
    // over two before the shadow; on cells half as large the rims are nearly
    // as sharp as the Moon's at this scale.
    const Scene scenes[] = {
        {"morning terminator at 20 W, good seeing", 8192, 0.8, {0.0, 0.0}, 70.0},
        {"evening terminator at 30 E, poorer seeing", 8192, 1.5, {5.0, -6.0}, -60.0},
        {"morning terminator, the renderer's own relief", 4096, 0.8, {0.0, 0.0}, 70.0},
    };
    int failed = 0;
    for (const Scene& scene : scenes)
        if (only == 0 || &scene == scenes + only - 1)
            failed += runScene(*albedo, CraterField(CraterField::standard().craters(), scene.reliefCells), scene);
    return failed ? 1 : 0;
}

}  // namespace
}  // namespace moon

int main(int argc, char* argv[])
{
    const int only = argc == 3 ? std::atoi(argv[2]) : 0;
    if (argc < 2 || argc > 3 || only < 0 || only > 3) {
        std::fprintf(stderr, "usage: moon-bench-shadow-height ALBEDO_MAP [SCENE 1-3]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    return moon::run(argv[1], only);
}
