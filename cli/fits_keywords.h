// What a FITS map's header says of the photograph it came from.
#pragma once

#include "fits_map.h"
#include "map_projection.h"
#include "options.h"

#include <vector>

namespace moon {

// What a FITS map's header says besides its world coordinates, the map and
// the registered photograph (registrationKeywords): the photograph's name and,
// when known, the time it was taken.
std::vector<FitsKeyword> fitsKeywords(const DevelopCommand& command, const MapLayout& layout);

}  // namespace moon
