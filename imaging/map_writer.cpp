#include "map_writer.h"

#include "file_access.h"
#include "gdal_library.h"
#include "helper_threads.h"

#include <thread>

namespace moon {

MapWriter::MapWriter(bool loadGdal) : landing_(memoryIsLimited() ? 0 : 1), writing_(memoryIsLimited() ? 0 : 1)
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
        WrittenMapFile file = writeMapFile(*map, fileName, crs, keywords, photo, drawn.get());
        map.reset();  // now, not when the result is taken
        return file;
    };
    if (!inBackground())
        return std::async(std::launch::deferred, [write = std::move(write)]() mutable { return landMapFile(write()); });
    // The map is landed on the landing thread, in the order written, while
    // this thread writes the next: its sync waits for the disk.
    auto landed = std::make_shared<std::promise<std::optional<FileError>>>();
    std::future<std::optional<FileError>> result = landed->get_future();
    writing_.run([this, write = std::move(write), landed]() mutable {
        const auto land = [landed](WrittenMapFile file) {
            try {
                landed->set_value(landMapFile(std::move(file)));
            } catch (...) {
                landed->set_exception(std::current_exception());
            }
        };
        try {
            WrittenMapFile file = write();
            if (landing_.count() == 0)
                land(std::move(file));
            else
                landing_.run([land, file = std::move(file)]() mutable { land(std::move(file)); });
        } catch (...) {
            landed->set_exception(std::current_exception());
        }
    });
    return result;
}

}  // namespace moon
