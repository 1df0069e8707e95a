#include "session_time.h"

#include "capture_time.h"
#include "options.h"
#include "translations.h"

#include <QDateTime>
#include <QJsonObject>

#include <cmath>

namespace moon {

QString isoText(const UtcTime& time)
{
    return QDateTime(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute), Qt::UTC)
        .addMSecs(std::llround(time.second * 1000))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

bool takePhotoTime(DevelopCommand& command)
{
    const std::optional<QDateTime> taken = captureTime(command.photo);
    if (!taken)
        return false;
    const UtcTime instant = utcTime(*taken);
    const ApparentMoonResult apparent = apparentMoon(instant, command.site);
    if (!apparent.moon)
        return false;
    command.takeApparentMoon(*apparent.moon);
    command.time = instant;
    command.timeSource = taken->timeSpec() == Qt::LocalTime ? TimeSource::exifLocal : TimeSource::exif;
    return true;
}

namespace {

const char* sourceName(TimeSource source)
{
    switch (source) {
    case TimeSource::command:
        return "command";
    case TimeSource::line:
        return "line";
    case TimeSource::exif:
    case TimeSource::exifLocal:
        return "exif";
    }
    return "command";
}

}  // namespace

QString belowHorizonWarning(const DevelopCommand& command)
{
    if (!command.time || !command.moon || !(command.moon->altitudeDeg < 0.0))
        return {};
    const QString utc = isoText(*command.time) + QLatin1Char('Z');
    const QString depth = QString::number(-command.moon->altitudeDeg, 'f', 1);
    switch (command.timeSource) {
    case TimeSource::command:
        return {};
    case TimeSource::line:
        return tr("%1: the line's time %2 has the Moon %3 degrees below the site's horizon; is it in UTC, or given "
                  "with its offset such as +09:00? The view centre and the Sun are taken from it")
            .arg(command.photo, utc, depth);
    case TimeSource::exif:
        return tr("%1: its EXIF time %2 has the Moon %3 degrees below the site's horizon; is the camera's clock or "
                  "time zone wrong? The view centre and the Sun are taken from it")
            .arg(command.photo, utc, depth);
    case TimeSource::exifLocal:
        return tr("%1: its EXIF time %2 (with no offset from UTC recorded, taken as this computer's local time) has "
                  "the Moon %3 degrees below the site's horizon; is the camera's clock or time zone wrong? The view "
                  "centre and the Sun are taken from it")
            .arg(command.photo, utc, depth);
    }
    return {};
}

QString timeText(const DevelopCommand& command)
{
    if (!command.time)
        return {};
    const QString utc = isoText(*command.time) + QLatin1Char('Z');
    switch (command.timeSource) {
    case TimeSource::command:
        return tr("time: %1 from --time").arg(utc);
    case TimeSource::line:
        return tr("time: %1 from the line's time column").arg(utc);
    case TimeSource::exif:
        return tr("time: %1 from the photograph's EXIF time").arg(utc);
    case TimeSource::exifLocal:
        return tr("time: %1 from the photograph's EXIF time, which records no offset from UTC: taken as this "
                  "computer's local time")
            .arg(utc);
    }
    return {};
}

QJsonValue timeJson(const DevelopCommand& command)
{
    if (!command.time)
        return QJsonValue();
    QJsonObject json{{"utc", isoText(*command.time) + QLatin1Char('Z')},
                     {"source", QLatin1String(sourceName(command.timeSource))}};
    if (command.timeSource == TimeSource::exif || command.timeSource == TimeSource::exifLocal)
        json["offsetRecorded"] = command.timeSource == TimeSource::exif;
    return json;
}

}  // namespace moon
