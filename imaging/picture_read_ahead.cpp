#include "picture_read_ahead.h"

#include <new>
#include <system_error>

namespace moon {

PictureReadAhead::~PictureReadAhead()
{
    drop();
}

void PictureReadAhead::drop()
{
    for (Reading& reading : reading_)
        reading.picture.wait();
    reading_.clear();
}

void PictureReadAhead::start(const QString& fileName, PictureDepth depth)
{
    if (int(reading_.size()) >= pictures_) {
        reading_.front().picture.wait();
        reading_.pop_front();
    }
    try {
        reading_.push_back(
            {fileName, depth, std::async(std::launch::async, [fileName, depth] { return loadPicture(fileName, depth); })});
    } catch (const std::system_error&) {
        // No thread: the picture is read when it is taken.
    }
}

LoadedPicture PictureReadAhead::take(const QString& fileName, PictureDepth depth)
{
    if (!reading_.empty() && reading_.front().fileName == fileName && reading_.front().depth == depth) {
        std::future<LoadedPicture> picture = std::move(reading_.front().picture);
        reading_.pop_front();
        try {
            LoadedPicture read = picture.get();
            if (!read.error)
                return read;
        } catch (const std::bad_alloc&) {
        }
    }
    drop();
    return loadPicture(fileName, depth);
}

}  // namespace moon
