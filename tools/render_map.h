// Renders the sinusoidal map straight from the albedo map: the ground truth an
// unfolded photograph is compared with.
#pragma once

#include "albedo_map.h"
#include "unfold.h"

#include <QImage>

namespace moon {

// A grey picture of W + 1 by H + 1 pixels, the map raster unfold fills; pixel
// (column j, row i) takes the albedo at mapPosition(map, {j, i}).
QImage renderMap(const AlbedoMap& albedo, const MapLayout& map);

}  // namespace moon
