// A session's CSV file for moon-develop --batch: one photo per line,
//   photo,output,click1col,click1row,click2col,click2row[,ref1lon,ref1lat,
//   ref2lon,ref2lat,viewlon,viewlat,mapw,maph,mapcentrelon,mapcentrelat
//   [,pointcol,pointrow,pointlon,pointlat]...]
// Each further point, four fields after the sixteen, is a reference point
// beyond the two clicks for a registration by least squares. A feature's
// name in ref1lon, ref2lon, mapcentrelon or pointlon, with the latitude's
// field empty, gives the catalogue's position of that feature.
#pragma once

#include "file_error.h"
#include "options.h"

#include <vector>

namespace moon {

// One line to develop, or why it cannot be.
struct BatchLine {
    int number = 0;  // the line of the file it starts on, from 1
    std::optional<DevelopCommand> command;
    QString error;
    // The line's photo field as a path, also when the line is refused: no
    // output of the session may replace it. Empty when the field is.
    QString photo;
};

struct BatchFile {
    std::vector<BatchLine> lines;
    std::optional<FileError> error;  // the file could not be read
    QString refusal;                 // what is wrong with its header, which refuses every line

    // Why none of its lines can be developed: the file cannot be read, or its
    // header refuses them all. Empty when they can be.
    QString problem() const;
};

// The lines of `fileName` as commands: `base` with the line's photo, output and
// clicks, and its texts where the line's fields are not empty. The file is read
// as RFC 4180 says (quoted fields, doubled quotes; CR LF, LF or CR between
// lines), its names byte for byte. Blank lines, lines starting with "#" and a
// header whose first field is "photo" are skipped; relative paths are taken
// from the file's folder. When `base` makes a mosaic, a line's output may be
// empty. Without a header the fields are taken by their position; a header
// names each column, in any order, by the names above, and the fields are
// taken by those names (a name it does not know, or names twice, refuses the
// file). A column named "time" gives a line's time, as --time takes it: its
// view centre (seen from base's site) and its Sun, in place of viewlon and
// viewlat; one named "near" the rough centre of a close-up registered with no
// clicks, LON,LAT (quoted) or a feature's name, in place of --near.
BatchFile readBatchFile(const QString& fileName, const DevelopCommand& base);

}  // namespace moon
