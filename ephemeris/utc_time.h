// Checks on the calendar of a UtcTime.
#pragma once

#include "apparent_moon.h"

namespace moon {

// True when the month has that day (Gregorian leap years) and the clock reads
// 00:00:00 .. 23:59:59.999...
bool isRealUtcTime(const UtcTime& time);

}  // namespace moon
