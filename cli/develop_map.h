// moon-develop's develop of one photo: load it, register it, unfold the map
// and save it, reporting on stdout.
#pragma once

#include "align.h"
#include "options.h"
#include "picture_read_ahead.h"

#include <QString>

#include <optional>
#include <string>

namespace moon {

// A session's photographs: the reader that may have this line's photo read
// ahead, and the photo of the next line, which it reads while this one is
// unfolded and written; not under a progress bar, as standard error is
// turned away while a photo is read.
struct SessionReads {
    PictureReadAhead& reader;
    QString nextPhoto;
};

// Develops one photo into its map file; the reason when it cannot.
// `progressLabel` goes before the progress bar, to say which photograph of a
// session it is; `fitted`, when given, receives the registration's fit.
// GDAL, for a TIFF map, loads while the photo is read and unfolded.
QString developMap(const DevelopCommand& command, const std::string& progressLabel = {},
                   std::optional<Alignment>* fitted = nullptr, const std::optional<SessionReads>& session = {});

}  // namespace moon
