#include "registration_file.h"

#include "degree.h"
#include "file_access.h"
#include "messages.h"
#include "translations.h"

#include <QFile>
#include <QJsonDocument>

#include <cmath>

namespace moon {

QJsonObject savedRegistrationJson(const QJsonObject& registration, ViewCentre view, int photoWidth,
                                  int photoHeight)
{
    QJsonObject json = registration;
    json["viewCentre"] = QJsonObject{{"lon", view.lon / radPerDeg}, {"lat", view.lat / radPerDeg}};
    json["photoWidth"] = photoWidth;
    json["photoHeight"] = photoHeight;
    return json;
}

std::variant<SavedRegistration, QString> readRegistrationFile(const QString& file)
{
    const ReadableFile opened = openForReading(file);
    if (opened.error)
        return tr("--registration %1: cannot read it (%2)").arg(file, describe(*opened.error));
    QFile in;
    in.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // A saved registration is a few kilobytes: a larger file is not read whole.
    constexpr qint64 largest = 1 << 20;
    const QByteArray bytes = in.read(largest + 1);
    const auto refused = [&](const QString& why) {
        return tr("--registration %1: not a registration saved by --save-registration (%2)").arg(file, why);
    };
    if (bytes.size() > largest)
        return refused(tr("it is larger than 1 MiB"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (!document.isObject())
        return refused(parseError.error != QJsonParseError::NoError ? parseError.errorString() : tr("not an object"));
    const QJsonObject json = document.object();
    const QJsonObject view = json["viewCentre"].toObject();
    for (const QJsonValue& value : {json["scale"], json["rotationRad"], json["centreX"], json["centreY"], view["lon"],
                                    view["lat"], json["photoWidth"], json["photoHeight"]})
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            return refused(tr("a number is missing"));
    for (const QJsonValue& size : {json["photoWidth"], json["photoHeight"]})
        if (size.toInt() < 1)
            return refused(tr("the photo's size is not a whole number of pixels"));
    // The longitudes and latitudes the command takes.
    if (!(std::fabs(view["lon"].toDouble()) <= 360 && std::fabs(view["lat"].toDouble()) <= 90))
        return refused(tr("the view centre lies beyond -360..360 degrees of longitude or -90..90 of latitude"));
    if (!json["mirrored"].isBool())
        return refused(tr("mirrored is not true or false"));
    const std::optional<CameraChoice> camera = cameraFromJson(json["camera"].toObject());
    if (!camera)
        return refused(tr("no camera model"));
    SavedRegistration saved{{json["scale"].toDouble(), json["rotationRad"].toDouble(), json["centreX"].toDouble(),
                             json["centreY"].toDouble(), json["mirrored"].toBool()},
                            {view["lon"].toDouble() * radPerDeg, view["lat"].toDouble() * radPerDeg},
                            *camera,
                            json["photoWidth"].toInt(),
                            json["photoHeight"].toInt()};
    if (!(saved.registration.scale > 0))
        return tr("--registration %1: the scale must be above 0").arg(file);
    if (const std::optional<CameraProblem> problem = cameraProblem(camera->camera))
        return *problem == CameraProblem::insideMoon
                   ? tr("--registration %1: a camera %2 Moon radii from the Moon's centre would be inside the Moon")
                         .arg(file)
                         .arg(*camera->camera.distance)
                   : tr("--registration %1: a squeeze of %2 % cannot be; it must lie from 0 to under 50 %")
                         .arg(file)
                         .arg(100 * camera->camera.squeeze.fraction);
    return saved;
}

}  // namespace moon
