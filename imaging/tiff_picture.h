// Grey TIFF photographs whose rows lie in the file as they are, read straight
// into the picture on every core. Qt's reader takes a TIFF a row at a time
// through its device, some 80 ms for a 6000 x 6000 16-bit photograph, more
// than the unfolding of its map.
#pragma once

#include <QImage>

namespace moon {

// The first picture of the TIFF file open at `descriptor` (`size` bytes), as
// Qt's reader gives it, when it is one of the plain kind: one sample of 8 or
// 16 bits per pixel, unsigned, black at zero, uncompressed in strips, rows
// from the top left, every strip whole within the file; Format_Grayscale8 or
// Format_Grayscale16. A null image for every other file, and for a picture
// beyond QImageReader's allocation limit, which Qt's reader then reads or
// refuses as it always has. Reads with pread, so the descriptor's offset
// stays where it was. `spare`, a picture done with, takes the rows when it
// has the picture's size and format and holds its pixels alone (its pages
// are then neither unmapped nor mapped and faulted in again); otherwise it is
// freed before the picture is allocated.
QImage readPlainGreyTiff(int descriptor, qint64 size, QImage spare = {});

}  // namespace moon
