// Files still being written under a temporary name, which an interrupted
// program removes before it ends: a map that SIGINT (Ctrl+C), SIGTERM or
// SIGHUP stops half-way leaves no half-written temporary beside the target.
// SIGKILL cannot be caught; what it leaves, only its name tells.
#pragma once

#include <QByteArray>

#include <utility>

namespace moon {

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove the files
// registered below and then end the program by that signal, as it would have
// ended without them (the same exit status for the shell).
void removeUnfinishedFilesOnSignals();

// While it lives, its file is removed when one of those signals ends the
// program. A few files may be registered at once; beyond that the file is
// not (the write goes on as before).
class UnfinishedFile {
public:
    // Creates the file of the mkostemp template `name` (its XXXXXX filled
    // in), registered as one step that no ending signal comes between, on
    // this thread or another: once a signal has begun to end the program, no
    // file is created (-1, errno EINTR). The new file's descriptor, or -1
    // with errno set.
    static UnfinishedFile create(QByteArray& name, int& descriptor);
    ~UnfinishedFile();
    // The file stays registered in the one moved to.
    UnfinishedFile(UnfinishedFile&& other) noexcept : slot_(std::exchange(other.slot_, -1)) {}
    UnfinishedFile& operator=(UnfinishedFile&&) = delete;

private:
    UnfinishedFile() : slot_(-1) {}
    int slot_;
};

}  // namespace moon
