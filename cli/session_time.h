// When a photograph was taken, and what said so: the command's --time, a
// session line's time column, or the photograph's own EXIF record.
#pragma once

#include "apparent_moon.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace moon {

struct DevelopCommand;

enum class TimeSource {
    command,    // --time
    line,       // the session line's time column
    exif,       // the photograph's EXIF time, with the offset from UTC it records
    exifLocal,  // the photograph's EXIF time without an offset: taken as this computer's local time
};

// "2026-12-20T02:00:00.000" for `time`, to the millisecond, rounded with its
// carry: 23:59:59.9999 on the last day of a year is midnight of the next, not
// a second 60.
QString isoText(const UtcTime& time);

// The instant of the photograph's EXIF record, taken into `command` as
// takeApparentMoon does (seen from its site), with its source; false when the
// photograph records no time the ephemeris covers, and `command` is left as
// it was.
bool takePhotoTime(DevelopCommand& command);

// The warning for a photograph's EXIF time, or a session line's time, that
// has the Moon below the site's horizon, naming the photograph, the time and
// what gave it, and saying that the view centre and the Sun are taken from
// it: a camera's clock or time zone set wrong, most often. Empty when the
// Moon was up, without a site, and for --time, which is told once as it is
// read.
QString belowHorizonWarning(const DevelopCommand& command);

// The report's words and JSON for the command's time and its source; empty
// and null without a time.
QString timeText(const DevelopCommand& command);
QJsonValue timeJson(const DevelopCommand& command);

}  // namespace moon
