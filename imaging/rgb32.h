// Pictures as the geometry reads them: 32-bit 0xFFRRGGBB pixels.
#pragma once

#include <QImage>

namespace moon {

// `picture` as Format_RGB32, the same pixels Qt's own conversion gives. Grey and
// palette pictures, the usual astronomical photographs, are converted on every
// core: for a large photograph the conversion otherwise takes longer than
// reading the file. A null image when the memory cannot be had.
QImage toRgb32(const QImage& picture);

}  // namespace moon
