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

// While it lives, the file `name` is removed when one of those signals ends
// the program. A few files may be registered at once; beyond that the file is
// not (the write goes on as before).
class UnfinishedFile {
public:
    explicit UnfinishedFile(const QByteArray& name);
    ~UnfinishedFile();
    // The file stays registered in the one moved to.
    UnfinishedFile(UnfinishedFile&& other) noexcept : slot_(std::exchange(other.slot_, -1)) {}
    UnfinishedFile& operator=(UnfinishedFile&&) = delete;

private:
    int slot_;
};

}  // namespace moon
