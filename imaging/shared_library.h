// A shared library opened at run time by its soname, for the libraries that
// only some runs need; it stays loaded for the rest of the process.
#pragma once

#include "file_access.h"

#include <dlfcn.h>
#include <mutex>
#include <optional>

namespace moon {

class SharedLibrary {
public:
    // RTLD_LAZY: the libraries that allow it bind a function when it is first
    // called, not all at once; binding every function of GDAL's hundred
    // libraries added some 5 ms to its load, which no one waits for.
    explicit SharedLibrary(const char* soname)
        : handle_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)), outOfMemory_(!handle_ && shortOfAddressSpace())
    {
    }

    // Points `function` at the library's symbol `name`, null when it has none.
    template <typename Function>
    void resolve(Function& function, const char* name)
    {
        function = handle_ ? reinterpret_cast<Function>(dlsym(handle_, name)) : nullptr;
        complete_ = complete_ && function;
    }
    // The library was found and had every symbol asked for.
    bool complete() const { return handle_ && complete_; }
    // The library could not be mapped for want of address space: it may well
    // be there. The loader gives no code for why it failed (errno is left as
    // it was), so the process's room to map tells.
    bool outOfMemory() const { return outOfMemory_; }

private:
    void* handle_;
    bool outOfMemory_;
    bool complete_ = true;
};

// A library's functions, or why there are none.
template <class Api>
struct Library {
    const Api* api = nullptr;
    bool outOfMemory = false;  // rather than missing
};

// The functions `resolve` finds in the library `soname`, loaded on the first
// call that finds it or finds it missing, and kept from then on. A load that
// failed for want of memory is not kept: a later call, with memory freed,
// tries again.
template <class Api>
class LibraryOnce {
public:
    template <class Resolve>
    Library<Api> get(const char* soname, Resolve resolve)
    {
        const std::lock_guard lock(mutex_);
        if (!settled_) {
            SharedLibrary shared(soname);
            if (shared.outOfMemory())
                return {nullptr, true};
            api_ = resolve(shared);
            settled_ = true;
        }
        return {api_ ? &*api_ : nullptr, false};
    }

private:
    std::mutex mutex_;
    bool settled_ = false;
    std::optional<Api> api_;
};

}  // namespace moon
