#include "unfinished_files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

namespace moon {
namespace {

// A signal handler may call only async-signal-safe functions and read only
// lock-free atomics: the names are kept in fixed buffers, each published by
// its flag once written.
struct Slot {
    std::atomic<bool> taken{false};  // claimed by an UnfinishedFile
    std::atomic<bool> armed{false};  // `name` is complete
    char name[PATH_MAX];
};
Slot files[8];
static_assert(std::atomic<bool>::is_always_lock_free);

// A file is created and registered between `creating` counted up and down,
// with the ending signals blocked on that thread; a handler on another thread
// sets `ending` and waits for the count to fall before it removes the files,
// so that no file is created unregistered and none after the removal.
std::atomic<int> creating{0};
std::atomic<bool> ending{false};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t endingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : endingSignals)
        sigaddset(&set, signal);
    return set;
}

extern "C" void removeAndEnd(int signal)
{
    ending.store(true);
    // A thread creating a file has these signals blocked, so it is not this
    // one: it registers its file in a moment.
    while (creating.load() > 0) {
    }
    for (Slot& slot : files)
        if (slot.armed.load(std::memory_order_acquire))
            unlink(slot.name);
    // SA_RESETHAND has put back the default action; the signal, blocked while
    // this handler runs, ends the program as soon as it returns.
    raise(signal);
}

}  // namespace

void removeUnfinishedFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    action.sa_flags = SA_RESETHAND;
    action.sa_mask = endingSignalSet();
    for (int signal : endingSignals) {
        // A signal the program was started with ignored (nohup) stays ignored.
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

UnfinishedFile UnfinishedFile::create(QByteArray& name, int& descriptor)
{
    const sigset_t blocked = endingSignalSet();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    creating.fetch_add(1);
    UnfinishedFile file;
    if (ending.load()) {
        descriptor = -1;
        errno = EINTR;
    } else {
        descriptor = mkostemp(name.data(), O_CLOEXEC);
        for (int n = 0; descriptor >= 0 && name.size() < PATH_MAX && n < int(std::size(files)) && file.slot_ < 0;
             ++n) {
            bool expected = false;
            if (files[n].taken.compare_exchange_strong(expected, true))
                file.slot_ = n;
        }
        if (file.slot_ >= 0) {
            std::memcpy(files[file.slot_].name, name.constData(), std::size_t(name.size()) + 1);
            files[file.slot_].armed.store(true, std::memory_order_release);
        }
    }
    const int error = errno;
    creating.fetch_sub(1);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return file;
}

UnfinishedFile::~UnfinishedFile()
{
    if (slot_ < 0)
        return;
    files[slot_].armed.store(false, std::memory_order_release);
    files[slot_].taken.store(false, std::memory_order_release);
}

}  // namespace moon
