// A text progress bar on stderr, fed by unfold's per-row callback.
#pragma once

#include "unfold.h"

namespace moon {

// A row callback for a map of `rows` rows that redraws the bar whenever the
// whole percentage changes, so at most about 100 times, and ends the line after
// the last row.
RowDone progressBar(int rows);

}  // namespace moon
