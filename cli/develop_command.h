// moon-develop's work: load the photo, register it from the two clicks, unfold
// the map and save it, reporting each step's failure on stderr.
#pragma once

#include "options.h"

namespace moon {

// Returns the process exit code: 0 when the map was written, 1 otherwise.
int runDevelop(const DevelopCommand& command);

}  // namespace moon
