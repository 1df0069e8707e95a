#include "develop_map.h"

#include "burnt_labels.h"
#include "command_messages.h"
#include "crater_names.h"
#include "develop_plan.h"
#include "develop_report.h"
#include "file_access.h"
#include "fits_keywords.h"
#include "geotiff_map.h"
#include "map_labels.h"
#include "messages.h"
#include "picture_files.h"
#include "progress_bar.h"
#include "registration_file.h"
#include "registration_report.h"
#include "rgb32.h"
#include "translations.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSaveFile>

#include <future>
#include <memory>

namespace moon {
namespace {

// The label layer of a map and its copy with the labels drawn in, beside it.
QString labelLayerFile(const QString& map)
{
    return fileBesideMap(map, QStringLiteral(".geojson"));
}

QString burntLabelsFile(const QString& map)
{
    return fileBesideMap(map, QStringLiteral("-labels.png"));
}

// A failure's sentence as a clause of a longer one: without its full stop.
QString clause(QString sentence)
{
    if (sentence.endsWith(QLatin1Char('.')) || sentence.endsWith(QChar(u'。')))
        sentence.chop(1);
    return sentence;
}

// --labels: the catalogue's features on the map, written beside it; the
// reason, when they cannot be, as the map's.
std::variant<LabelsWritten, QString> writeLabels(const DevelopCommand& command, const MapLayout& layout,
                                                 ViewCentre view, const Picture& map)
{
    const LoadedCatalogue loaded = craterCatalogue(command.catalogue);
    if (!loaded.catalogue)
        return tr("--labels: %1; the map was written").arg(loaded.error);
    const bool projected = mapFileHasCrs(command.output);
    const QByteArray wkt = projected ? mapCrsWkt(mapCrs(layout)) : QByteArray(pixelCrsWkt);
    if (projected && wkt.isEmpty())
        return tr("--labels: GDAL cannot state the map's coordinate system; the map was written");
    const std::vector<MapLabel> labels =
        mapLabels(*loaded.catalogue, layout, view, *command.labelsMinDiameterKm, projected);
    const QString file = labelLayerFile(command.output);
    if (const std::optional<FileError> error = writeLabelLayer(file, labels, wkt))
        return tr("--labels: %1; the map was written").arg(clause(describe(*error)));
    if (!command.labelsBurned)
        return LabelsWritten{file, int(labels.size()), projected, {}};
    const QString burnt = burntLabelsFile(command.output);
    const QImage shown = map.holdsFloats() ? toRgb32(map.floats) : toRgb32(map.image);
    if (const std::optional<FileError> error =
            saveMap(withBurntLabels(shown, labels, layout.scale / moonRadiusKm), burnt))
        return tr("--labels-burn: %1; the map and %2 were written").arg(clause(describe(*error)), file);
    return LabelsWritten{file, int(labels.size()), projected, burnt};
}

// Why writing `file` (asked for by `option`, none for the map) would replace
// a file the command reads beside its photo, whatever name or link leads
// there; empty when it would not.
QString readFileReplaced(const DevelopCommand& command, const QString& option, const QString& file)
{
    const QByteArray identity = fileIdentity(file);
    const std::pair<const char*, const QString*> read[] = {{"--registration", &command.registrationFile},
                                                           {"--catalogue", &command.catalogue},
                                                           {"--albedo", &command.albedo},
                                                           {"--batch", &command.batchFile}};
    for (const auto& [reader, name] : read)
        if (!identity.isEmpty() && !name->isEmpty() && fileIdentity(*name) == identity)
            return tr("%1 is the file %2 reads; it is not replaced")
                .arg(option.isEmpty() ? file : option + QLatin1Char(' ') + file, QLatin1String(reader));
    return {};
}

// Why one of the files the command writes beside the map (each with the
// option that asks for it) would replace the photo, the map, another of
// them or a file the command reads, whatever name or link leads there; empty
// when none would.
QString filesBesideMapClash(const DevelopCommand& command, const QByteArray& photoIdentity)
{
    std::vector<std::pair<QString, QString>> files;
    if (command.labelsMinDiameterKm)
        files.emplace_back(QStringLiteral("--labels"), labelLayerFile(command.output));
    if (command.labelsBurned)
        files.emplace_back(QStringLiteral("--labels-burn"), burntLabelsFile(command.output));
    if (!command.saveRegistration.isEmpty())
        files.emplace_back(QStringLiteral("--save-registration"), command.saveRegistration);
    if (const QString replaced = readFileReplaced(command, QString(), command.output); !replaced.isEmpty())
        return replaced;
    std::vector<std::pair<QString, QByteArray>> written{{command.output, fileIdentity(command.output)}};
    for (const auto& [option, file] : files) {
        if (const QByteArray identity = fileIdentity(file); !identity.isEmpty()) {
            if (const QString replaced = readFileReplaced(command, option, file); !replaced.isEmpty())
                return replaced;
            if (identity == photoIdentity)
                return tr("%1 %2 is the photo %3 itself; it is not replaced").arg(option, file, command.photo);
            for (const auto& [other, otherIdentity] : written)
                if (identity == otherIdentity)
                    return tr("%1 %2 is %3, which the command writes too; give each file a name of its own")
                        .arg(option, file, other);
            written.emplace_back(file, identity);
        }
        // As the map's, its place is looked at before any work.
        if (const std::optional<FileError> error = fileTargetError(file, command.force))
            return targetProblem(*error);
    }
    return {};
}

}  // namespace

QString MapInFlight::land()
{
    if (const std::optional<FileError> error = written.get())
        return describe(*error);
    report();
    return {};
}

DevelopedMap developMap(const DevelopCommand& command, const std::string& progressLabel,
                        const std::optional<SessionWork>& session)
{
    const auto beforePrinting = [&] {
        if (session && session->beforePrinting)
            session->beforePrinting();
    };
    // What can be told of the output before any work: a map is never written
    // over its own photo, whatever name or link leads there. A write-protected
    // map that --skip-existing leaves as it is needs no --force.
    if (const std::optional<FileError> error = mapTargetError(command.output, command.force || command.skipExisting))
        return {targetProblem(*error)};
    // The map's size is told before any work; its scale comes with the registration.
    if (const CommandMapLayout map = commandMapLayout(command, 0.0); !map.layout)
        return {map.error};
    if (command.skipExisting && fileExists(command.output)) {
        beforePrinting();
        printSkipped(command);
        return {};
    }
    const QByteArray photoIdentity = fileIdentity(command.photo);
    if (!photoIdentity.isEmpty() && photoIdentity == fileIdentity(command.output))
        return {tr("%1 is the photo %2 itself; a map is never written over its photo")
                    .arg(command.output, command.photo)};
    if (const QString clash = filesBesideMapClash(command, photoIdentity); !clash.isEmpty())
        return {clash};

    QElapsedTimer clock;
    clock.start();
    std::optional<MapWriter> ownWriter;
    MapWriter& writer = session ? session->writer : ownWriter.emplace(writtenByGdal(command.output));
    PictureReadAhead ownReader(0);  // one photo: nothing to read ahead
    PictureReadAhead& reader = session ? session->reader : ownReader;
    PlannedPhoto photo = planPhoto(command, reader.take(command.photo, PictureDepth::own));
    if (!photo.error.isEmpty())
        return {photo.error};
    // Undefined for all but a session's frame registered with no clicks.
    QJsonValue cameraRoll(QJsonValue::Undefined);
    if (session && session->cameraRoll && photo.alignment && photo.alignment->search)
        cameraRoll = session->cameraRoll(photo.alignment->registration);
    if (!photo.warnings.empty())
        beforePrinting();
    for (const QString& warning : photo.warnings)
        warn(command.photo + QStringLiteral(": ") + warning);
    const DevelopPlan& plan = *photo.plan;
    const int photoWidth = photo.image.width(), photoHeight = photo.image.height();
    const MapLayout& layout = plan.map;
    const int width = layout.columns();
    const int height = layout.rows();
    if (const std::optional<FileError> error = mapSizeError(command.output, width, height))
        return {describe(*error)};

    if (layout.projection == Projection::orthographic && nearSideDepth(layout.centre, plan.photo.view) < 0)
        return {tr("--projection orthographic: the map centre %1,%2 lies on the far side of the view centre %3,%4, "
                   "so the map would show none of the photograph")
                    .arg(command.texts.mapCentreLon, command.texts.mapCentreLat, command.texts.viewLon,
                         command.texts.viewLat)};

    // The map in the photograph's own depth, which a BMP holds in 8 bits only
    // and a PNG in whole numbers only.
    if (const QString refusal = mapDepthRefusal(command.output, command.photo, photo.image); !refusal.isEmpty())
        return {refusal};
    const auto map = std::make_shared<Picture>(photo.image.blank(width, height));
    if (map->isNull())
        return {tr("not enough memory for a map of %1 x %2 pixels").arg(width).arg(height)};

    // The map is handed to the writer before it is drawn, and written as its
    // rows are.
    const auto drawn = std::make_shared<RowsDrawn>();
    MapInFlight inFlight{writer.save(map, command.output, mapCrs(layout), fitsKeywords(command, layout), plan.photo, drawn),
                         {}};
    const RowsFinished progress = command.progress ? progressBar(height, progressLabel) : RowsFinished();
    if (session && !session->nextPhoto.isEmpty())
        reader.start(session->nextPhoto, PictureDepth::own);
    const qint64 loaded = clock.nsecsElapsed();
    try {
        unfoldPicture(plan, photo.image, *map, command.mapOptions, command.threads, progress,
                      [&](int rows) { drawn->reach(rows); });
    } catch (...) {
        drawn->abandon();
        throw;
    }
    const qint64 unfolded = clock.nsecsElapsed();
    // The photo goes before the rest of the map is written, which needs it no
    // more: in a session, to the reader, which reads a later photo into it.
    reader.recycle(std::move(photo.image));
    const bool more = command.labelsMinDiameterKm || !command.saveRegistration.isEmpty() || command.timings;
    if (session && writer.inBackground() && !more) {
        inFlight.report = [command, photo = std::move(photo), cameraRoll] {
            printReport(command, photo, photo.plan->map, {}, cameraRoll);
        };
        return {{}, std::move(inFlight)};
    }
    if (const std::optional<FileError> error = inFlight.written.get())
        return {describe(*error)};
    beforePrinting();
    if (command.timings)
        printToStandardError((tr("timings: load %1 s, unfold %2 s, write %3 s")
                                  .arg(loaded * 1e-9, 0, 'f', 3)
                                  .arg((unfolded - loaded) * 1e-9, 0, 'f', 3)
                                  .arg((clock.nsecsElapsed() - unfolded) * 1e-9, 0, 'f', 3)
                              + QLatin1Char('\n'))
                                 .toUtf8());
    std::optional<LabelsWritten> labels;
    if (command.labelsMinDiameterKm) {
        std::variant<LabelsWritten, QString> written = writeLabels(command, layout, plan.photo.view, *map);
        if (const QString* error = std::get_if<QString>(&written))
            return {*error};
        labels = std::get<LabelsWritten>(written);
    }
    if (!command.saveRegistration.isEmpty()) {
        const QJsonObject saved =
            savedRegistrationJson(registrationJson(plan.photo.registration, photo.alignment, photo.camera),
                                  plan.photo.view, photoWidth, photoHeight);
        // Unbuffered: a write the disk has no room for fails in write, which
        // QSaveFile counts, not in commit's flush, which it does not.
        QSaveFile out(command.saveRegistration);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(QJsonDocument(saved).toJson()) < 0 || !out.commit())
            return {tr("--save-registration %1: cannot write it (%2); the map was written")
                        .arg(command.saveRegistration, out.errorString())};
    }
    printReport(command, photo, layout, labels, cameraRoll);
    return {};
}

}  // namespace moon
