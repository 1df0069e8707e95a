// moon-develop --measure: distances on the Moon between positions of a
// registered photo and, with the time, heights from shadows.
#pragma once

#include "options.h"

namespace moon {

// Registers the command's photo as a develop would and prints each measure;
// returns the exit code: 0 when every measure was made, 1 otherwise.
int runMeasure(const DevelopCommand& command);

}  // namespace moon
