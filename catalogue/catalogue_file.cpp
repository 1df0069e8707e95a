/*
 * Turns a CSV file into a CraterCatalogue, all or nothing: the first line that fails to parse ends
 * the read, and its number goes back with the failure.
 */
#include "catalogue_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <string_view>

namespace moon {
namespace {

std::optional<double> number(std::string_view text, double limit)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be consumed, so "12km" or a trailing blank fails. The negated
    // comparison also rejects NaN, which from_chars accepts.
    if (error != std::errc() || end != text.data() + text.size() || !(std::fabs(value) <= limit))
        return std::nullopt;
    return value;
}

std::optional<Crater> crater(std::string_view line)
{
    std::string_view fields[5];
    for (int i = 0; i < 5; ++i) {
        const std::size_t comma = line.find(',');
        // The first four fields must end at a comma and the fifth must hold none, so quoted commas
        // are not supported.
        if ((comma == std::string_view::npos) != (i == 4))
            return std::nullopt;
        fields[i] = line.substr(0, comma);
        line.remove_prefix(i == 4 ? line.size() : comma + 1);
    }
    const std::optional<double> lon = number(fields[1], 180.0);
    const std::optional<double> lat = number(fields[2], 90.0);
    const std::optional<double> diameter = number(fields[3], 11000.0);
    if (fields[0].empty() || !lon || !lat || !diameter || *diameter < 0.0)
        return std::nullopt;
    return Crater{std::string(fields[0]), *lon, *lat, *diameter, std::string(fields[4])};
}

}  // namespace

CatalogueFileResult readCatalogueFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::string line;
    const auto next = [&] {
        if (!std::getline(file, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };
    if (!next() || line != "name,lon,lat,diameter_km,kind")
        return {std::nullopt, CatalogueFailure::wrongHeader, 1};
    std::vector<Crater> craters;
    for (int number = 2; next(); ++number) {
        std::optional<Crater> read = crater(line);
        if (!read)
            return {std::nullopt, CatalogueFailure::badLine, number};
        craters.push_back(std::move(*read));
    }
    // A read error also ends the loop; without this check a truncated catalogue would pass as
    // complete.
    if (file.bad())
        return {};
    if (craters.empty())
        return {std::nullopt, CatalogueFailure::empty, 0};
    return {CraterCatalogue(std::move(craters)), CatalogueFailure::cannotOpen, 0};
}

}  // namespace moon
