#include "julian_day.h"

#include <cmath>

namespace moon {

// Meeus eq. 7.1, Gregorian calendar throughout (every date this program takes
// lies after 1582).
double julianDay(int year, int month, double day)
{
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

}  // namespace moon
