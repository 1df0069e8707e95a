// moon-develop's develop of one photo: load it, register it, unfold the map
// and save it, reporting on stdout.
#pragma once

#include "align.h"
#include "map_writer.h"
#include "options.h"
#include "picture_read_ahead.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <future>
#include <optional>
#include <string>

namespace moon {

// A session's photographs and maps: the reader that may have this line's photo
// read ahead, and the photo of the next line, which it reads while this one is
// unfolded and written; the writer that writes this line's map while the next
// line is read and unfolded; and what is to be printed before anything of this
// line is (the report of the line before, once its map is whole); and, once
// the line's photo is registered with no clicks, before anything of it is
// printed, what its report says of the session's camera roll.
struct SessionWork {
    PictureReadAhead& reader;
    QString nextPhoto;
    MapWriter& writer;
    std::function<void()> beforePrinting;
    std::function<QJsonValue(const Registration&)> cameraRoll;
};

// A map of a session still being written, and its report.
struct MapInFlight {
    std::future<std::optional<FileError>> written;
    std::function<void()> report;

    // Waits until the map is whole and prints its report; or returns why it
    // was not written.
    QString land();
};

// What developMap leaves: the reason it failed, or in a session the map
// still being written, whose report is printed when it lands.
struct DevelopedMap {
    QString error;
    std::optional<MapInFlight> inFlight = std::nullopt;
};

// Develops one photo into its map file; the reason when it cannot.
// `progressLabel` goes before the progress bar, to say which photograph of a
// session it is.
// The map is written as it is unfolded, by a writer that loads GDAL, for a
// TIFF map, while the photo is read and unfolded. In a session the map may
// be left in flight; a line that writes more beside its map (--labels,
// --save-registration) or times its steps (--timings) waits for it.
DevelopedMap developMap(const DevelopCommand& command, const std::string& progressLabel = {},
                        const std::optional<SessionWork>& session = {});

}  // namespace moon
