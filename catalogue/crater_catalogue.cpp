#include "crater_catalogue.h"

#include "name_folding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace moon {
namespace {

constexpr double moonRadiusKm = 1737.4;
constexpr double radiansPerDegree = std::numbers::pi / 180.0;

// Levenshtein's distance from `typed` to `name`, and to the start of `name`
// as long as `typed` (so that "Copernic" is as close to Copernicus as
// "Copernicsu" is), whichever is less; byte by byte, both folded. Any
// distance above `limit` comes back as limit + 1: the smallest entry of a
// row never falls in the next, so once it passes the limit the rest is
// skipped. `row` is the caller's, kept between calls.
std::size_t spellingDistance(std::string_view typed, std::string_view name, std::size_t limit,
                             std::vector<std::size_t>& row)
{
    row.resize(name.size() + 1);
    for (std::size_t j = 0; j <= name.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= typed.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t least = i;
        for (std::size_t j = 1; j <= name.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min(std::min(above, row[j - 1]) + 1, diagonal + (typed[i - 1] == name[j - 1] ? 0 : 1));
            diagonal = above;
            least = std::min(least, row[j]);
        }
        if (least > limit)
            return limit + 1;
    }
    // The last row holds the distance to every start of the name.
    return std::min({limit + 1, row[name.size()], row[std::min(typed.size(), name.size())]});
}

}  // namespace

CraterCatalogue::CraterCatalogue(std::vector<Crater> craters) : craters_(std::move(craters))
{
    byName_.reserve(craters_.size());
    directions_.reserve(craters_.size());
    for (std::size_t i = 0; i < craters_.size(); ++i) {
        const Crater& crater = craters_[i];
        byName_.emplace_back(foldName(crater.name), i);
        const double lon = crater.lonDeg * radiansPerDegree;
        const double lat = crater.latDeg * radiansPerDegree;
        directions_.push_back({std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)});
    }
    std::sort(byName_.begin(), byName_.end());
}

NameLookup CraterCatalogue::find(std::string_view name) const
{
    const std::string folded = foldName(name);
    NameLookup lookup;
    if (folded.empty())
        return lookup;
    const auto first = std::lower_bound(byName_.begin(), byName_.end(), std::pair(folded, std::size_t{0}));
    if (first != byName_.end() && first->first == folded) {
        lookup.crater = &craters_[first->second];
        return lookup;
    }
    for (auto it = first; it != byName_.end() && it->first.starts_with(folded)
                          && lookup.candidates.size() < candidateCount; ++it)
        lookup.candidates.push_back(&craters_[it->second]);
    if (lookup.candidates.empty())
        lookup.candidates = closestSpellings(folded);
    return lookup;
}

std::vector<const Crater*> CraterCatalogue::closestSpellings(const std::string& folded) const
{
    // The closest so far (distance, index into byName_), nearest first: a
    // name further than the last of them is dropped as soon as that shows.
    std::vector<std::pair<std::size_t, std::size_t>> closest;
    std::vector<std::size_t> row;
    for (std::size_t i = 0; i < byName_.size(); ++i) {
        if (closest.size() == candidateCount && closest.back().first == 0)
            break;
        const std::size_t limit = closest.size() < candidateCount ? folded.size() + byName_[i].first.size()
                                                                   : closest.back().first - 1;
        const std::size_t distance = spellingDistance(folded, byName_[i].first, limit, row);
        if (distance > limit)
            continue;
        closest.insert(std::upper_bound(closest.begin(), closest.end(), std::pair(distance, i)), {distance, i});
        if (closest.size() > candidateCount)
            closest.pop_back();
    }
    std::vector<const Crater*> candidates;
    for (const auto& [distance, index] : closest)
        candidates.push_back(&craters_[byName_[index].second]);
    return candidates;
}

std::vector<const Crater*> CraterCatalogue::matching(std::string_view text, std::size_t limit) const
{
    const std::string folded = foldName(text);
    std::vector<const Crater*> found;
    const auto first = std::lower_bound(byName_.begin(), byName_.end(), std::pair(folded, std::size_t{0}));
    for (auto it = first; it != byName_.end() && it->first.starts_with(folded) && found.size() < limit; ++it)
        found.push_back(&craters_[it->second]);
    for (const auto& [name, index] : byName_) {
        if (found.size() >= limit)
            break;
        if (!name.starts_with(folded) && name.find(folded) != std::string::npos)
            found.push_back(&craters_[index]);
    }
    return found;
}

NearestCrater CraterCatalogue::nearest(double lonDeg, double latDeg, double minDiameterKm) const
{
    const double lon = lonDeg * radiansPerDegree;
    const double lat = latDeg * radiansPerDegree;
    const Direction at{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    // The nearest centre has the largest cosine of the angle to it.
    double bestCosine = -2.0;
    std::size_t best = craters_.size();
    for (std::size_t i = 0; i < craters_.size(); ++i) {
        const Direction& d = directions_[i];
        const double cosine = d.x * at.x + d.y * at.y + d.z * at.z;
        if (cosine > bestCosine && craters_[i].diameterKm >= minDiameterKm) {
            bestCosine = cosine;
            best = i;
        }
    }
    if (best == craters_.size())
        return {};
    const Crater& crater = craters_[best];
    return {&crater, lunarDistanceKm(lonDeg, latDeg, crater.lonDeg, crater.latDeg)};
}

double lunarDistanceKm(double lon1Deg, double lat1Deg, double lon2Deg, double lat2Deg)
{
    // The haversine form: well conditioned for nearby points, the ones measured on a photograph.
    const double lat1 = lat1Deg * radiansPerDegree;
    const double lat2 = lat2Deg * radiansPerDegree;
    const double sinHalfLat = std::sin((lat2 - lat1) / 2.0);
    const double sinHalfLon = std::sin((lon2Deg - lon1Deg) * radiansPerDegree / 2.0);
    const double h = sinHalfLat * sinHalfLat + std::cos(lat1) * std::cos(lat2) * sinHalfLon * sinHalfLon;
    return 2.0 * moonRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace moon
