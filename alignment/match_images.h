// Grey images the fits own while they run, and the filters they compare
// photographs through: box blurs close to a Gaussian, halvings, and the
// band-pass of logarithms that leaves an image's detail without its shading.
// Each is made row by row or line by line, the same on any number of
// `threads`.
#pragma once

#include "grey_raster.h"
#include "registered_photo.h"

#include <cstdint>

#include <cstddef>
#include <vector>

namespace moon {

// A copy of a raster's levels.
GreyLevels imageOf(const GreyRaster& raster);

// Three box passes each way: close to a Gaussian of `sigma` pixels.
GreyLevels blurred(GreyLevels image, double sigma, int threads = 1);

// Each pixel the mean of a 2 x 2 block.
GreyLevels halved(const GreyRaster& image, int threads = 1);
GreyLevels halved(const GreyLevels& image, int threads = 1);

// Halved until each pixel averages `factor` x `factor` pixels (a power of two;
// a copy below 2), the first halving read from `image` itself rather than
// from a copy of it.
GreyLevels halvedTo(const GreyRaster& image, double factor, int threads = 1);

// The band images are compared in: the difference of Gaussians of their
// logarithms, with `floor` added so that the sky stays finite.
GreyLevels bandPassed(const GreyLevels& image, double floor, int threads = 1);

// The same band taken over the pixels where `mask` is 1 only: each Gaussian
// the mean of the logarithms it reaches inside the mask, so that a step at
// the mask's edge (the limb's fall to the sky, the terminator's to the night)
// does not leak into the band inside. Zero where the mask reaches nothing.
GreyLevels bandPassed(const GreyLevels& image, double floor, const GreyLevels& mask, int threads = 1);

// Level pixel of a full-resolution surface position on an image whose pixels
// each average factor x factor pixels (pixel centres at whole numbers at both
// resolutions).
inline double toLevel(double fullResolution, double factor)
{
    return (fullResolution + 0.5) / factor - 0.5;
}

// The albedo map as `placing` draws it on an image of `width` x `height`
// pixels, each averaging `factor` x `factor` pixels of the photo (photo
// y = placing.flipHeight - row): zero off the disc.
GreyLevels drawAlbedo(int width, int height, double factor, const RegisteredPhoto& placing, const GreyRaster& albedo,
                      int threads = 1);

// The value a share `q` (0..1) of `values` lies below.
double percentile(std::vector<float> values, double q);

// The same value of `values` none of which is negative or NaN (magnitudes),
// found without reordering them: their bits read as whole numbers sort as
// they do, and counts of each digit of the bits in turn, taken in parts on
// `threads` threads, narrow down to it. Any other values are handed to
// percentile.
double percentileOfMagnitudes(const std::vector<float>& values, double q, int threads = 1);

}  // namespace moon
