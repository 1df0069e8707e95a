// Delta T = TT - UT in seconds for a month of 1900..2150.
#pragma once

namespace moon {

double deltaTSeconds(int year, int month);

}  // namespace moon
