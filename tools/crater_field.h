// A synthetic relief for the renderer: a global height map of the Moon strewn
// with craters of known positions, sizes and profiles, the same on every
// machine. What it is for is what relief does to a photograph near the
// terminator (bright slopes facing the low Sun, dark ones and cast shadows
// beyond them), not the real Moon's topography, which the albedo map does not
// carry either.
#pragma once

#include "crater_catalogue.h"
#include "disc.h"
#include "grey_raster.h"
#include "photo_geometry.h"

#include <optional>
#include <vector>

namespace moon {

struct ReliefCrater {
    SelenoPosition centre;
    double radius;  // rim radius, Moon radii
    double depth;   // rim crest above the floor, Moon radii
    double rim;     // rim crest above the surroundings, Moon radii
};

class CraterField {
public:
    // The field every renderer draws: craters from 5 to 200 km across, as many
    // of each size as a cumulative count falling with the square of the
    // diameter gives, their centres spread evenly over the sphere by a fixed
    // sequence of pseudo-random numbers. Depth and rim height from the
    // diameter as Pike (1977) measured them on fresh lunar craters, simple
    // below 15 km across and complex above.
    static const CraterField& standard();

    // The relief at the Moon's own craters: every crater and satellite crater
    // of `catalogue` from 5 to 300 km across (larger ones are basins, not the
    // fresh craters Pike measured) where the catalogue places it, with the
    // profile its diameter gives, and among them the standard field's craters
    // below 20 km, which the catalogue names only a few of. Where the albedo
    // map shows a crater's bright rim and dark floor the relief now has its
    // walls, so that near the terminator the slopes facing the Sun brighten
    // the albedo's own features on one side, as on the real Moon.
    static CraterField lunar(const CraterCatalogue& catalogue);

    // The craters on a height map `width` cells round the equator (and half
    // as many from pole to pole): 4096 cells of 2.7 km; the finer the map,
    // the sharper the rims and the shadows they cast.
    explicit CraterField(std::vector<ReliefCrater> craters, int width = 4096);

    const std::vector<ReliefCrater>& craters() const { return craters_; }

    // Height above the sphere in Moon radii, bilinear on the height map.
    double height(SelenoPosition position) const;

    // The outward unit normal of the surface at a position.
    SpaceVector normal(SelenoPosition position) const;

    // Whether the surface at `position` sees the Sun in direction `sun` (a unit
    // vector): the ray toward it stays above the relief until it clears the
    // highest point of the field.
    bool sunlit(SelenoPosition position, SpaceVector sun) const;

    // Where a line of sight first meets the relief: a camera sees a peak
    // where it stands above the sphere, off the point of the sphere behind
    // it by its height times the tangent of the emission. Empty when the
    // line passes through the relief's heights without meeting them, as one
    // grazing the limb can.
    std::optional<SelenoPosition> seenAlong(const SightLine& sight) const;

private:
    std::vector<ReliefCrater> craters_;
    GreyLevels heights_;  // Moon radii, equirectangular as the albedo map
    double highest_ = 0.0;
    double lowest_ = 0.0;
};

}  // namespace moon
