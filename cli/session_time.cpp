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
