// The state that lives between the window's events.
#pragma once

#include "registered_photo.h"

#include <cstdint>
#include <optional>

namespace moon {

struct WorkbenchState {
    // 0 idle, 1 photo loaded, 2 point 1 captured, 3 both points captured, 4 map
    // developed; below 0 only through undo, and then like 0.
    std::int16_t step = 0;
    double degToRad = 0.0;
    // The photo view's last row, where surface rows (down) and photo y (up)
    // meet: photoYOfRow and surfaceRow.
    std::int16_t flipHeight = 0;
    PhotoPixel refPixel1;
    PhotoPixel refPixel2;
    // A registration the user accepted from the disc's edge and the match
    // against the albedo map, or from the search with no clicks, with the
    // camera it was fitted under; develop uses it in place of the clicks'
    // until undo, a click or a load.
    std::optional<RegisteredPhoto> refinedPhoto;
};

}  // namespace moon
