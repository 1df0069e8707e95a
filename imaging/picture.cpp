/*
 * Makes a picture with another's image format or, for floats, its channel count and stretch
 * levels.
 */
#include "picture.h"

#include <new>

namespace moon {

Picture Picture::blank(int width, int height) const
{
    if (!holdsFloats())
        return QImage(width, height, image.format());
    FloatPicture blank{width, height, floats.channels, {}, floats.low, floats.high};
    try {
        // Widened first, so that the product is not computed in int.
        blank.samples.resize(std::size_t(width) * height * floats.channels);
    } catch (const std::bad_alloc&) {
        return {};
    }
    return blank;
}

}  // namespace moon
