// Maps put on disk on threads of their own while the caller goes on: a
// session's map is written while the next photograph is unfolded, and a TIFF
// map's strips are written while the map is still being unfolded. One thread
// writes every map, one after another in the order they are handed over, so
// that GDAL (which opens PROJ's database once a thread) is set up once; a
// second syncs each written map and renames it over its target, in the same
// order, while the first writes the next.
#pragma once

#include "picture_files.h"
#include "task_threads.h"

#include <future>
#include <memory>

namespace moon {

class MapWriter {
public:
    // Starts the writing and landing threads; with `loadGdal` the writing
    // thread loads GDAL first, so that its libraries load while the caller
    // reads and unfolds the first photo. Under a limit on the process's
    // memory (memoryIsLimited) no thread is started, as none is when the
    // system cannot start one: each map is then saved on the caller's thread
    // when its result is asked for, after the photo is gone (a static
    // constructor of GDAL's libraries that runs short of memory ends the
    // program, and only one map is held); without a landing thread the
    // writing thread lands each map itself. The writer ends once every map
    // handed over is landed.
    explicit MapWriter(bool loadGdal = false);

    // Whether maps are written on the thread of their own.
    bool inBackground() const { return writing_.count() > 0; }

    // Saves `map` as saveMap does, after the maps handed over before it, and
    // gives saveMap's result once the file is whole (or not written). The
    // writer holds `map` until it is written; with `drawn` the map may still
    // be being drawn, and the caller must then reach or abandon its last row.
    std::future<std::optional<FileError>> save(std::shared_ptr<const Picture> map, QString fileName,
                                               std::optional<MapCrs> crs = {},
                                               std::vector<FitsKeyword> keywords = {},
                                               std::optional<RegisteredPhoto> photo = {},
                                               std::shared_ptr<const RowsDrawn> drawn = {});

private:
    TaskThreads landing_;  // before writing_, whose last maps it lands after writing_ has ended
    TaskThreads writing_;
};

}  // namespace moon
