#include "label_layer.h"

#include "file_access.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cerrno>

namespace moon {

std::optional<FileError> writeLabelLayer(const QString& fileName, const std::vector<MapLabel>& labels,
                                         const QByteArray& crsWkt)
{
    QJsonArray features;
    for (const MapLabel& label : labels)
        features.append(QJsonObject{
            {"type", "Feature"},
            {"properties", QJsonObject{{"name", label.name},
                                       {"kind", label.kind},
                                       {"diameter_km", label.diameterKm},
                                       {"lon", label.lonDeg},
                                       {"lat", label.latDeg}}},
            {"geometry", QJsonObject{{"type", "Point"}, {"coordinates", QJsonArray{label.x, label.y}}}}});
    const QJsonObject collection{
        {"type", "FeatureCollection"},
        {"crs", QJsonObject{{"type", "name"}, {"properties", QJsonObject{{"name", QString::fromUtf8(crsWkt)}}}}},
        {"features", features}};
    // Unbuffered, so that a write the disk has no room for fails here, with
    // its errno: a buffered write fails only in commit's flush, which
    // QSaveFile does not count, and the empty file would be put in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileError(FileFailure::cannotCreate, fileName, file.errorString());
    const QByteArray bytes = QJsonDocument(collection).toJson(QJsonDocument::Compact);
    if (file.write(bytes) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        return writeErrorOf(error, fileName).value_or(FileError(FileFailure::cannotWrite, fileName, file.errorString()));
    }
    if (!file.commit())
        return FileError(FileFailure::cannotWrite, fileName, file.errorString());
    return std::nullopt;
}

}  // namespace moon
