// moon-develop's run: the mode the command asks for (the view centre, a
// mosaic, a session, measures, or one photo's map) carried out.
#pragma once

#include "options.h"

namespace moon {

// Returns the process exit code: 0 when every map was written (or the view
// centre printed), 1 otherwise.
int runDevelop(const DevelopCommand& command);

}  // namespace moon
