// Picture files in and out: photographs of any format Qt can read and FITS, maps
// written as 24-bit BMP, PNG or TIFF, and the plain rasters the geometry works on.
// File names are taken byte for byte (file_access.h).
#pragma once

#include "file_error.h"
#include "fits_map.h"
#include "map_projection.h"
#include "picture.h"
#include "raster.h"
#include "rows_drawn.h"
#include "unfinished_files.h"

#include <QImage>
#include <QString>

#include <optional>

namespace moon {

// A loaded photograph, or a null picture and why.
struct LoadedPicture : Picture {
    std::optional<FileError> error;
};

// Reads a picture by its content, whatever its name ends with: FITS as
// loadFitsPicture reads it, anything else through Qt's readers. Pictures up to
// the decoder allocation limit of 2 GiB load, e.g. 16000 x 16000 pixels of 32 bits.
// Only regular files are read. A BMP or JPEG file that ends before its picture
// does is refused as cut short, where Qt would fill the rest with black or grey.
// What the image libraries log on the way is not printed: the error says it.
// A relative name is taken against the current directory.
// With PictureDepth::wholeLevels the picture keeps its depth and channels as
// inMapDepth gives them, a FITS photograph its values when they are whole
// numbers of 8 or 16 bits, other FITS photographs stretched onto 8 bits as
// PictureDepth::rgb32 gives them. PictureDepth::own keeps those too, as float
// samples (loadFitsPicture), for maps in the photograph's own depth.
// `spare`, a picture done with, lends its memory to a plain grey TIFF of its
// size and kind (readPlainGreyTiff) and is freed before any other is read.
enum class PictureDepth { rgb32, wholeLevels, own };
LoadedPicture loadPicture(const QString& fileName, PictureDepth depth = PictureDepth::rgb32, Picture spare = {});

// Writes `text` on standard error, also while it is turned away from the
// image libraries as a picture is read or written on another thread.
void printToStandardError(QByteArrayView text);
// Whether standard error, as printToStandardError writes to it, is a terminal.
bool standardErrorIsTerminal();

// A photograph as the window holds it: `own` in its own depth and channels as
// PictureDepth::own loads it, for the map, and `shown`, Format_RGB32, what the
// screen shows and loadPicture gives with PictureDepth::rgb32. The file is
// read once, a FITS file twice.
struct LoadedPhotograph {
    Picture own;
    QImage shown;
    std::optional<FileError> error;
    // Whether `shown` holds `own`'s very pixels, as for an 8-bit colour
    // photograph other than FITS: a map drawn from either is the same.
    bool shownIsOwn = false;
};
LoadedPhotograph loadPhotograph(const QString& fileName);

// Writes `image` in the format its name ends with, in any case: .bmp as a 24-bit
// BMP, .png, or .tif / .tiff as writeGeoTiff writes it, georeferenced by `crs`
// when given. The bytes go to a temporary file beside the target (beside the
// file a symbolic link leads to), renamed over it only once complete and on
// disk, so an existing file is either replaced whole or left as it was. Only
// regular files are replaced, and nothing is written through a symbolic link
// that leads nowhere (it would replace the link). Any other name is refused as
// unknownFormat.
// .fits and .fit take the map as writeFitsMap writes it, with `fitsKeywords`.
// With `photo`, the registered photograph the map was unfolded from, a TIFF's
// metadata and a FITS header say where the Moon lies on it.
// Float samples go into TIFF and FITS only (mapHoldsPixels).
// With `drawn`, `image` is still being drawn on other threads: a TIFF is
// written strip by strip as `drawn` has the rows (writeGeoTiff), any other
// format once the whole map is drawn; the file's bytes are the same. When the
// drawing is abandoned, nothing is written (cannotWrite).
std::optional<FileError> saveMap(const Picture& image, const QString& fileName, const std::optional<MapCrs>& crs = {},
                                 const std::vector<FitsKeyword>& fitsKeywords = {},
                                 const std::optional<RegisteredPhoto>& photo = {}, const RowsDrawn* drawn = nullptr);

// A map written whole under a temporary name beside the file it replaces,
// not yet on disk nor in that file's place: saveMap in two halves, for a
// writer that writes the next map while this one goes to the disk.
// writeMapFile is saveMap up to the sync, landMapFile syncs the file and
// renames it over its target; saveMap is the one, then the other. Until it
// is landed the temporary is removed by a signal that ends the program, and
// when the landing fails or the written map is dropped unlanded.
class WrittenMapFile {
public:
    WrittenMapFile(FileError error);
    WrittenMapFile(QByteArray temporary, QByteArray target, QString fileName, UnfinishedFile unfinished);
    WrittenMapFile(WrittenMapFile&& other) noexcept;
    WrittenMapFile& operator=(WrittenMapFile&&) = delete;
    ~WrittenMapFile();

    // Why the map could not be written; nothing of it is left then.
    const std::optional<FileError>& error() const { return error_; }

private:
    friend std::optional<FileError> landMapFile(WrittenMapFile file);

    std::optional<FileError> error_;
    QByteArray temporary_;  // empty once landed or moved from
    QByteArray target_;
    QString fileName_;
    std::optional<UnfinishedFile> unfinished_;
};
WrittenMapFile writeMapFile(const Picture& image, const QString& fileName, const std::optional<MapCrs>& crs = {},
                            const std::vector<FitsKeyword>& fitsKeywords = {},
                            const std::optional<RegisteredPhoto>& photo = {}, const RowsDrawn* drawn = nullptr);
std::optional<FileError> landMapFile(WrittenMapFile file);
// Whether saveMap writes a map named `fileName` through GDAL: a TIFF.
bool writtenByGdal(const QString& fileName);
// Whether saveMap writes a picture of this name: BMP, PNG or TIFF. FITS maps,
// which it also writes, are data for other tools rather than pictures.
bool isMapFormatName(const QString& fileName);

// Whether a map named `fileName` keeps pixels of `picture`'s kind: a BMP
// holds 8 bits a channel only, a PNG no floating-point values.
bool mapHoldsPixels(const QString& fileName, const Picture& picture);

// Why `fileName` cannot take a map, as far as can be told before one is made:
// saveMap's format is unknown, the name (after symbolic links) is something
// other than a regular file, a symbolic link that leads nowhere, or, unless
// `replaceProtected`, a write-protected file (isWriteProtected). Empty when it can.
std::optional<FileError> mapTargetError(const QString& fileName, bool replaceProtected = false);
// The same for any file the program writes whole in place of an old one,
// whatever its format: all but the format's check.
std::optional<FileError> fileTargetError(const QString& fileName, bool replaceProtected = false);

// Why a map of `width` x `height` pixels cannot be written as `fileName`
// says: more than its format holds (a BMP's sizes are 32-bit signed numbers,
// so its file stays below 2 GiB). Empty when it can.
std::optional<FileError> mapSizeError(const QString& fileName, int width, int height);

// The pixels of a Format_RGB32 image as the geometry sees them.
Raster rasterOf(QImage& image);
ConstRaster rasterOf(const QImage& image);

}  // namespace moon
