// moon-develop --batch: each line of a session's CSV file developed into its own map.
#pragma once

#include "options.h"

namespace moon {

// Develops every line's photo as a single develop would, each photo read
// while the one before it is unfolded and written. A line that cannot be
// developed is named and the others go on; frames registered with no clicks
// share the session's camera roll. Returns the exit code: 0 when every map
// was written, 1 otherwise.
int developBatch(const DevelopCommand& base);

}  // namespace moon
