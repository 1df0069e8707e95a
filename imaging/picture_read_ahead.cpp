/*
 * Keeps a queue of photographs loading on worker threads, oldest first. start adds at the back,
 * take removes from the front or else loads on the caller's thread, and recycle keeps one used
 * picture whose memory the next start passes to its load.
 */
#include "picture_read_ahead.h"

#include "file_access.h"

#include <algorithm>
#include <new>

namespace moon {

// threads_ is built from pictures_, so pictures_ must stay declared before it.
PictureReadAhead::PictureReadAhead(int pictures)
    : pictures_(memoryIsLimited() ? std::min(pictures, 1) : pictures), threads_(pictures_)
{
}

PictureReadAhead::~PictureReadAhead()
{
    drop();
}

void PictureReadAhead::drop()
{
    for (Reading& reading : reading_)
        reading.picture.wait();
    reading_.clear();
    spare_ = Picture();
}

void PictureReadAhead::start(const QString& fileName, PictureDepth depth)
{
    if (threads_.count() == 0)
        return;  // the picture is read when it is taken
    if (int(reading_.size()) >= pictures_) {
        reading_.front().picture.wait();
        reading_.pop_front();
    }
    reading_.push_back({fileName, depth, threads_.run([fileName, depth, spare = std::move(spare_)]() mutable {
                            return loadPicture(fileName, depth, std::move(spare));
                        })});
    // A moved-from picture need not be null, which recycle tests for.
    spare_ = Picture();
}

void PictureReadAhead::recycle(Picture picture)
{
    if (threads_.count() == 0)
        return;
    if (!spare_.isNull())
        threads_.run([spare = std::move(spare_)] {});
    spare_ = std::move(picture);
}

LoadedPicture PictureReadAhead::take(const QString& fileName, PictureDepth depth)
{
    // Only the front is compared: with A and B queued, taking B drops both and reads B anew.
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
    // The remaining readings and the spare are let go before loading, so that this load does not
    // compete with them for memory.
    drop();
    return loadPicture(fileName, depth);
}

}  // namespace moon
