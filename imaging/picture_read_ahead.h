// A photograph read on a thread of its own while the one before it is worked
// on, so that a session of photographs waits for the disk once, not once a
// photograph. At most one picture is read ahead at a time. While it is read,
// standard error is turned away (as loadPicture does to keep the image
// libraries quiet): what the caller prints on it meanwhile goes through
// printToStandardError.
#pragma once

#include "picture_files.h"

#include <future>

namespace moon {

class PictureReadAhead {
public:
    PictureReadAhead() = default;
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;
    ~PictureReadAhead();

    // Starts reading `fileName` as loadPicture does, in place of the picture
    // read ahead so far unless it is this one. Where no thread can be
    // started, nothing is read ahead.
    void start(const QString& fileName, PictureDepth depth);
    // The picture `fileName` in `depth`: the one read ahead when it is this
    // one and it was read; otherwise (nothing read ahead, another picture, or
    // a failure, which may have been for want of the memory the photograph
    // before held) read now, so that what is returned, failures included, is
    // what loadPicture gives at this moment.
    LoadedPicture take(const QString& fileName, PictureDepth depth);

private:
    // Waits for the picture read ahead and drops it.
    void drop();

    QString fileName_;
    PictureDepth depth_ = PictureDepth::rgb32;
    std::future<LoadedPicture> reading_;
};

}  // namespace moon
