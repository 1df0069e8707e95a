// Photographs read on threads of their own while the one before them is
// worked on, so that a session of photographs waits for the disk once, not
// once a photograph. While one is read, standard error is turned away (as
// loadPicture does to keep the image libraries quiet): what the caller prints
// on it meanwhile goes through printToStandardError.
#pragma once

#include "picture_files.h"
#include "task_threads.h"

#include <deque>
#include <future>

namespace moon {

class PictureReadAhead {
public:
    // At most `pictures` pictures are read ahead at once, each on a thread
    // of its own, started now (TaskThreads): none with 0. Under a limit on
    // the process's memory (memoryIsLimited) one at most: Qt's image plugins,
    // short of memory while loading on one thread, can leave their lock held
    // for the others.
    explicit PictureReadAhead(int pictures = 1);
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;
    ~PictureReadAhead();

    // Starts reading `fileName` as loadPicture does, after the pictures read
    // ahead so far; when as many are read ahead as may be, in place of the
    // first of them. Where no thread could be started, nothing is read ahead.
    void start(const QString& fileName, PictureDepth depth);
    // The picture `fileName` in `depth`: the first read ahead when it is this
    // one and it was read; otherwise (nothing read ahead, another picture, or
    // a failure, which may have been for want of the memory the photograph
    // before held) read now, with every picture read ahead dropped, so that
    // what is returned, failures included, is what loadPicture gives at this
    // moment.
    LoadedPicture take(const QString& fileName, PictureDepth depth);
    // Takes back a picture done with, whose memory the next picture started
    // reads into when it is a plain grey TIFF of its size and kind
    // (loadPicture's spare), and which is freed on the reader's thread
    // otherwise: unmapping a photograph's pages takes the caller some 10 ms,
    // more while other threads fault in pages of their own. With no thread
    // to read ahead, it is freed now.
    void recycle(Picture picture);

private:
    struct Reading {
        QString fileName;
        PictureDepth depth;
        std::future<LoadedPicture> picture;
    };
    // Waits for the pictures read ahead and drops them.
    void drop();

    int pictures_;
    std::deque<Reading> reading_;
    Picture spare_;  // recycled, for the next picture started
    TaskThreads threads_;
};

}  // namespace moon
