#include "unfinished_files.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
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

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeAndEnd(int signal)
{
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
    sigemptyset(&action.sa_mask);
    for (int signal : endingSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : endingSignals) {
        // A signal the program was started with ignored (nohup) stays ignored.
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

UnfinishedFile::UnfinishedFile(const QByteArray& name) : slot_(-1)
{
    if (name.size() >= PATH_MAX)
        return;
    for (int n = 0; n < int(std::size(files)) && slot_ < 0; ++n) {
        bool expected = false;
        if (files[n].taken.compare_exchange_strong(expected, true))
            slot_ = n;
    }
    if (slot_ < 0)
        return;
    std::memcpy(files[slot_].name, name.constData(), std::size_t(name.size()) + 1);
    files[slot_].armed.store(true, std::memory_order_release);
}

UnfinishedFile::~UnfinishedFile()
{
    if (slot_ < 0)
        return;
    files[slot_].armed.store(false, std::memory_order_release);
    files[slot_].taken.store(false, std::memory_order_release);
}

}  // namespace moon
