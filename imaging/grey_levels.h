// A picture's grey levels as the registration fits read them.
#pragma once

#include "raster.h"
#include "picture.h"

#include <QImage>

namespace moon {

// 16-bit pictures keep their 16 bits (levels 0..65535), all others are read
// as 8-bit grey (0..255), colours by Qt's grey conversion.
GreyLevels greyLevels(const QImage& image);
// Float samples as the 8-bit grey of their stretch (toRgb32), the levels the
// fits see of the same photograph in the window.
GreyLevels greyLevels(const Picture& picture);

}  // namespace moon
