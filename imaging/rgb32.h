// Pictures as the geometry reads them: 32-bit 0xFFRRGGBB pixels.
#pragma once

#include "picture.h"

#include <QImage>

namespace moon {

// `picture` as Format_RGB32. Pictures of 8 bits or fewer per channel keep the
// same pixels Qt's own conversion gives; grey and palette pictures, the usual
// astronomical photographs, are converted on every core: for a large photograph
// the conversion otherwise takes longer than reading the file. A picture of 16
// bits per channel (grey or colour, as planetary cameras write them) is
// stretched linearly onto 0..255 between its own darkest and brightest level
// over all its colour channels, so that a 12-bit photograph keeps its 4096
// levels' worth of tone instead of the 16 its top 8 bits hold; alpha is left
// out. A null image when the memory cannot be had.
QImage toRgb32(const QImage& picture);

// `picture` in the nearest of the four formats unfold draws maps in: 8 and
// 16-bit grey stay as they are (and a palette of greys becomes 8-bit grey),
// 16-bit colour becomes RGBX64 (alpha left out), everything else toRgb32.
QImage inMapDepth(const QImage& picture);

// Float samples stretched linearly onto 0..255 between the picture's low and
// high, as FITS photographs are shown; NaN black. A null image when the memory
// cannot be had.
QImage toRgb32(const FloatPicture& picture);

// The 8-bit level of `value` stretched linearly from `low`..`high` onto 0..255,
// rounded, values beyond the range clamped to its ends; mid-grey (128) when the
// range is empty, as for a picture of one level.
quint8 stretchedLevel(double value, double low, double high);

}  // namespace moon
