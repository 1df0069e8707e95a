/*
 * Builds an indexed picture whose pixel values are themselves grey levels.
 */
#include "grey_image.h"

namespace moon {

QImage greyImage(int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> palette(256);
    for (int level = 0; level < 256; ++level)
        palette[level] = qRgb(level, level, level);
    image.setColorTable(palette);
    // QImage leaves new pixels uninitialised.
    image.fill(0);
    return image;
}

}  // namespace moon
