// The grey levels the fits read: one float level per pixel, rows from the
// top. The photograph's levels in any depth, the images the fits make of them
// while they run, and the albedo map (equirectangular, longitude -180 at the
// left edge, latitude +90 at the top).
#pragma once

#include "disc.h"
#include "raster.h"

#include <cstddef>
#include <vector>

namespace moon {

// Levels owned elsewhere, as a picture's pixels are.
using GreyRaster = PixelRaster<const float>;

// Levels owned, and read as a GreyRaster.
struct GreyLevels {
    int width = 0;
    int height = 0;
    std::vector<float> levels;

    GreyLevels() = default;
    GreyLevels(int width, int height, float level = 0.0f)
        : width(width), height(height), levels(std::size_t(width) * height, level)
    {
    }
    float& at(int column, int row) { return levels[std::size_t(row) * width + column]; }
    float at(int column, int row) const { return levels[std::size_t(row) * width + column]; }
    GreyRaster raster() const { return {levels.data(), width, height, width}; }
};

// Bilinear between pixel centres at whole positions; the caller keeps
// (column, row) within 0 .. width - 1 and 0 .. height - 1.
double bilinear(const GreyRaster& raster, double column, double row);

// The level of an equirectangular map at a selenographic position, bilinear
// between pixel centres. Column c is centred on longitude -180 + 360 (c + 1/2)
// / width and row r on latitude 90 - 180 (r + 1/2) / height; longitude wraps
// round the globe, and a latitude beyond a pole continues across it onto the
// meridian half a turn away.
double equirectangularLevel(const GreyRaster& map, SelenoPosition position);

}  // namespace moon
