#include "capture_time.h"

#include "file_access.h"

#include <QRegularExpression>

#include <exiv2/exiv2.hpp>

#include <unistd.h>

namespace moon {

namespace {

// The text of an EXIF entry, empty when the file has none.
QString exifText(const Exiv2::ExifData& exif, const char* key)
{
    const auto entry = exif.findKey(Exiv2::ExifKey(key));
    return entry == exif.end() ? QString() : QString::fromStdString(entry->toString()).trimmed();
}

// "+09:00" as seconds east of Greenwich; empty when the text is not such an
// offset or not one any clock keeps: the time zones in use run from UTC-12:00
// (Baker Island) to UTC+14:00 (the Line Islands), and a camera's "+99:99" or
// "+18:00" would move the capture time, and so the view centre, by days.
std::optional<int> offsetSeconds(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([+-])(\\d\\d):([0-5]\\d)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int minutes = match.captured(2).toInt() * 60 + match.captured(3).toInt();
    const int east = match.captured(1) == QLatin1String("-") ? -minutes : minutes;
    if (east < -12 * 60 || east > 14 * 60)
        return std::nullopt;
    return east * 60;
}

}  // namespace

UtcTime utcTime(const QDateTime& time)
{
    const QDateTime utc = time.toUTC();
    const QDate date = utc.date();
    const QTime clock = utc.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(),
            clock.second() + clock.msec() / 1000.0};
}

std::optional<QDateTime> captureTime(const QString& file)
{
    // Only a regular file is read: a named pipe would block exiv2 for ever.
    const ReadableFile opened = openForReading(file);
    if (opened.error)
        return std::nullopt;
    struct Closer {
        int descriptor;
        ~Closer() { close(descriptor); }
    } const closer{opened.descriptor};
    try {
        // A picture without EXIF is no error worth a line on the terminal.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        auto image = Exiv2::ImageFactory::open(descriptorFileName(opened.descriptor).toStdString());
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();

        QString time = exifText(exif, "Exif.Photo.DateTimeOriginal");
        QString offset = exifText(exif, "Exif.Photo.OffsetTimeOriginal");
        if (time.isEmpty()) {
            time = exifText(exif, "Exif.Image.DateTime");
            offset = exifText(exif, "Exif.Photo.OffsetTime");
        }
        // The wall clock's reading, taken as UTC only to check and hold it.
        const QDateTime wall = QDateTime::fromString(time + QStringLiteral(" Z"), QStringLiteral("yyyy:MM:dd HH:mm:ss t"));
        if (!wall.isValid())
            return std::nullopt;
        if (const std::optional<int> seconds = offsetSeconds(offset))
            return QDateTime(wall.date(), wall.time(), Qt::OffsetFromUTC, *seconds);
        const QDateTime local(wall.date(), wall.time(), Qt::LocalTime);
        if (local.isValid())
            return local;
        // A reading the local clock skips, in the gap where daylight saving
        // starts: the camera's clock was not yet put forward, so the offset
        // of the day before holds.
        const QDateTime dayBefore(wall.date().addDays(-1), wall.time(), Qt::LocalTime);
        if (!dayBefore.isValid())
            return std::nullopt;
        return wall.addSecs(-dayBefore.offsetFromUtc()).toLocalTime();
    } catch (const std::exception&) {
        // Exiv2::Error for files it cannot open or read, and anything else.
        return std::nullopt;
    }
}

}  // namespace moon
