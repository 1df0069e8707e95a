#include "map_writer.h"

#include "file_access.h"
#include "gdal_library.h"
#include "helper_threads.h"

#include <thread>

namespace moon {

MapWriter::MapWriter(bool loadGdal) : writing_(memoryIsLimited() ? 0 : 1)
{
    if (!loadGdal || !inBackground())
        return;
    // No thread starts while GDAL loads: the helpers that read and unfold the
    // photo (one a core) are started first.
    runOnHelpers(int(std::thread::hardware_concurrency()) - 1, [] {});
    writing_.run([] { gdal(); });
}

std::future<std::optional<FileError>> MapWriter::save(std::shared_ptr<const Picture> map, QString fileName,
                                                      std::optional<MapCrs> crs, std::vector<FitsKeyword> keywords,
                                                      std::optional<RegisteredPhoto> photo,
                                                      std::shared_ptr<const RowsDrawn> drawn)
{
    auto write = [map = std::move(map), fileName = std::move(fileName), crs = std::move(crs),
                  keywords = std::move(keywords), photo = std::move(photo), drawn = std::move(drawn)]() mutable {
        std::optional<FileError> error = saveMap(*map, fileName, crs, keywords, photo, drawn.get());
        map.reset();  // now, not when the result is taken
        return error;
    };
    if (!inBackground())
        return std::async(std::launch::deferred, std::move(write));
    return writing_.run(std::move(write));
}

}  // namespace moon
