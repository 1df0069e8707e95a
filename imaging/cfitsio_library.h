// cfitsio, opened the first time a FITS file is read. The library brings a
// network stack with it (libcurl, GnuTLS: some 6 MB resident), which every run
// that reads no FITS file would otherwise carry.
#pragma once

#include "shared_library.h"

#include <fitsio.h>

namespace moon {

// The cfitsio functions the FITS reader and writer call. The members carry cfitsio's short
// names, so that the reader calls them by the long names of cfitsio's manual,
// which its header turns into these (fits_read_pix becomes ffgpxv).
struct Cfitsio {
    decltype(&::ffdkopn) ffdkopn;
    decltype(&::ffclos) ffclos;
    decltype(&::ffgerr) ffgerr;
    decltype(&::ffcmsg) ffcmsg;
    decltype(&::ffgidm) ffgidm;
    decltype(&::ffgipr) ffgipr;
    decltype(&::ffmrhd) ffmrhd;
    decltype(&::ffgky) ffgky;
    decltype(&::ffgpxv) ffgpxv;
    decltype(&::ffghadll) ffghadll;
    decltype(&::ffgiet) ffgiet;
    decltype(&::ffghsp) ffghsp;
    decltype(&::ffgrec) ffgrec;
    // and the ones the FITS map writer calls
    decltype(&::ffdkinit) ffdkinit;
    decltype(&::ffcrim) ffcrim;
    decltype(&::ffuky) ffuky;
    decltype(&::ffppx) ffppx;
};

// The library, loaded on first use; no functions when it cannot be loaded.
Library<Cfitsio> cfitsio();

}  // namespace moon
