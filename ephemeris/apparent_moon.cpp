#include "apparent_moon.h"

namespace moon {

std::optional<UtcTime> parseUtcTime(std::string_view)
{
    return std::nullopt;
}

ApparentMoonResult apparentMoon(const UtcTime&, const std::optional<ObserverSite>&)
{
    return {std::nullopt, EphemerisFailure::dateOutOfRange};
}

}  // namespace moon
