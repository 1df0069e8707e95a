// Grey pictures as the tools write them: 8 bits per pixel with a grey palette,
// so that a BMP file stays a third of its 24-bit size.
#pragma once

#include <QImage>

namespace moon {

// A black picture of the given size, Format_Indexed8 with palette index = grey level.
QImage greyImage(int width, int height);

}  // namespace moon
