#include "label_layer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return FileError(FileFailure::cannotCreate, fileName, file.errorString());
    file.write(QJsonDocument(collection).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return FileError(FileFailure::cannotWrite, fileName, file.errorString());
    return std::nullopt;
}

}  // namespace moon
