/*
 * Prints on stdout what became of one map, as lines of translated text or, with --json, as one
 * compact object on a line of its own. printReport takes the inputs from the command and the
 * results from the planned photo, whose plan must be set because both forms read it unchecked.
 * printSkipped needs the command alone, as a skipped map has no plan to tell of. Each line ends in
 * Qt::endl, which also flushes it, so a program reading the output gets each map's report at once.
 */
#include "develop_report.h"

#include "close_up_registration.h"
#include "crater_names.h"
#include "degree.h"
#include "registration_report.h"
#include "translations.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace moon {
namespace {

// Built from the command's texts, so it shows the position as it was given and not a value the fit
// worked out.
QJsonObject lonLat(const QString& lon, const QString& lat)
{
    return {{"lon", readBox(lon)}, {"lat", readBox(lat)}};
}

// The field tells which of the command's inputs the name was given for. With no names the result
// is an empty array, not null.
QJsonArray namesJson(const std::vector<NamedPlace>& names)
{
    QJsonArray json;
    for (const NamedPlace& place : names)
        json.append(QJsonObject{{"field", place.field},
                                {"name", QString::fromStdString(place.crater.name)},
                                {"kind", QString::fromStdString(place.crater.kind)},
                                {"lon", place.crater.lonDeg},
                                {"lat", place.crater.latDeg},
                                {"diameterKm", place.crater.diameterKm}});
    return json;
}

QJsonObject jsonReport(const DevelopCommand& command, const PlannedPhoto& photo, const MapLayout& layout)
{
    // The layout holds the last column and row, not the counts: a mapWidth of 1023 is reported as
    // 1024 pixels.
    const int width = layout.mapWidth + 1;
    const int height = layout.mapHeight + 1;
    const DevelopTexts& t = command.texts;
    const UnfoldOptions& options = command.mapOptions;
    // These are the rows of the command passed in; planPhoto converts window rows in a copy of its
    // own, which does not reach this report.
    const auto click = [](Click c) { return QJsonArray{c.column, c.row}; };
    // Angles held in radians are divided by radPerDeg to give degrees: a grid step of about 0.1745
    // is reported as 10. The view centre comes from the plan when the registration was read from a
    // file, since the command's texts did not set it then; otherwise it is read from those texts.
    // Without a grid the key stays, with null as its value.
    QJsonObject report{
        {"photo", command.photo},
        {"output", command.output},
        {"clicks", command.clicks == 0 ? QJsonArray() : QJsonArray{click(command.click1), click(command.click2)}},
        {"references", QJsonArray{lonLat(t.ref1Lon, t.ref1Lat), lonLat(t.ref2Lon, t.ref2Lat)}},
        {"names", namesJson(command.names)},
        {"time", timeJson(command)},
        {"registration", registrationJson(photo.plan->photo.registration, photo.alignment, photo.camera)},
        {"viewCentre", registeredFromFile(photo.camera) ? QJsonObject{{"lon", photo.plan->photo.view.lon / radPerDeg},
                                                            {"lat", photo.plan->photo.view.lat / radPerDeg}}
                                              : lonLat(t.viewLon, t.viewLat)},
        {"map", QJsonObject{{"width", width}, {"height", height},
                            {"centreLon", readBox(t.mapCentreLon)}, {"centreLat", readBox(t.mapCentreLat)},
                            {"projection", projectionName(layout.projection)}, {"scale", layout.scale}}},
        {"options", QJsonObject{
            {"threads", command.threads},
            {"farSide", options.farSide == FarSide::mask ? "mask" : "mirror"},
            {"resample", options.resample == Resample::bilinear ? "bilinear" : "nearest"},
            {"grid", options.grid ? QJsonValue(QJsonObject{{"step", options.grid->step / radPerDeg},
                                                          {"colour", QColor(options.grid->colour).name()}})
                                  : QJsonValue()}}},
    };
    // toObject returns a copy, so the hint is added to the innermost object and each object is
    // then stored back into the one around it. Leaving out either of the last two assignments
    // would lose the hint.
    if (photo.alignment && photo.alignment->closeUp) {
        QJsonObject registration = report["registration"].toObject();
        QJsonObject closeUp = registration["closeUp"].toObject();
        closeUp["scaleHint"] = scaleHintJson(command, photo.plan->photo.view);
        registration["closeUp"] = closeUp;
        report["registration"] = registration;
    }
    return report;
}

}  // namespace

// Reads labelsMinDiameterKm unchecked, so the command must have it whenever labels were written.
QString labelsText(const DevelopCommand& command, const LabelsWritten& labels)
{
    QString written = tr("labels: %1 features of at least %2 km written to %3")
                          .arg(labels.count)
                          .arg(*command.labelsMinDiameterKm)
                          .arg(labels.file);
    // The finished sentence is wrapped in another translated one, so a translation can place the
    // file name where its grammar wants it.
    if (!labels.burnt.isEmpty())
        written = tr("%1 and drawn into %2").arg(written, labels.burnt);
    return labels.projected ? tr("%1, in the map's coordinate system").arg(written)
                            : tr("%1, in the map's pixels (x the column, y minus the row, from its top left corner), "
                                 "as a BMP or PNG map carries no coordinate system; a .tif map is a GeoTIFF, and its "
                                 "labels lie in its coordinate system")
                                  .arg(written);
}

void printReport(const DevelopCommand& command, const PlannedPhoto& photo, const MapLayout& layout,
                 const std::optional<LabelsWritten>& labels, const QJsonValue& cameraRoll)
{
    QTextStream out(stdout);
    if (command.json) {
        // JSON Lines: one object and a line feed per map.
        QJsonObject report = jsonReport(command, photo, layout);
        // Undefined leaves the key out altogether, whereas a JSON null would be written as a
        // value.
        if (!cameraRoll.isUndefined())
            report["cameraRoll"] = cameraRoll;
        if (labels)
            report["labels"] = QJsonObject{{"file", labels->file},
                                           {"count", labels->count},
                                           {"minDiameterKm", *command.labelsMinDiameterKm},
                                           {"coordinates", labels->projected ? "map" : "pixels"},
                                           {"burnt", labels->burnt.isEmpty() ? QJsonValue() : labels->burnt}};
        // The compact form has no line feeds of its own, which is what keeps each object on a
        // single line.
        out << QJsonDocument(report).toJson(QJsonDocument::Compact) << Qt::endl;
        return;
    }
    for (const NamedPlace& place : command.names)
        out << tr("%1: %2").arg(place.field, craterText(place.crater)) << Qt::endl;
    // An empty text means there is nothing to say of the time, and no blank line is printed for
    // it.
    if (const QString time = timeText(command); !time.isEmpty())
        out << time << Qt::endl;
    out << tr("registration: %1")
               .arg(registrationText(photo.plan->photo.registration, photo.alignment, photo.camera))
        << Qt::endl;
    if (photo.alignment && photo.alignment->closeUp)
        out << scaleHintText(command, photo.plan->photo.view) << Qt::endl;
    out << tr("map: %1 x %2 pixels written to %3").arg(layout.mapWidth + 1).arg(layout.mapHeight + 1).arg(command.output)
        << Qt::endl;
    if (labels)
        out << labelsText(command, *labels) << Qt::endl;
}

void printSkipped(const DevelopCommand& command)
{
    QTextStream out(stdout);
    // A reader of the JSON can tell this from a written map by the skipped key, which jsonReport
    // never sets.
    if (command.json)
        out << QJsonDocument(QJsonObject{{"photo", command.photo}, {"output", command.output}, {"skipped", true}})
                   .toJson(QJsonDocument::Compact)
            << Qt::endl;
    else
        out << tr("map: %1 exists, skipped").arg(command.output) << Qt::endl;
}

}  // namespace moon
