// A close-up's hint as the window asks for it: the rough centre (a feature's
// name, or its longitude and latitude), the scale in kilometres per photo
// pixel and the time it was taken, read into the request the close-up's
// search takes; and the words for what the search found or why it found
// nothing.
#pragma once

#include "close_up.h"
#include "registration.h"

#include <QString>

#include <optional>

namespace moon {

// The texts the user typed, as the dialog holds them.
struct CloseUpTexts {
    QString place;       // "Copernicus", or "-20.1,9.7" (degrees east, north)
    QString kmPerPixel;  // "0.55"
    QString time;        // "2026-12-20T02:00:00Z", or a local time with its offset
    bool mirrored = false;  // searched mirror-reversed only, as --mirrored asks; else not mirror-reversed only
};

// The request for the close-up seen from `view`, lit as at the texts' time
// from the centre of the Earth, as moon-develop --auto --near --photo-scale
// --time [--mirrored] asks it; or, in words, which text is wrong and why.
struct CloseUpHint {
    std::optional<CloseUpRequest> request;
    QString error;
};
CloseUpHint readCloseUpHint(const CloseUpTexts& texts, ViewCentre view);

// What the search found, for the user to accept; and why it found nothing.
QString closeUpQuestion(const CloseUpFit& fit);
QString describe(const CloseUpResult& result);

}  // namespace moon
