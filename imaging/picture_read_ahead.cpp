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
    if (reading_.valid())
        reading_.wait();
    reading_ = {};
}

void PictureReadAhead::start(const QString& fileName, PictureDepth depth)
{
    if (reading_.valid() && fileName_ == fileName && depth_ == depth)
        return;
    drop();
    fileName_ = fileName;
    depth_ = depth;
    try {
        reading_ = std::async(std::launch::async, [fileName, depth] { return loadPicture(fileName, depth); });
    } catch (const std::system_error&) {
        // No thread: the picture is read when it is taken.
    }
}

LoadedPicture PictureReadAhead::take(const QString& fileName, PictureDepth depth)
{
    if (reading_.valid() && fileName_ == fileName && depth_ == depth) {
        try {
            LoadedPicture read = reading_.get();
            if (!read.error)
                return read;
        } catch (const std::bad_alloc&) {
        }
    }
    drop();
    return loadPicture(fileName, depth);
}

}  // namespace moon
