#include "crater_field.h"

#include "degree.h"
#include "grey_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace moon {
namespace {

constexpr double pi = std::numbers::pi;

// Height of a crater's profile at `x` rim radii from its centre, in units of
// its own: a parabolic bowl from the floor (rim - depth) up to the rim crest,
// and outside an ejecta blanket falling with the cube of the distance to
// nothing at three rim radii.
double profile(const ReliefCrater& crater, double x)
{
    if (x < 1)
        return crater.rim - crater.depth * (1 - x * x);
    constexpr double outer = 3.0;
    if (x >= outer)
        return 0.0;
    const double fall = 1 / (outer * outer * outer);
    return crater.rim * (1 / (x * x * x) - fall) / (1 - fall);
}

ReliefCrater craterOf(SelenoPosition centre, double diameterKm)
{
    // Pike (1977): depth and rim height of fresh craters, km, from the diameter.
    const bool simple = diameterKm < 15;
    const double depth = simple ? 0.196 * std::pow(diameterKm, 1.010) : 1.044 * std::pow(diameterKm, 0.301);
    const double rim = simple ? 0.036 * std::pow(diameterKm, 1.014) : 0.236 * std::pow(diameterKm, 0.399);
    return {centre, diameterKm / 2 / moonRadiusKm, depth / moonRadiusKm, rim / moonRadiusKm};
}

// A uniform number in (0, 1) from the generator's raw 32 bits, so that the
// field does not depend on how a standard library shapes its distributions.
double uniform(std::mt19937& random)
{
    return (random() + 0.5) / 4294967296.0;
}

// The selenographic position of the direction of `p`, `radius` long.
SelenoPosition directionOf(SpaceVector p, double radius)
{
    return {std::atan2(p.y, p.x), std::asin(std::clamp(p.z / radius, -1.0, 1.0))};
}

double angularDistance(SpaceVector a, SpaceVector b)
{
    const double cross = std::hypot(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    return std::atan2(cross, a.x * b.x + a.y * b.y + a.z * b.z);
}

// The standard field's craters: N(> D) = 30000 (D / 5 km)^-2 over the globe
// from 5 to 200 km, drawn by inverting it.
std::vector<ReliefCrater> generatedCraters()
{
    std::mt19937 random(19);
    std::vector<ReliefCrater> craters;
    constexpr double smallest = 5, largest = 200;
    constexpr int count = 30000;
    const double floor = 1 / (largest / smallest) / (largest / smallest);
    for (int i = 0; i < count; ++i) {
        const double diameter = smallest / std::sqrt(floor + (1 - floor) * uniform(random));
        const double lon = 2 * pi * uniform(random) - pi;
        const double lat = std::asin(2 * uniform(random) - 1);
        craters.push_back(craterOf({lon, lat}, diameter));
    }
    return craters;
}

}  // namespace

const CraterField& CraterField::standard()
{
    static const CraterField field(generatedCraters());
    return field;
}

CraterField CraterField::lunar(const CraterCatalogue& catalogue)
{
    constexpr double smallest = 5, largest = 300, generatedBelow = 20;
    std::vector<ReliefCrater> craters;
    for (const Crater& feature : catalogue.craters())
        if ((feature.kind == "crater" || feature.kind == "satellite crater") && feature.diameterKm >= smallest
            && feature.diameterKm <= largest)
            craters.push_back(craterOf({feature.lonDeg * radPerDeg, feature.latDeg * radPerDeg}, feature.diameterKm));
    for (const ReliefCrater& crater : generatedCraters())
        if (2 * crater.radius * moonRadiusKm < generatedBelow)
            craters.push_back(crater);
    return CraterField(std::move(craters));
}

CraterField::CraterField(std::vector<ReliefCrater> craters, int width)
    : craters_(std::move(craters)), heights_(width, width / 2)
{
    // Each crater adds its profile to the cells within three rim radii.
    const double cell = 2 * pi / width;
    for (const ReliefCrater& crater : craters_) {
        const SpaceVector centre = spaceVector(crater.centre);
        const double reach = 3 * crater.radius;
        const int rowOf = static_cast<int>((pi / 2 - crater.centre.lat) / cell);
        const int rows = static_cast<int>(reach / cell) + 2;
        for (int row = std::max(0, rowOf - rows); row <= std::min(heights_.height - 1, rowOf + rows); ++row) {
            const double lat = pi / 2 - (row + 0.5) * cell;
            // The longitudes within reach at this latitude, all of them near a pole.
            const double spread = std::cos(lat) > reach ? reach / std::cos(lat) + 2 * cell : pi;
            const int columns = static_cast<int>(spread / cell) + 1;
            const int columnOf = static_cast<int>((crater.centre.lon + pi) / cell);
            for (int k = -std::min(columns, width / 2); k < std::min(columns, width / 2); ++k) {
                const int column = ((columnOf + k) % width + width) % width;
                const double lon = -pi + (column + 0.5) * cell;
                const double x = angularDistance(centre, spaceVector({lon, lat})) / crater.radius;
                heights_.at(column, row) += static_cast<float>(profile(crater, x));
            }
        }
    }
    const auto [lowest, highest] = std::minmax_element(heights_.levels.begin(), heights_.levels.end());
    lowest_ = *lowest;
    highest_ = *highest;
}

double CraterField::height(SelenoPosition position) const
{
    return equirectangularLevel(heights_.raster(), position);
}

SpaceVector CraterField::normal(SelenoPosition position) const
{
    // The surface 1 + h(lon, lat): its gradient along the local north and east
    // tilts the radial direction away from the uphill side.
    const double step = pi / heights_.height;
    const double cosLat = std::max(1e-3, std::cos(position.lat));
    const double north = (height({position.lon, position.lat + step}) - height({position.lon, position.lat - step}))
                       / (2 * step);
    const double east = (height({position.lon + step, position.lat}) - height({position.lon - step, position.lat}))
                      / (2 * step * cosLat);
    const SpaceVector up = spaceVector(position);
    const SpaceVector eastward{-std::sin(position.lon), std::cos(position.lon), 0.0};
    const SpaceVector northward{-std::sin(position.lat) * std::cos(position.lon),
                              -std::sin(position.lat) * std::sin(position.lon), std::cos(position.lat)};
    const SpaceVector n{up.x - east * eastward.x - north * northward.x, up.y - east * eastward.y - north * northward.y,
                      up.z - east * eastward.z - north * northward.z};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return {n.x / length, n.y / length, n.z / length};
}

bool CraterField::sunlit(SelenoPosition position, SpaceVector sun) const
{
    const SpaceVector up = spaceVector(position);
    const double start = 1 + height(position);
    SpaceVector at{start * up.x, start * up.y, start * up.z};
    // Steps of about half a cell of the height map; a ray still below the
    // highest relief after a tenth of a radian (175 km) is in the night.
    const double step = 0.5 * pi / heights_.height;
    for (double travelled = 0; travelled < 0.1; travelled += step) {
        at = {at.x + step * sun.x, at.y + step * sun.y, at.z + step * sun.z};
        const double radius = std::sqrt(at.x * at.x + at.y * at.y + at.z * at.z);
        if (radius > 1 + highest_)
            return true;
        if (radius < 1 + height(directionOf(at, radius)))
            return false;
    }
    return false;
}

std::optional<SelenoPosition> CraterField::seenAlong(const SightLine& sight) const
{
    const SpaceVector o = sight.from, d = sight.direction;
    const auto at = [&](double t) { return SpaceVector{o.x + t * d.x, o.y + t * d.y, o.z + t * d.z}; };
    // How far the point t along the line stands above the relief.
    const auto above = [&](double t) {
        const SpaceVector p = at(t);
        const double radius = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        return radius - 1 - height(directionOf(p, radius));
    };
    // The line's stretch within the sphere of the highest relief, ended
    // earlier where it enters the sphere of the lowest; t^2 + 2 b t + c = 0
    // for |o + t d| = r.
    const double b = o.x * d.x + o.y * d.y + o.z * d.z, oo = o.x * o.x + o.y * o.y + o.z * o.z;
    const double top = 1 + highest_, bottom = 1 + lowest_;
    const double outer = b * b - (oo - top * top);
    if (!(outer > 0))
        return std::nullopt;
    const double inner = b * b - (oo - bottom * bottom);
    const double last = inner > 0 ? -b - std::sqrt(inner) : -b + std::sqrt(outer);
    // Steps that move half a cell of the height map across the ground
    // (long ones where the line falls nearly straight down), then halving
    // the step that crosses the surface to a two-thousandth of it.
    const double first = -b - std::sqrt(outer);
    const SpaceVector entry = at(first);
    const double across = std::hypot(d.y * entry.z - d.z * entry.y, d.z * entry.x - d.x * entry.z,
                                     d.x * entry.y - d.y * entry.x) / top;
    const double step = 0.5 * pi / heights_.height / std::max(across, 1e-3);
    for (double t = first, end; t < last; t = end) {
        end = std::min(t + step, last);
        if (above(end) > 0)
            continue;
        double lo = t, hi = end;
        for (int i = 0; i < 11; ++i) {
            const double middle = 0.5 * (lo + hi);
            (above(middle) > 0 ? lo : hi) = middle;
        }
        const SpaceVector p = at(hi);
        return directionOf(p, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    }
    return std::nullopt;
}

}  // namespace moon
