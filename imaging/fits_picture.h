// FITS photographs, as the cameras of telescopes write them.
#pragma once

#include "picture_files.h"

#include <QString>
#include <QtGlobal>

namespace moon {

// The card every FITS file opens with.
inline constexpr char fitsSignature[] = "SIMPLE  =                    T";

// Reads the first image of a FITS file: the primary HDU, or the first image
// extension when the primary has no axes. NAXIS = 2 and single-plane cubes are
// grey, three planes are red, green and blue, and of other cubes the first plane
// is taken. Pixel values (BZERO and BSCALE applied) are stretched linearly onto
// 0..255 between DATAMIN and DATAMAX when the header gives both in that order,
// else between the smallest and largest finite pixel; a constant picture is
// mid-grey and undefined (NaN or BLANK) pixels are black. The first row of the
// data is the bottom row of the picture. Before anything is allocated, the data
// the header declares is checked against `fileSize`, the file's length, and
// the 32-bit image (and one row of doubles) against `byteLimit` bytes.
// With PictureDepth::wholeLevels or ::own, images of whole numbers 0..255 or
// 0..65535 (BITPIX 8, or 16 with BZERO 32768, as cameras write them) keep
// their values as 8 or 16-bit grey or colour instead (undefined pixels 0).
// With PictureDepth::own all other images keep theirs too, as FloatPicture
// samples: each value the nearest float (exact for 16-bit integers and for
// floats; 32-bit integers beyond 2^24 and doubles rounded), undefined pixels
// NaN, and the stretch's range kept beside them. The file is read through
// `descriptor`, the caller's, open for reading (openForReading), and by its
// name only where the system cannot open a descriptor again by /proc.
LoadedPicture loadFitsPicture(const QString& fileName, int descriptor, qint64 fileSize, qint64 byteLimit,
                              PictureDepth depth = PictureDepth::rgb32);

}  // namespace moon
