#include "map_writer.h"

#include "file_access.h"
#include "gdal_library.h"

#include <system_error>

namespace moon {

MapWriter::MapWriter(bool loadGdal)
{
    if (memoryIsLimited())
        return;
    try {
        thread_ = std::thread([this, loadGdal] {
            if (loadGdal)
                gdal();
            serve();
        });
    } catch (const std::system_error&) {
        // No thread: each map is saved when its result is asked for.
    }
}

MapWriter::~MapWriter()
{
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    handedOver_.notify_one();
    thread_.join();
}

void MapWriter::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        handedOver_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty())
            return;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();  // its exceptions go to its future
        lock.lock();
    }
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
    Task task(std::move(write));
    std::future<std::optional<FileError>> written = task.get_future();
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    handedOver_.notify_one();
    return written;
}

}  // namespace moon
