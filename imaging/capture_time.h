// When a photograph was taken, as its EXIF data records it.
#pragma once

#include "apparent_moon.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace moon {

// The time the picture in `file` was taken: Exif.Photo.DateTimeOriginal, else
// Exif.Image.DateTime. With the time zone offset EXIF records beside it
// (Exif.Photo.OffsetTimeOriginal, or OffsetTime for Image.DateTime) the result
// is in Qt::OffsetFromUTC; without one, or with one outside -12:00..+14:00,
// it is in Qt::LocalTime, as cameras keep
// the time of the place they are used in; a reading in the hour the local
// clock skips when daylight saving starts is taken with the offset in force
// before it (the camera's clock not yet put forward). Empty for a missing or unreadable
// file, one that is not a regular file (a named pipe is never opened for
// reading, which would block), a picture without EXIF or a time that is not a
// real one. Never throws.
// A relative name is taken against the current directory.
std::optional<QDateTime> captureTime(const QString& file);

// The instant of a date and time, in UTC.
UtcTime utcTime(const QDateTime& time);

}  // namespace moon
