// What a FITS map's header says of the photograph it came from.
#pragma once

#include "develop.h"
#include "fits_map.h"
#include "map_projection.h"
#include "options.h"

#include <vector>

namespace moon {

// What a FITS map's header says besides its world coordinates and the map:
// the registration, the view centre and, when known, the time the photograph
// was taken.
std::vector<FitsKeyword> fitsKeywords(const DevelopCommand& command, const DevelopPlan& plan, const MapLayout& layout);

}  // namespace moon
