// Heights from shadows on a rendered photograph with relief, against the
// relief's own heights: for craters near the terminator, the shadow their
// sunward rim casts on their floor is read off the picture (where the
// brightness comes back along the Sun's direction, as a user would click
// it), measured as moon-develop --measure measures it, and compared with the
// rim crest's height above the shadow's end in the height map. Beside it, the
// same formula on the shadow's ends as the relief casts them: the error of
// the formula alone, without the reading of the picture.
// Usage: moon-bench-shadow-height ALBEDO_MAP
#include "albedo_map.h"
#include "crater_field.h"
#include "degree.h"
#include "registered_photo.h"
#include "render_photo.h"
#include "shadow_height.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace moon {
namespace {

constexpr double moonKm = 1737.4;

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

double level(const QImage& photo, PhotoPosition at, std::int16_t flipHeight)
{
    const int column = int(std::lround(at.x));
    const int row = int(std::lround(surfaceRow(at.y, flipHeight)));
    if (column < 0 || row < 0 || column >= photo.width() || row >= photo.height())
        return -1;
    return qGray(photo.pixel(column, row));
}

int run(const char* albedoPath)
{
    const std::optional<AlbedoMap> albedo = AlbedoMap::load(QString::fromLocal8Bit(albedoPath));
    if (!albedo) {
        std::fprintf(stderr, "cannot read %s\n", albedoPath);
        return 1;
    }
    PhotoGeometry geometry;
    geometry.width = geometry.height = 2000;
    geometry.view = {0.0, 0.0};
    geometry.disc = {950.0, 0.0, 999.5, 999.5, false};
    // The terminator at 20 degrees west: the Sun stands low over the western near side.
    const SelenoPosition subsolar{70.0 * radPerDeg, 0.0};
    PhotoLight light;
    light.sun = subsolar;
    light.relief = &CraterField::standard();
    light.seeing = 0.8;
    light.noise = 2.0;
    const QImage photo = renderPhoto(*albedo, geometry, light);
    const RegisteredPhoto registered{geometry.disc, geometry.view, geometry.flipHeight(), geometry.camera};
    const SpaceVector sun = spaceVector(subsolar);
    const double kmPerPixel = moonKm / geometry.disc.scale;

    std::vector<double> errors;
    std::vector<double> formulaErrors;
    for (const ReliefCrater& crater : light.relief->craters()) {
        const double diameterKm = 2 * crater.radius * moonKm;
        const SpaceVector centre = spaceVector(crater.centre);
        const double elevation = sunElevation(crater.centre, subsolar);
        if (diameterKm < 25 || diameterKm > 150 || centre.x < 0.3 || elevation < 4 * radPerDeg
            || elevation > 20 * radPerDeg)
            continue;
        // The sunward rim's crest, and the tangent pointing away from the Sun.
        const SpaceVector toSun = unit({sun.x - dot(sun, centre) * centre.x, sun.y - dot(sun, centre) * centre.y,
                                        sun.z - dot(sun, centre) * centre.z});
        const SpaceVector crest = along(centre, toSun, crater.radius);
        const SpaceVector away{-toSun.x, -toSun.y, -toSun.z};
        // The true shadow, marched in steps of a twentieth of a pixel from a
        // fifth of the radius outside the crest: where it starts (the crest
        // that casts it) and where it ends on the floor.
        const double step = 0.05 * kmPerPixel / moonKm;
        const auto lit = [&](double angle) { return light.relief->sunlit(position(along(crest, away, angle)), sun); };
        double trueStart = -1;
        double trueEnd = -1;
        for (double angle = -0.2 * crater.radius; angle < 2 * crater.radius && trueEnd < 0; angle += step) {
            const bool sunlit = lit(angle);
            if (trueStart < 0 && !sunlit)
                trueStart = angle;
            else if (trueStart >= 0 && sunlit)
                trueEnd = angle;
        }
        if (trueStart < 0 || trueEnd - trueStart <= 2 * kmPerPixel / moonKm)
            continue;  // a shadow of two pixels or less is no measure
        // The shadow as the picture shows it: where the level falls below and
        // comes back above half-way between the shadow's and the lit ground's
        // beside it, walked in tenths of a pixel, as a user clicks its ends
        // (a shadow's end at least a pixel beyond its start: noise is no end).
        const auto levelAt = [&](double angle) {
            return level(photo, photoPosition(registered, position(along(crest, away, angle))), geometry.flipHeight());
        };
        const double pixel = kmPerPixel / moonKm;
        const double dark = levelAt(0.5 * (trueStart + trueEnd));
        const double before = levelAt(trueStart - 3 * pixel);
        const double after = levelAt(trueEnd + 3 * pixel);
        if (dark < 0 || before < 0 || after < 0 || std::min(before, after) - dark < 20)
            continue;
        double seenStart = -1;
        double seenEnd = -1;
        for (double angle = trueStart - 6 * pixel; angle < trueEnd + 6 * pixel && seenEnd < 0; angle += 0.1 * pixel) {
            const double here = levelAt(angle);
            if (seenStart < 0 && here < 0.5 * (before + dark))
                seenStart = angle;
            else if (seenStart >= 0 && angle > seenStart + pixel && here >= 0.5 * (dark + after))
                seenEnd = angle;
        }
        if (seenEnd < 0)
            continue;
        const SelenoPosition end = position(along(crest, away, seenEnd));
        const double measured = shadowHeight(seenEnd - seenStart, sunElevation(end, subsolar)) * moonKm;
        const double truth = (light.relief->height(position(along(crest, away, trueStart)))
                              - light.relief->height(position(along(crest, away, trueEnd)))) * moonKm;
        if (truth <= 0.1)
            continue;
        errors.push_back((measured - truth) / truth);
        const double cast =
            shadowHeight(trueEnd - trueStart, sunElevation(position(along(crest, away, trueEnd)), subsolar)) * moonKm;
        formulaErrors.push_back((cast - truth) / truth);
    }
    if (errors.empty()) {
        std::printf("shadow heights: no crater near the terminator to measure\n");
        return 1;
    }
    std::printf("shadow heights on a rendered photograph with relief (950 px per Moon radius, seeing 0.8 px, "
                "noise 2), %zu craters near the terminator:\n", errors.size());
    for (const auto& [what, found] : {std::pair("ends read off the picture", errors),
                                      std::pair("ends as the relief casts them", formulaErrors)}) {
        std::vector<double> absolute;
        double squares = 0;
        for (double e : found) {
            absolute.push_back(std::fabs(e));
            squares += e * e;
        }
        std::sort(absolute.begin(), absolute.end());
        const auto within = std::count_if(absolute.begin(), absolute.end(), [](double e) { return e <= 0.05; });
        std::printf("  %-30s error median %.1f %%, RMS %.1f %%, within 5 %%: %.0f %% of them (goal: within 5 %%)\n",
                    what, 100 * absolute[absolute.size() / 2], 100 * std::sqrt(squares / double(found.size())),
                    100.0 * double(within) / double(found.size()));
    }
    return 0;
}

}  // namespace
}  // namespace moon

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: moon-bench-shadow-height ALBEDO_MAP\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    return moon::run(argv[1]);
}
