#include "cfitsio_library.h"

#include <dlfcn.h>

#include <optional>
#include <type_traits>

namespace moon {

const Cfitsio* cfitsio()
{
    static const std::optional<Cfitsio> library = []() -> std::optional<Cfitsio> {
        void* handle = dlopen(MOON_CFITSIO_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::nullopt;
        bool complete = true;
        const auto resolve = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            complete = complete && function;
        };
        Cfitsio api{};
        resolve(api.ffdkopn, "ffdkopn");
        resolve(api.ffclos, "ffclos");
        resolve(api.ffgerr, "ffgerr");
        resolve(api.ffcmsg, "ffcmsg");
        resolve(api.ffgidm, "ffgidm");
        resolve(api.ffgipr, "ffgipr");
        resolve(api.ffmrhd, "ffmrhd");
        resolve(api.ffgky, "ffgky");
        resolve(api.ffgpxv, "ffgpxv");
        if (!complete)
            return std::nullopt;
        return api;
    }();
    return library ? &*library : nullptr;
}

}  // namespace moon
