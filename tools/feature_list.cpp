/*
 * Turns lines of text into features held in radians, projects each through a photograph's
 * geometry, and formats the placements as a table or CSV. Reading gives the whole list or nothing,
 * since the first malformed line ends it. Both formats take their cells from one helper, where
 * angles return to degrees, so their numbers agree.
 */
#include "feature_list.h"

#include "degree.h"
#include "numbers.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace moon {

std::optional<QList<Feature>> readFeatures(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    QList<Feature> features;
    QTextStream in(&file);
    // Skipped lines count too, so the number in an error is the line's place in the file.
    for (int lineNumber = 1; !in.atEnd(); ++lineNumber) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u',');
        bool lonOk = false;
        bool latOk = false;
        const double lon = fields.value(1).trimmed().toDouble(&lonOk);
        const double lat = fields.value(2).trimmed().toDouble(&latOk);
        // value() gives an empty string for a missing field, so a short line fails conversion
        // instead of indexing out of range. The size test also rejects extra fields, such as a
        // name containing a comma.
        if (fields.size() != 3 || !lonOk || !latOk) {
            if (lineNumber == 1)
                continue;
            error = QStringLiteral("%1:%2: expected name,lon,lat").arg(path).arg(lineNumber);
            return std::nullopt;
        }
        features.append({fields[0].trimmed(), {lon * radPerDeg, lat * radPerDeg}});
    }
    return features;
}

FeaturePlacement placeFeature(const PhotoGeometry& geometry, const Feature& feature, double height)
{
    const PhotoPosition photo = photoPosition(geometry, feature.position, height);
    // Photo y runs up and surface rows run down, hence the flip.
    const double row = surfaceRow(photo.y, geometry.flipHeight());
    // The pixel a click records, rounded as the window rounds it.
    const auto clickColumn = roundToInt16(photo.x);
    const auto clickRow = roundToInt16(row);
    // The rounded coordinates may be empty, so each is tested before it is dereferenced, and an
    // empty one counts as outside. With width 100, column 99 is inside and 100 is not. The near
    // side test ignores both height and frame, so a far side feature can still be in frame.
    return {feature,
            photo,
            photo.x,
            row,
            nearSideDepth(feature.position, geometry.view) > 0,
            clickColumn && clickRow && *clickColumn >= 0 && *clickColumn < geometry.width
                && *clickRow >= 0 && *clickRow < geometry.height};
}

namespace {

struct PlacementTexts {
    QString lon, lat, x, y, column, row, nearSide, inFrame;
};

PlacementTexts texts(const FeaturePlacement& p)
{
    const double radToDeg = 1.0 / radPerDeg;
    // QString::number ignores the locale and writes a decimal point, so no number brings a comma
    // into the CSV.
    const auto fixed = [](double value) { return QString::number(value, 'f', 2); };
    const auto yesNo = [](bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); };
    return {fixed(p.feature.position.lon * radToDeg), fixed(p.feature.position.lat * radToDeg),
            fixed(p.photo.x), fixed(p.photo.y), fixed(p.column), fixed(p.row),
            yesNo(p.nearSide), yesNo(p.inFrame)};
}

}  // namespace

QString placementTable(const QList<FeaturePlacement>& placements)
{
    // Starts at the length of the heading "name".
    qsizetype nameWidth = 4;
    for (const FeaturePlacement& p : placements)
        nameWidth = std::max(nameWidth, p.feature.name.size());
    // Padding never truncates: a longer text pushes the rest of its row right.
    const auto line = [nameWidth](const QString& name, const PlacementTexts& t) {
        return name.leftJustified(nameWidth) + t.lon.rightJustified(9) + t.lat.rightJustified(9)
             + t.x.rightJustified(10) + t.y.rightJustified(10) + t.column.rightJustified(10)
             + t.row.rightJustified(10) + QStringLiteral("  ") + t.nearSide.leftJustified(10)
             + t.inFrame + u'\n';
    };
    QString table = line(QStringLiteral("name"), {QStringLiteral("lon"), QStringLiteral("lat"),
                                                  QStringLiteral("x"), QStringLiteral("y"),
                                                  QStringLiteral("column"), QStringLiteral("row"),
                                                  QStringLiteral("near side"),
                                                  QStringLiteral("in frame")});
    for (const FeaturePlacement& p : placements)
        table += line(p.feature.name, texts(p));
    return table;
}

QString placementCsv(const QList<FeaturePlacement>& placements)
{
    QString csv = QStringLiteral("name,lon,lat,x,y,column,row,nearSide,inFrame\n");
    for (const FeaturePlacement& p : placements) {
        // Names go out unquoted; those from readFeatures hold no comma, having been split at them.
        const PlacementTexts t = texts(p);
        csv += QStringList{p.feature.name, t.lon, t.lat, t.x, t.y, t.column, t.row, t.nearSide,
                           t.inFrame}.join(u',')
             + u'\n';
    }
    return csv;
}

}  // namespace moon
