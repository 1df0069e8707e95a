#include "develop_command.h"

#include "alignment_plan.h"
#include "batch_file.h"
#include "crater_names.h"
#include "geotiff_map.h"
#include "map_labels.h"
#include "burnt_labels.h"
#include "rgb32.h"
#include "measure_command.h"
#include "degree.h"
#include "file_access.h"
#include "messages.h"
#include "grey_levels.h"
#include "mosaic_command.h"
#include "numbers.h"
#include "picture_files.h"
#include "picture_read_ahead.h"
#include "plausibility.h"
#include "progress_bar.h"
#include "raster.h"
#include "registration_file.h"
#include "translations.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <future>
#include <map>
#include <new>
#include <type_traits>

namespace moon {

QString targetProblem(const FileError& error)
{
    const QString problem = describe(error);
    return error.failure == FileFailure::writeProtected ? tr("%1 (--force replaces it)").arg(problem) : problem;
}

int fail(const QString& message)
{
    QTextStream(stderr) << "moon-develop: " << message << Qt::endl;
    return 1;
}

QString notEnoughMemory()
{
    return tr("not enough memory");
}

void warn(const QString& message)
{
    QTextStream(stderr) << "moon-develop: " << tr("warning: %1").arg(message) << Qt::endl;
}

// A registration read with --registration.
bool fromFile(const std::optional<CameraChoice>& camera)
{
    return camera && camera->distanceFrom == DistanceSource::file;
}

const char* methodName(const std::optional<Alignment>& alignment)
{
    if (!alignment)
        return "clicks";
    switch (alignment->method) {
    case AlignMethod::points:
        return "points";
    case AlignMethod::limb:
        return "limb";
    case AlignMethod::refined:
        return "refined";
    case AlignMethod::automatic:
        return "auto";
    }
    return "";
}

std::vector<FitsKeyword> mapKeywords(const MapLayout& layout)
{
    std::vector<FitsKeyword> keywords = wcsKeywords(layout);
    const std::vector<FitsKeyword> map = {
        {"MAPPROJ", QString::fromLatin1(projectionName(layout.projection)), "map projection"},
        {"MAPLON", layout.centre.lon / radPerDeg, "[deg] selenographic longitude of the map centre"},
        {"MAPLAT", layout.centre.lat / radPerDeg, "[deg] selenographic latitude of the map centre"},
        {"MAPSCALE", layout.scale, "map pixels per Moon radius"},
    };
    keywords.insert(keywords.end(), map.begin(), map.end());
    return keywords;
}

namespace {

QJsonObject candidateJson(const RotationCandidate& candidate)
{
    return {{"rotationDeg", candidate.rotation / radPerDeg}, {"mirrored", candidate.mirrored},
            {"match", candidate.match}};
}

QJsonObject searchJson(const AutoSearch& search, double errorEstimate)
{
    const LimbFit& disc = search.limb;
    return {{"disc", QJsonObject{{"centreX", disc.centreX}, {"centreY", disc.centreY}, {"radius", disc.radius}}},
            {"sun", QJsonObject{{"directionDeg", search.sun.directionKnown ? QJsonValue(search.sun.direction / radPerDeg)
                                                                            : QJsonValue()},
                                {"phaseAngleDeg", search.sun.phaseAngle / radPerDeg}}},
            {"found", candidateJson(search.best)},
            {"runnerUp", search.runnerUp ? QJsonValue(candidateJson(*search.runnerUp)) : QJsonValue()},
            {"tiedToSun", search.tiedToSun},
            {"chosenByPrior", search.chosenByPrior},
            {"errorEstimate", errorEstimate}};
}

}  // namespace

QJsonObject registrationJson(const Registration& registration, const std::optional<Alignment>& alignment,
                             const std::optional<CameraChoice>& camera)
{
    QJsonObject json{{"scale", registration.scale},
                     {"rotationDeg", registration.rotation / radPerDeg},
                     {"rotationRad", registration.rotation},
                     {"centreX", registration.centreX},
                     {"centreY", registration.centreY},
                     {"mirrored", registration.mirrored},
                     {"method", fromFile(camera) ? "file" : methodName(alignment)}};
    json["camera"] = camera ? cameraJson(*camera) : QJsonObject{{"model", cameraModelName(CameraModel::parallel)}};
    if (!alignment)
        return json;
    const PointFit& points = alignment->points;
    QJsonArray residuals;
    for (const PointResidual& r : points.residuals)
        residuals.append(QJsonObject{{"residual", r.residual},
                                     {"leaveOneOut", r.leaveOneOut ? QJsonValue(*r.leaveOneOut) : QJsonValue()}});
    json["points"] = residuals;
    json["rms"] = points.rms;
    json["suspectPoint"] = points.suspect ? QJsonValue(int(*points.suspect) + 1) : QJsonValue();
    json["otherHandednessRms"] = points.otherHandednessRms ? QJsonValue(*points.otherHandednessRms) : QJsonValue();
    if (alignment->limb)
        json["limb"] = QJsonObject{{"centreX", alignment->limb->centreX}, {"centreY", alignment->limb->centreY},
                                   {"radius", alignment->limb->radius}, {"rms", alignment->limb->rms},
                                   {"coverage", alignment->limb->coverage}, {"points", alignment->limb->points}};
    if (alignment->refine)
        json["refine"] = QJsonObject{{"match", alignment->refine->match}, {"samples", alignment->refine->samples},
                                     {"change", alignment->refine->change}, {"error", alignment->refine->error}};
    if (alignment->search)
        json["auto"] = searchJson(*alignment->search, alignment->errorEstimate);
    return json;
}

namespace {

// What the search with no clicks found, and how it was refined.
template <typename Fixed>
QString searchText(const Alignment& alignment, Fixed fixed)
{
    const AutoSearch& search = *alignment.search;
    const auto degrees = [](double radians) { return QString::number(radians / radPerDeg, 'f', 2); };
    QString text = tr("fit: auto: disc centre %1,%2 radius %3 px from the lit limb (edge residual %4 px over %5 % of "
                      "the circumference)")
                       .arg(fixed(search.limb.centreX), fixed(search.limb.centreY), fixed(search.limb.radius),
                            fixed(search.limb.rms))
                       .arg(qRound(100 * search.limb.coverage));
    text += search.sun.directionKnown
                ? tr("; Sun toward %1 deg on the photo, phase angle %2 deg")
                      .arg(degrees(search.sun.direction), degrees(search.sun.phaseAngle))
                : tr("; lit all round (phase angle %1 deg)").arg(degrees(search.sun.phaseAngle));
    text += QLatin1Char('\n')
            + (search.best.mirrored ? tr("found: rotation %1 deg, mirrored, match %2")
                                    : tr("found: rotation %1 deg, not mirrored, match %2"))
                  .arg(degrees(search.best.rotation), fixed(search.best.match));
    if (search.runnerUp)
        text += (search.runnerUp->mirrored ? tr(" (next best %1 at %2 deg mirrored)")
                                           : tr(" (next best %1 at %2 deg)"))
                    .arg(fixed(search.runnerUp->match), degrees(search.runnerUp->rotation));
    if (search.tiedToSun)
        text += tr("; searched near the rotation the Sun's direction gives");
    if (search.chosenByPrior)
        text += tr("; of two near-equal rotations, the session's");
    text += QLatin1Char('\n')
            + tr("refined: match %1, moved %2 px; error estimate %3 px (edge against match)")
                  .arg(fixed(alignment.refine->match), fixed(alignment.refine->change), fixed(alignment.errorEstimate));
    return text;
}

}  // namespace

QString registrationText(const Registration& registration, const std::optional<Alignment>& alignment,
                         const std::optional<CameraChoice>& camera)
{
    const auto number = [](double value) { return QString::number(value, 'g', 10); };
    QString text = tr("scale %1 px per Moon radius, rotation %2 deg, centreX %3, centreY %4")
                       .arg(number(registration.scale), number(registration.rotation / radPerDeg),
                            number(registration.centreX), number(registration.centreY));
    if (registration.mirrored)
        text += tr(", mirrored");
    if (!alignment)
        return fromFile(camera) ? text + QLatin1Char('\n') + tr("from the registration file") + QLatin1Char('\n')
                                      + cameraText(*camera)
                                : text;
    const auto fixed = [](double value) { return QString::number(value, 'f', 2); };
    if (alignment->search)
        return text + QLatin1Char('\n') + searchText(*alignment, fixed);
    const PointFit& points = alignment->points;
    text += QLatin1Char('\n')
            + (points.residuals.size() == 1 ? tr("fit: %1 from %2 point, residual RMS %3 px")
                                            : tr("fit: %1 from %2 points, residual RMS %3 px"))
                  .arg(describe(alignment->method), QString::number(points.residuals.size()),
                       fixed(points.rms));
    if (points.suspect)
        text += tr(", point %1 stands out (%2 px when left out)")
                    .arg(*points.suspect + 1)
                    .arg(fixed(*points.residuals[*points.suspect].leaveOneOut));
    if (alignment->limb)
        text += tr("; edge residual %1 px over %2 % of the circumference")
                    .arg(fixed(alignment->limb->rms))
                    .arg(qRound(100 * alignment->limb->coverage));
    if (alignment->refine)
        text += tr("; match %1, moved %2 px, error about %3 px")
                    .arg(fixed(alignment->refine->match), fixed(alignment->refine->change),
                         fixed(alignment->refine->error));
    // Each point, numbered as the fit's messages name them: the clicks, then
    // the further points in their order.
    for (std::size_t n = 0; n < points.residuals.size(); ++n) {
        const PointResidual& point = points.residuals[n];
        text += QLatin1Char('\n')
                + (point.leaveOneOut ? tr("  point %1: residual %2 px, %3 px when left out")
                                           .arg(n + 1)
                                           .arg(fixed(point.residual), fixed(*point.leaveOneOut))
                                     : tr("  point %1: residual %2 px").arg(n + 1).arg(fixed(point.residual)));
    }
    if (camera)
        text += QLatin1Char('\n') + cameraText(*camera);
    return text;
}

CommandMapParams commandMapParams(const DevelopTexts& texts)
{
    // The window takes -3 to -1 as well, for an empty result view; a file
    // needs a pixel at least.
    const MapParamsResult map = readMapParams(texts, radPerDeg);
    if (!map.params || map.params->columns() == 0 || map.params->rows() == 0)
        return {std::nullopt, tr("--map-size %1,%2: the width and the height must each lie between 0 and 32764 (a map of "
                                 "W+1 x H+1 pixels)")
                                  .arg(texts.mapWidth, texts.mapHeight)};
    return {map.params, {}};
}

namespace {

// Why a click or point lies outside the photo, edges included, as the
// window's clicks cannot; empty when none does.
QString clickOutside(const DevelopCommand& command, const Picture& image)
{
    std::vector<std::pair<QString, Click>> clicks;
    for (int n = 1; n <= command.clicks; ++n)
        clicks.emplace_back(tr("click %1").arg(n), n == 1 ? command.click1 : command.click2);
    for (std::size_t n = 0; n < command.points.size(); ++n)
        clicks.emplace_back(tr("point %1").arg(n + 1), command.points[n].click);
    for (const auto& [name, click] : clicks)
        if (click.column > image.width() || click.row < 0 || click.row > image.height())
            return tr("%1 at %2,%3 lies outside the photo of %4 x %5 pixels")
                .arg(name).arg(click.column).arg(click.row).arg(image.width()).arg(image.height());
    return {};
}

// The plan of a registration fitted to points, the edge or the match; the
// photo itself is the caller's to add.
PlannedPhoto alignAndPlan(const DevelopCommand& command, const Picture& image)
{
    const std::optional<std::int16_t> flipHeight = flipHeightFor(image.height());
    if (!flipHeight)
        return {{}, std::nullopt, describe(ClickFailure::photoTooTall, command.photo, image.height()), {}, {}};
    if (const QString outside = clickOutside(command, image); !outside.isEmpty())
        return {{}, std::nullopt, outside, {}, {}};
    const DevelopTexts& t = command.texts;
    const auto seen = [&](Click click, const QString& lon, const QString& lat) {
        return ReferenceTexts{{click.column, photoYOfRow(double(click.row), *flipHeight)}, lon, lat};
    };
    std::vector<ReferenceTexts> points;
    if (command.clicks > 0)
        points.push_back(seen(command.click1, t.ref1Lon, t.ref1Lat));
    if (command.clicks > 1)
        points.push_back(seen(command.click2, t.ref2Lon, t.ref2Lat));
    for (const ReferenceClick& point : command.points)
        points.push_back(seen(point.click, point.lon, point.lat));
    CameraChoice camera = chooseCamera(command.camera, command.moon, command.site.has_value());
    const AlignmentPlan aligning =
        planAlignment(t, points,
                      {{}, command.mirrored, command.limb, command.refine, command.sun, camera.camera,
                       camera.discSqueeze},
                      radPerDeg);
    const ViewCentre& view = aligning.view;
    const AlignRequest& request = aligning.request;

    const MapParamsResult map = readMapParams(t, radPerDeg);
    if (!map.params)
        return {{}, std::nullopt, describe(map.failure), {}, {}};

    std::optional<GreyLevels> albedo;
    if (command.refine || command.automatic) {
        const QString file = command.albedo.isEmpty() ? albedoMapFile() : command.albedo;
        const LoadedPicture picture = loadPicture(file);
        if (picture.error)
            return {{}, std::nullopt,
                    tr("%1 needs the albedo map: %2")
                        .arg(QLatin1String(command.automatic ? "--auto" : "--refine"), describe(*picture.error)),
                    {}, {}};
        albedo = greyLevels(picture.image);
    }
    const GreyLevels photo = greyLevels(image);
    // --mirrored with --auto searches the mirrored handedness only.
    const AlignResult aligned =
        command.automatic
            ? alignWithoutPoints(photo.raster(), *flipHeight, view,
                                 {command.sun, command.mirrored ? std::optional(true) : std::nullopt,
                                  command.rotationPrior},
                                 albedo->raster())
            : align(photo.raster(), *flipHeight, view, request, albedo ? albedo->raster() : GreyRaster{});
    if (!aligned.alignment)
        return {{}, std::nullopt,
                QLatin1String(command.automatic                                        ? "--auto: "
                              : std::holds_alternative<LimbFailure>(aligned.failure)   ? "--limb: "
                              : std::holds_alternative<RefineFailure>(aligned.failure) ? "--refine: "
                                                                                       : "")
                    + describe(aligned, command.mirrored),
                {}, {}};
    // The camera the fit ended with, its squeeze turned onto the photo; the
    // search with no clicks fits the parallel one.
    camera.camera = aligned.alignment->camera;
    if (!camera.camera.distance)
        camera = CameraChoice{};
    return {{},
            DevelopPlan{{aligned.alignment->registration, view, *flipHeight, aligned.alignment->camera}, *map.params},
            QString(),
            aligned.alignment,
            camera,
            {}};
}

// The plan of the registration from the two clicks, as the window fits it.
PlannedPhoto planFromClicks(const DevelopCommand& command, const Picture& image)
{
    const DevelopPlanResult planned =
        planDevelop(command.texts, command.click1, command.click2, image.height());
    if (!planned.plan)
        return {{}, std::nullopt,
                std::visit(
                    [&](auto failure) {
                        if constexpr (std::is_same_v<decltype(failure), ClickFailure>)
                            return describe(failure, command.photo, image.height());
                        else
                            return describe(failure);
                    },
                    planned.failure),
            {}, {}};
    if (const QString outside = clickOutside(command, image); !outside.isEmpty())
        return {{}, std::nullopt, outside, {}, {}};
    return {{}, planned.plan, QString(), {}, {}};
}

// The plan of a registration read from a file, for a photo of the size it
// was saved for.
PlannedPhoto planFromFile(const DevelopCommand& command, const Picture& image)
{
    const std::variant<SavedRegistration, QString> read = readRegistrationFile(command.registrationFile);
    if (const QString* error = std::get_if<QString>(&read))
        return {{}, std::nullopt, *error, {}, {}};
    const SavedRegistration& saved = std::get<SavedRegistration>(read);
    if (saved.photoWidth != image.width() || saved.photoHeight != image.height())
        return {{}, std::nullopt,
                tr("--registration %1 was saved for a photo of %2 x %3 pixels; %4 is %5 x %6")
                    .arg(command.registrationFile)
                    .arg(saved.photoWidth)
                    .arg(saved.photoHeight)
                    .arg(command.photo)
                    .arg(image.width())
                    .arg(image.height()),
                {}, {}};
    const std::optional<std::int16_t> flipHeight = flipHeightFor(image.height());
    if (!flipHeight)
        return {{}, std::nullopt, describe(ClickFailure::photoTooTall, command.photo, image.height()), {}, {}};
    const MapParamsResult map = readMapParams(command.texts, radPerDeg);
    if (!map.params)
        return {{}, std::nullopt, describe(map.failure), {}, {}};
    return {{},
            DevelopPlan{{saved.registration, saved.view, *flipHeight, saved.camera.camera}, *map.params},
            QString(),
            std::nullopt,
            saved.camera,
            {}};
}

}  // namespace

PlannedPhoto loadAndPlan(const DevelopCommand& command, PictureDepth depth)
{
    return planPhoto(command, loadPicture(command.photo, depth));
}

PlannedPhoto planPhoto(const DevelopCommand& given, LoadedPicture photo)
{
    if (photo.error)
        return {{}, std::nullopt, describe(*photo.error), {}, {}};
    // The window's X,Y as the surface rows the photo view reports.
    DevelopCommand command = given;
    if (command.windowXY)
        if (const std::optional<std::int16_t> flipHeight = flipHeightFor(photo.height()))
            for (Click* click : {&command.click1, &command.click2})
                click->row = surfaceRow(click->row, *flipHeight);
    PlannedPhoto planned = !command.registrationFile.isEmpty() ? planFromFile(command, photo)
                           : command.fitsRegistration()        ? alignAndPlan(command, photo)
                                                               : planFromClicks(command, photo);
    std::vector<Click> clicks{command.click1, command.click2};
    clicks.resize(std::size_t(std::clamp(command.clicks, 0, 2)));
    if (planned.plan)
        planned.warnings = withPixelKind(photo, [&](auto pixel) {
            return implausibleRegistration(pixelsOf<decltype(pixel)>(std::as_const(photo)),
                                           planned.plan->photo.registration, planned.plan->photo.flipHeight, clicks,
                                           command.threads);
        });
    planned.image = std::move(photo);
    return planned;
}

namespace {

// The failure with the option whose value it is about.
QString optionError(EphemerisFailure failure)
{
    return (failure == EphemerisFailure::dateOutOfRange ? QStringLiteral("--time: ") : QStringLiteral("--site: "))
           + describe(failure);
}

QJsonObject lonLat(const QString& lon, const QString& lat)
{
    return {{"lon", readBox(lon)}, {"lat", readBox(lat)}};
}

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
    const int width = layout.mapWidth + 1;
    const int height = layout.mapHeight + 1;
    const DevelopTexts& t = command.texts;
    const UnfoldOptions& options = command.mapOptions;
    const auto click = [](Click c) { return QJsonArray{c.column, c.row}; };
    return {
        {"photo", command.photo},
        {"output", command.output},
        {"clicks", command.clicks == 0 ? QJsonArray() : QJsonArray{click(command.click1), click(command.click2)}},
        {"references", QJsonArray{lonLat(t.ref1Lon, t.ref1Lat), lonLat(t.ref2Lon, t.ref2Lat)}},
        {"names", namesJson(command.names)},
        {"registration", registrationJson(photo.plan->photo.registration, photo.alignment, photo.camera)},
        {"viewCentre", fromFile(photo.camera) ? QJsonObject{{"lon", photo.plan->photo.view.lon / radPerDeg},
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
}

// The layer --labels wrote beside the map, and the copy --labels-burn drew them into.
struct LabelsWritten {
    QString file;
    int count = 0;
    bool projected = false;  // in the map's coordinate system, else in its pixels
    QString burnt;
};

QString labelsText(const DevelopCommand& command, const LabelsWritten& labels)
{
    QString written = tr("labels: %1 features of at least %2 km written to %3")
                          .arg(labels.count)
                          .arg(*command.labelsMinDiameterKm)
                          .arg(labels.file);
    if (!labels.burnt.isEmpty())
        written = tr("%1 and drawn into %2").arg(written, labels.burnt);
    return labels.projected ? tr("%1, in the map's coordinate system").arg(written)
                            : tr("%1, in the map's pixels (x the column, y minus the row, from its top left corner), "
                                 "as a BMP or PNG map carries no coordinate system; a .tif map is a GeoTIFF, and its "
                                 "labels lie in its coordinate system")
                                  .arg(written);
}

void printReport(const DevelopCommand& command, const PlannedPhoto& photo, const MapLayout& layout,
                 const std::optional<LabelsWritten>& labels)
{
    QTextStream out(stdout);
    if (command.json) {
        // JSON Lines: one object and a line feed per map.
        QJsonObject report = jsonReport(command, photo, layout);
        if (labels)
            report["labels"] = QJsonObject{{"file", labels->file},
                                           {"count", labels->count},
                                           {"minDiameterKm", *command.labelsMinDiameterKm},
                                           {"coordinates", labels->projected ? "map" : "pixels"},
                                           {"burnt", labels->burnt.isEmpty() ? QJsonValue() : labels->burnt}};
        out << QJsonDocument(report).toJson(QJsonDocument::Compact) << Qt::endl;
        return;
    }
    for (const NamedPlace& place : command.names)
        out << tr("%1: %2").arg(place.field, craterText(place.crater)) << Qt::endl;
    out << tr("registration: %1")
               .arg(registrationText(photo.plan->photo.registration, photo.alignment, photo.camera))
        << Qt::endl;
    out << tr("map: %1 x %2 pixels written to %3").arg(layout.mapWidth + 1).arg(layout.mapHeight + 1).arg(command.output)
        << Qt::endl;
    if (labels)
        out << labelsText(command, *labels) << Qt::endl;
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
    const QString file = fileBesideMap(command.output, QStringLiteral(".geojson"));
    if (const std::optional<FileError> error = writeLabelLayer(file, labels, wkt))
        return tr("--labels: %1; the map was written").arg(describe(*error));
    if (!command.labelsBurned)
        return LabelsWritten{file, int(labels.size()), projected, {}};
    const QString burnt = fileBesideMap(command.output, QStringLiteral("-labels.png"));
    const QImage shown = map.holdsFloats() ? toRgb32(map.floats) : toRgb32(map.image);
    if (const std::optional<FileError> error =
            saveMap(withBurntLabels(shown, labels, layout.scale / moonRadiusKm), burnt))
        return tr("--labels-burn: %1; the map and %2 were written").arg(describe(*error), file);
    return LabelsWritten{file, int(labels.size()), projected, burnt};
}

// With --skip-existing: a map that is already there, reported and left alone.
void printSkipped(const DevelopCommand& command)
{
    QTextStream out(stdout);
    if (command.json)
        out << QJsonDocument(QJsonObject{{"photo", command.photo}, {"output", command.output}, {"skipped", true}})
                   .toJson(QJsonDocument::Compact)
            << Qt::endl;
    else
        out << tr("map: %1 exists, skipped").arg(command.output) << Qt::endl;
}

// What a FITS map's header says besides its world coordinates and the map:
// the registration, the view centre and, when known, the time the photograph
// was taken.
std::vector<FitsKeyword> fitsKeywords(const DevelopCommand& command, const DevelopPlan& plan, const MapLayout& layout)
{
    std::vector<FitsKeyword> keywords = mapKeywords(layout);
    const Registration& r = plan.photo.registration;
    const std::vector<FitsKeyword> more = {
        {"REGSCALE", r.scale, "photo pixels per Moon radius"},
        {"REGROT", r.rotation / radPerDeg, "[deg] rotation of the disc axes onto the photo's"},
        {"REGCENX", r.centreX, "photo x of the disc centre, right from the left column"},
        {"REGCENY", r.centreY, "photo y of the disc centre, up from the bottom row"},
        {"REGMIRR", r.mirrored, "photo mirror-reversed"},
        {"VIEWLON", plan.photo.view.lon / radPerDeg, "[deg] L0, selenographic longitude of the disc centre"},
        {"VIEWLAT", plan.photo.view.lat / radPerDeg, "[deg] B0, selenographic latitude of the disc centre"},
        {"PHOTO", QFileInfo(command.photo).fileName(), "the photograph"},
    };
    keywords.insert(keywords.end(), more.begin(), more.end());
    // The camera beyond the parallel model's: its distance and the squeeze.
    const Camera& camera = plan.photo.camera;
    if (camera.distance)
        keywords.push_back({"CAMDIST", *camera.distance, "camera to the Moon's centre, Moon radii (perspective)"});
    if (camera.squeeze.fraction > 0) {
        keywords.push_back({"SQUEEZE", camera.squeeze.fraction, "refraction's shortening of the photo along SQZDIR"});
        keywords.push_back({"SQZDIR", camera.squeeze.direction / radPerDeg, "[deg] the squeeze's direction, from x"});
    }
    // To the millisecond, rounded with its carry: 23:59:59.9999 on the last
    // day of a year is midnight of the next, not a second 60.
    if (const std::optional<UtcTime>& t = command.time)
        keywords.push_back({"DATE-OBS",
                            QDateTime(QDate(t->year, t->month, t->day), QTime(t->hour, t->minute), Qt::UTC)
                                .addMSecs(std::llround(t->second * 1000))
                                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")),
                            "UTC of the photograph"});
    return keywords;
}

// A session's photographs: the reader that may have this line's photo read
// ahead, and the photo of the next line, which it reads while this one is
// unfolded and written; not under a progress bar, as standard error is
// turned away while a photo is read.
struct SessionReads {
    PictureReadAhead& reader;
    QString nextPhoto;
};

// Develops one photo into its map file; the reason when it cannot.
// `progressLabel` goes before the progress bar, to say which photograph of a
// session it is; `fitted`, when given, receives the registration's fit.
// GDAL, for a TIFF map, loads while the photo is read and unfolded.
QString developMap(const DevelopCommand& command, const std::string& progressLabel = {},
                   std::optional<Alignment>* fitted = nullptr, const std::optional<SessionReads>& session = {})
{
    // What can be told of the output before any work: a map is never written
    // over its own photo, whatever name or link leads there. A write-protected
    // map that --skip-existing leaves as it is needs no --force.
    if (const std::optional<FileError> error = mapTargetError(command.output, command.force || command.skipExisting))
        return targetProblem(*error);
    if (const CommandMapParams map = commandMapParams(command.texts); !map.params)
        return map.error;
    if (command.skipExisting && fileExists(command.output)) {
        printSkipped(command);
        return {};
    }
    const QByteArray photoIdentity = fileIdentity(command.photo);
    if (!photoIdentity.isEmpty() && photoIdentity == fileIdentity(command.output))
        return tr("%1 is the photo %2 itself; a map is never written over its photo")
            .arg(command.output, command.photo);
    if (!command.saveRegistration.isEmpty() && !photoIdentity.isEmpty()
        && photoIdentity == fileIdentity(command.saveRegistration))
        return tr("--save-registration %1 is the photo %2 itself; it is not replaced")
            .arg(command.saveRegistration, command.photo);

    QElapsedTimer clock;
    clock.start();
    const std::future<void> mapLibrary = loadGdalAhead(command.output);
    PictureReadAhead single;
    PictureReadAhead& reader = session ? session->reader : single;
    PlannedPhoto photo = planPhoto(command, reader.take(command.photo, PictureDepth::own));
    if (!photo.error.isEmpty())
        return photo.error;
    for (const QString& warning : photo.warnings)
        warn(command.photo + QStringLiteral(": ") + warning);
    const DevelopPlan& plan = *photo.plan;
    const int photoWidth = photo.image.width(), photoHeight = photo.image.height();
    const int width = plan.params.columns();
    const int height = plan.params.rows();
    if (const std::optional<FileError> error = mapSizeError(command.output, width, height))
        return describe(*error);

    const SelenoPosition mapCentre{plan.params.mapCentreLon, plan.params.mapCentreLat};
    if (command.mapOptions.projection == Projection::orthographic && nearSideDepth(mapCentre, plan.photo.view) < 0)
        return tr("--projection orthographic: the map centre %1,%2 lies on the far side of the view centre %3,%4, "
                  "so the map would show none of the photograph")
            .arg(command.texts.mapCentreLon, command.texts.mapCentreLat, command.texts.viewLon, command.texts.viewLat);

    // The map in the photograph's own depth, which a BMP holds in 8 bits only
    // and a PNG in whole numbers only.
    if (const QString refusal = mapDepthRefusal(command.output, command.photo, photo.image); !refusal.isEmpty())
        return refusal;
    Picture map = photo.image.blank(width, height);
    if (map.isNull())
        return tr("not enough memory for a map of %1 x %2 pixels").arg(width).arg(height);

    const RowsFinished progress = command.progress ? progressBar(height, progressLabel) : RowsFinished();
    if (session && !session->nextPhoto.isEmpty() && !command.progress)
        reader.start(session->nextPhoto, PictureDepth::own);
    const qint64 loaded = clock.nsecsElapsed();
    const MapLayout layout =
        unfoldPicture(plan, photo.image, map, command.mapOptions, command.threads, progress);
    const qint64 unfolded = clock.nsecsElapsed();
    // The photo goes before the map is written, which needs it no more.
    photo.image = Picture();
    if (const std::optional<FileError> error =
            saveMap(map, command.output, mapCrs(layout), fitsKeywords(command, plan, layout)))
        return describe(*error);
    reader.finish();  // before anything is printed
    if (command.timings)
        QTextStream(stderr) << tr("timings: load %1 s, unfold %2 s, write %3 s")
                                   .arg(loaded * 1e-9, 0, 'f', 3)
                                   .arg((unfolded - loaded) * 1e-9, 0, 'f', 3)
                                   .arg((clock.nsecsElapsed() - unfolded) * 1e-9, 0, 'f', 3)
                            << Qt::endl;
    std::optional<LabelsWritten> labels;
    if (command.labelsMinDiameterKm) {
        std::variant<LabelsWritten, QString> written = writeLabels(command, layout, plan.photo.view, map);
        if (const QString* error = std::get_if<QString>(&written))
            return *error;
        labels = std::get<LabelsWritten>(written);
    }
    if (!command.saveRegistration.isEmpty()) {
        const QJsonObject saved =
            savedRegistrationJson(registrationJson(plan.photo.registration, photo.alignment, photo.camera),
                                  plan.photo.view, photoWidth, photoHeight);
        QSaveFile out(command.saveRegistration);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(saved).toJson()) < 0 || !out.commit())
            return tr("--save-registration %1: cannot write it (%2); the map was written")
                .arg(command.saveRegistration, out.errorString());
    }
    printReport(command, photo, layout, labels);
    if (fitted)
        *fitted = photo.alignment;
    return {};
}

// Refuses, before any map is written, the lines whose output is the photo of
// a line, refused lines included (which it would replace, and the later line
// would develop the map as a photo), and the lines that share one output (only
// the last map would stay).
void refuseClashingOutputs(std::vector<BatchLine>& lines)
{
    std::map<QByteArray, std::vector<int>> photoLines;
    std::map<QByteArray, std::vector<int>> outputLines;
    std::vector<QByteArray> outputs(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (!lines[n].photo.isEmpty())
            photoLines[fileIdentity(lines[n].photo)].push_back(lines[n].number);
        if (!lines[n].command)
            continue;
        outputs[n] = fileIdentity(lines[n].command->output);
        outputLines[outputs[n]].push_back(lines[n].number);
    }
    // The first few of the lines, so that a message stays one short line
    // however many lines share an output.
    const auto numbers = [](const std::vector<int>& found, int except) {
        constexpr qsizetype named = 5;
        QStringList list;
        int more = 0;
        for (int number : found) {
            if (number == except)
                continue;
            if (list.size() < named)
                list.append(QString::number(number));
            else
                ++more;
        }
        const QString text = list.join(QStringLiteral(", "));
        return more ? tr("%1 and %2 more").arg(text).arg(more) : text;
    };
    for (std::size_t n = 0; n < lines.size(); ++n) {
        BatchLine& line = lines[n];
        if (!line.command || outputs[n].isEmpty())
            continue;
        const QString photos = photoLines.count(outputs[n]) ? numbers(photoLines[outputs[n]], -1) : QString();
        const QString others = numbers(outputLines[outputs[n]], line.number);
        if (!photos.isEmpty())
            line.error = tr("the output %1 is the photo of line %2; it is not replaced")
                             .arg(line.command->output, photos);
        else if (!others.isEmpty())
            line.error = tr("the output %1 is also the output of line %2; none of them is written")
                             .arg(line.command->output, others);
        else
            continue;
        line.command.reset();
    }
}

// Makes the folders the lines' outputs go into where they are missing, so that
// a session can name a folder of maps that does not exist yet.
void createOutputFolders(std::vector<BatchLine>& lines)
{
    for (BatchLine& line : lines) {
        if (!line.command)
            continue;
        const QString folder = QFileInfo(line.command->output).absolutePath();
        if (!QDir().mkpath(folder)) {
            line.error = tr("cannot create the folder %1 for %2").arg(folder, line.command->output);
            line.command.reset();
        }
    }
}

// The camera's turn on the sky: the rotation less the Moon's axis angle
// (plus it, mirror-reversed), which frames on an equatorial mount share.
// Frames without a time take the axis angle as 0, so that their rotations
// themselves are compared.
struct CameraRoll {
    double angle = 0.0;
    bool mirrored = false;

    static CameraRoll of(const Registration& registration, std::optional<double> axisAngle)
    {
        const double p = axisAngle.value_or(0.0);
        return {registration.mirrored ? registration.rotation + p : registration.rotation - p, registration.mirrored};
    }
    // The rotation a frame of this roll has at its axis angle: the search's
    // choice between two rotations that match nearly equally.
    RotationPrior prior(std::optional<double> axisAngle) const
    {
        const double p = axisAngle.value_or(0.0);
        return {mirrored ? angle - p : angle + p, mirrored, 5 * radPerDeg};
    }
};

// The session's roll after a frame registered with no clicks: a frame whose
// roll differs from the session's by more than 2 degrees, or in handedness,
// is reported and the session's kept; otherwise the frame's is taken, so
// that a slow turn (an alt-azimuth mount's field rotation) is followed.
std::optional<CameraRoll> sessionRoll(const std::optional<CameraRoll>& session, const Registration& found,
                                      const DevelopCommand& command, int lineNumber)
{
    const CameraRoll frame = CameraRoll::of(found, command.axisAngle);
    if (!session)
        return frame;
    const double difference = rotationDifference(frame.angle, session->angle);
    if (frame.mirrored != session->mirrored) {
        warn(tr("line %1: %2 is registered %3, the session so far %4")
                 .arg(lineNumber)
                 .arg(command.photo, frame.mirrored ? tr("mirror-reversed") : tr("not mirror-reversed"),
                      session->mirrored ? tr("mirror-reversed") : tr("not mirror-reversed")));
        return session;
    }
    if (std::fabs(difference) > 2 * radPerDeg) {
        warn(tr("line %1: the camera's roll on %2 differs from the session's by %3 deg")
                 .arg(lineNumber)
                 .arg(command.photo)
                 .arg(difference / radPerDeg, 0, 'f', 1));
        return session;
    }
    return frame;
}

int developBatch(const DevelopCommand& base)
{
    BatchFile batch = readBatchFile(base.batchFile, base);
    if (batch.error)
        return fail(describe(*batch.error));
    if (!batch.refusal.isEmpty())
        return fail(batch.refusal);
    if (batch.lines.empty())
        return fail(tr("%1 holds no line to develop (photo,output,click1col,click1row,click2col,click2row)")
                        .arg(base.batchFile));
    refuseClashingOutputs(batch.lines);
    createOutputFolders(batch.lines);
    QStringList failures;
    const int photos = static_cast<int>(batch.lines.size());
    std::optional<CameraRoll> roll;  // of the frames registered with no clicks so far
    // The photo of the line after the n-th that develops one, empty after the last.
    const auto nextPhoto = [&](int n) {
        for (int k = n + 1; k < photos; ++k)
            if (batch.lines[k].command)
                return batch.lines[k].command->photo;
        return QString();
    };
    // Each line's photo is read while the line before it is unfolded and
    // written: two photos and one map in memory at most.
    PictureReadAhead reader;
    for (int n = 0; n < photos; ++n) {
        const BatchLine& line = batch.lines[n];
        const std::string label = tr("photo %1 of %2 ").arg(n + 1).arg(photos).toStdString();
        if (!line.command) {
            failures.append(tr("  line %1: %2").arg(line.number).arg(line.error));
            continue;
        }
        DevelopCommand command = *line.command;
        if (command.automatic && roll)
            command.rotationPrior = roll->prior(command.axisAngle);
        std::optional<Alignment> fitted;
        QString error;
        try {
            error = developMap(command, label, &fitted, SessionReads{reader, nextPhoto(n)});
        } catch (const std::bad_alloc&) {
            // This photo's levels or map; the next line's may well fit.
            error = notEnoughMemory();
        }
        reader.finish();  // however the line ended, before anything more is printed
        if (!error.isEmpty())
            failures.append(tr("  line %1: %2").arg(line.number).arg(error));
        if (fitted && fitted->search)
            roll = sessionRoll(roll, fitted->registration, command, line.number);
    }
    if (failures.isEmpty())
        return 0;
    return fail(tr("%1 of %2 lines of %3 failed:").arg(failures.size()).arg(batch.lines.size()).arg(base.batchFile)
                + QLatin1Char('\n') + failures.join(QLatin1Char('\n')));
}

int printViewCentre(const ApparentMoon& moon, bool json)
{
    QTextStream out(stdout);
    if (json) {
        out << QJsonDocument(QJsonObject{{"frame", "mean Earth/polar axis"},
                                         {"L0", moon.viewLonDeg}, {"B0", moon.viewLatDeg},
                                         {"P", moon.axisPositionAngleDeg}, {"distanceKm", moon.distanceKm},
                                         {"illuminatedFraction", moon.illuminatedFraction}})
                   .toJson(QJsonDocument::Compact)
            << '\n';
        return 0;
    }
    const auto fixed = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
    out << tr("frame: mean Earth/polar axis\nL0: %1 deg\nB0: %2 deg\nP: %3 deg\ndistance: %4 km\n"
              "illuminated fraction: %5\n")
               .arg(fixed(moon.viewLonDeg, 6), fixed(moon.viewLatDeg, 6), fixed(moon.axisPositionAngleDeg, 6),
                    fixed(moon.distanceKm, 3), fixed(moon.illuminatedFraction, 6));
    return 0;
}

}  // namespace

int runDevelop(const DevelopCommand& command)
{
    DevelopCommand resolved = command;
    if (command.time) {
        const ApparentMoonResult apparent = apparentMoon(*command.time, command.site);
        if (!apparent.moon)
            return fail(optionError(apparent.failure));
        if (const QString belowHorizon = moonBelowHorizon(*apparent.moon); !belowHorizon.isEmpty())
            warn(QStringLiteral("--time: ") + belowHorizon);
        if (command.printViewCentre)
            return printViewCentre(*apparent.moon, command.json);
        resolved.takeApparentMoon(*apparent.moon);
    }
    if (!resolved.mosaic.isEmpty())
        return developMosaic(resolved);
    if (!resolved.batchFile.isEmpty())
        return developBatch(resolved);
    if (!resolved.measures.empty())
        return runMeasure(resolved);
    const QString error = developMap(resolved);
    return error.isEmpty() ? 0 : fail(error);
}

}  // namespace moon
