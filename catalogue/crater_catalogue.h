// The named features of the Moon (craters, their lettered satellites, maria,
// mountains...) with positions and diameters, looked up by name and by
// position.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace moon {

struct Crater {
    std::string name;  // as the IAU spells it, UTF-8: "Angström", "Lambert A"
    double lonDeg;     // selenographic, east positive, -180..180
    double latDeg;
    double diameterKm;
    std::string kind;  // "crater", "satellite crater", "mare", ...
};

// What a name typed by a user stands for: one feature, or none with the
// features it may have meant (up to five).
struct NameLookup {
    const Crater* crater = nullptr;
    std::vector<const Crater*> candidates;
};

// The nearest feature to a position and how far its centre is, on the Moon's surface.
struct NearestCrater {
    const Crater* crater = nullptr;
    double distanceKm = 0.0;
};

class CraterCatalogue {
public:
    CraterCatalogue() = default;
    explicit CraterCatalogue(std::vector<Crater> craters);

    const std::vector<Crater>& craters() const { return craters_; }
    bool empty() const { return craters_.empty(); }

    // The feature of exactly this name, case, accents, hyphens and full stops
    // forgiven ("theophilus", "Angstrom", "C Herschel"): "Lambert" is Lambert,
    // not Lambert A. Without one, the candidates are the names that start
    // with it, or else the names closest to it in spelling.
    NameLookup find(std::string_view name) const;

    // Up to `limit` features whose name starts with `text` (forgiven as
    // find forgives it), in the order of their folded names, then those whose
    // name holds it elsewhere: what a picker lists while the user types.
    std::vector<const Crater*> matching(std::string_view text, std::size_t limit) const;

    // The feature whose centre is nearest to the position, among those of at
    // least `minDiameterKm`; none when the catalogue holds no such feature.
    NearestCrater nearest(double lonDeg, double latDeg, double minDiameterKm = 0.0) const;

    static constexpr std::size_t candidateCount = 5;

private:
    std::vector<Crater> craters_;
    // The folded name of every feature and its index, in the order of the folded names.
    std::vector<std::pair<std::string, std::size_t>> byName_;
    // Each feature's centre as a unit vector, for the nearest one.
    struct Direction {
        double x, y, z;
    };
    std::vector<Direction> directions_;

    std::vector<const Crater*> closestSpellings(const std::string& folded) const;
};

// The great-circle distance between two selenographic positions on the IAU
// Moon sphere (radius 1737.4 km), in kilometres.
double lunarDistanceKm(double lon1Deg, double lat1Deg, double lon2Deg, double lat2Deg);

}  // namespace moon
