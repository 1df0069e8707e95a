// moon-develop's work: load each photo, register it from the two clicks, unfold
// the map and save it, reporting on stdout and each failure on stderr.
#pragma once

#include "options.h"

namespace moon {

// Returns the process exit code: 0 when every map was written (or the view
// centre printed), 1 otherwise.
int runDevelop(const DevelopCommand& command);

}  // namespace moon
