#include "cfitsio_library.h"

#include "shared_library.h"

#include <optional>

namespace moon {

Library<Cfitsio> cfitsio()
{
    static LibraryOnce<Cfitsio> library;
    return library.get(MOON_CFITSIO_SONAME, [](SharedLibrary& shared) -> std::optional<Cfitsio> {
        Cfitsio api{};
        shared.resolve(api.ffdkopn, "ffdkopn");
        shared.resolve(api.ffclos, "ffclos");
        shared.resolve(api.ffgerr, "ffgerr");
        shared.resolve(api.ffcmsg, "ffcmsg");
        shared.resolve(api.ffgidm, "ffgidm");
        shared.resolve(api.ffgipr, "ffgipr");
        shared.resolve(api.ffmrhd, "ffmrhd");
        shared.resolve(api.ffgky, "ffgky");
        shared.resolve(api.ffgpxv, "ffgpxv");
        shared.resolve(api.ffghadll, "ffghadll");
        shared.resolve(api.ffgiet, "ffgiet");
        shared.resolve(api.ffghsp, "ffghsp");
        shared.resolve(api.ffgrec, "ffgrec");
        shared.resolve(api.ffdkinit, "ffdkinit");
        shared.resolve(api.ffcrim, "ffcrim");
        shared.resolve(api.ffuky, "ffuky");
        shared.resolve(api.ffppx, "ffppx");
        if (!shared.complete())
            return std::nullopt;
        return api;
    });
}

}  // namespace moon
