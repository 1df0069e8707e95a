// The grey levels the fits read (GreyRaster, raster.h), sampled between
// pixels: the photograph's levels in any depth, the images the fits make of
// them while they run, and the albedo map (equirectangular, longitude -180 at
// the left edge, latitude +90 at the top).
#pragma once

#include "disc.h"
#include "raster.h"

namespace moon {

// The fits' sampler: bilinear between pixel centres at whole positions; the
// caller keeps (column, row) within 0 .. width - 1 and 0 .. height - 1, and
// the last column and row blend no further. It takes the neighbours'
// differences in the levels' single precision. The maps sample the photograph
// with bilinearForMaps (geometry/unfolding.h), in double, pixels beyond the
// picture black, rounded to the photograph's depth: one sampler for both would
// move either the fits' results or the maps' pixels.
double bilinearForFits(const GreyRaster& raster, double column, double row);

// The level of an equirectangular map at a selenographic position, bilinear
// between pixel centres. Column c is centred on longitude -180 + 360 (c + 1/2)
// / width and row r on latitude 90 - 180 (r + 1/2) / height; longitude wraps
// round the globe, and a latitude beyond a pole continues across it onto the
// meridian half a turn away.
double equirectangularLevel(const GreyRaster& map, SelenoPosition position);

}  // namespace moon
