// Signs that a registration does not describe the photograph it was clicked on:
// the disc it gives against where the photo's bright pixels, the lit Moon, lie.
#pragma once

#include "develop.h"
#include "pixels.h"
#include "raster.h"
#include "registration.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace moon {

// Where a registration came from, as its warnings name the disc it gives.
enum class RegistrationSource {
    clicks,  // the two clicks alone
    fit,     // a fit to more points, to the limb or to the albedo map
    search,  // found with no clicks
    file,    // read from a saved registration
};

// Warnings, empty when the registration looks right: one of `clicks` (surface
// column and row) on a dark pixel, with nothing of a sixteenth of the brightest level
// within 2 pixels, as when the sky is clicked; many of the photo's bright pixels
// (a quarter of the brightest level or more) outside the registered disc, as
// when rows are counted from the wrong edge; or none of them near its limb, as
// when the scale is much larger than the Moon in the photo. A close-up without
// any limb in it can meet the last.
// For any kind of pixel (pixels.h); a pixel's level is the sum of its channels,
// of float pixels measured from the darkest of the photo's. The photo is
// looked at on `threads` threads, with the same result on any number.
template <typename Pixel>
QStringList implausibleRegistration(const PixelRaster<const Pixel>& photo, const Registration& registration,
                                    std::int16_t flipHeight, const std::vector<Click>& clicks, int threads,
                                    RegistrationSource source);

// The first of those checks alone: the numbers (from 0) of `clicks` that fall
// on a dark pixel, as a click on the sky does. The window asks it of each click.
template <typename Pixel>
std::vector<std::size_t> clicksOnDarkPixels(const PixelRaster<const Pixel>& photo, const std::vector<Click>& clicks,
                                            int threads);

// The warning for click `number` (from 1) at `x`, `y`, as the user gave it.
QString describeDarkClick(std::size_t number, double x, double y);

}  // namespace moon
