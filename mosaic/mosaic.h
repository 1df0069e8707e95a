// Mosaics: one map from many registered photographs. Each map pixel
// takes the weighted mean of the photographs that show it, each weighted by how
// face-on it sees the pixel and by how far the pixel lies from its frame's
// edge, so that seams are feathered and every region comes from the
// photographs that show it best. Photographs are handed over one at a time;
// only the map's sums stay in memory. Here, what the compositor
// (compositor.h) and the exposure survey (exposure_survey.h) both take.
#pragma once

#include "unfold.h"

#include <optional>

namespace moon {

// One registered photograph of a mosaic; its pixels are handed over separately.
struct MosaicPhoto {
    RegisteredPhoto registered;
    // The selenographic position under the Sun, when known: then only the lit
    // side of the Moon counts.
    std::optional<SelenoPosition> subsolar;
};

// How a photograph's levels are brought onto the mosaic's: gain * level +
// offset, levels and offset as fractions of the photograph's full scale.
struct Exposure {
    double gain = 1.0;
    double offset = 0.0;
};

// How much a photograph counts at a map pixel: the cosine of the emission
// angle, times the distance from the frame's nearest edge as a fraction of
// featherFraction of the frame's shorter side (1 beyond that), times the
// cosine of the Sun's incidence as a fraction of sunFeather when the Sun's
// direction is known (1 beyond that); 0 off the frame, on the far side and on
// the night side.
inline constexpr double featherFraction = 0.1;
inline constexpr double sunFeather = 0.1;

}  // namespace moon
