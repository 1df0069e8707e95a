// The catalogue file: a CSV of UTF-8 lines "name,lon,lat,diameter_km,kind"
// after a header line naming those five fields.
#pragma once

#include "crater_catalogue.h"

#include <optional>
#include <string>

namespace moon {

enum class CatalogueFailure {
    cannotOpen,   // no such file, or not readable
    wrongHeader,  // the first line is not the header
    badLine,      // a line without five fields, a number that is none or out of range, an empty name
    empty,        // a header and no feature
};

struct CatalogueFileResult {
    std::optional<CraterCatalogue> catalogue;
    CatalogueFailure failure = CatalogueFailure::cannotOpen;
    int line = 0;  // with badLine, the line (from 1) that is wrong
};

CatalogueFileResult readCatalogueFile(const std::string& path);

}  // namespace moon
