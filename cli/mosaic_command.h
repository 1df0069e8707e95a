// moon-develop --mosaic: every photo of a session's CSV file into one map.
#pragma once

#include "options.h"

namespace moon {

// Registers every line's photo (reading it and, unless --no-match, sampling it
// for the exposures), then reads each again and adds it to the mosaic, which
// is written once all are in. With the Sun's direction (the subsolar point of
// --time, or of a line's own time) only the lit side of each photo counts. A line that cannot be read
// or registered is named and left out. Returns the exit code: 0 when every
// line went in, 1 otherwise, and 1 with nothing written when no photo shows
// any of the map.
int developMosaic(const DevelopCommand& base);

}  // namespace moon
