#include "mosaic_command.h"

#include "batch_file.h"
#include "command_messages.h"
#include "degree.h"
#include "develop_plan.h"
#include "file_access.h"
#include "fits_map.h"
#include "messages.h"
#include "map_projection.h"
#include "compositor.h"
#include "exposure_survey.h"
#include "picture_files.h"
#include "picture_read_ahead.h"
#include "progress_bar.h"
#include "registration_report.h"
#include "session_time.h"
#include "translations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include <unistd.h>

namespace moon {
namespace {

// A line's photo as the first pass registered it.
struct SessionPhoto {
    int line = 0;
    QString file;
    QSize size;
    QImage::Format format = QImage::Format_RGB32;  // its own depth and channels
    MosaicPhoto photo;
    Exposure exposure;
    std::int64_t shown = 0;  // map pixels it shows, once added
};

// One progress bar over the photos of a pass, each photo's rows a photo's share.
class PassProgress {
public:
    // `label` goes before the bar, with the number of photos for %1.
    PassProgress(bool shown, const QString& label, int photos)
        : bar_(shown && photos > 0 ? progressBar(photos * share, label.arg(photos).toStdString()) : RowsFinished())
    {
    }

    RowsFinished rowsOf(int photo, int rows) const
    {
        if (!bar_)
            return {};
        return [this, photo, rows](int finished) { bar_(photo * share + int(finished * std::int64_t(share) / rows)); };
    }
    void done(int photo) const
    {
        if (bar_)
            bar_((photo + 1) * share);
    }

private:
    static constexpr int share = 1000;
    RowsFinished bar_;
};

// Why the mosaic or the coverage cannot be written where asked, before any work.
QString targetError(const DevelopCommand& base, const std::vector<BatchLine>& lines)
{
    for (const QString& target : {base.mosaic, base.coverage}) {
        if (target.isEmpty())
            continue;
        if (const std::optional<FileError> error = mapTargetError(target, base.force))
            return targetProblem(*error);
        const QByteArray identity = fileIdentity(target);
        for (const BatchLine& line : lines)
            if (!line.photo.isEmpty() && fileIdentity(line.photo) == identity)
                return tr("%1 is the photo of line %2; it is not replaced").arg(target).arg(line.number);
    }
    if (!base.coverage.isEmpty() && fileIdentity(base.coverage) == fileIdentity(base.mosaic))
        return tr("--coverage and --mosaic both name %1").arg(base.mosaic);
    return {};
}

// The coverage as a picture: red * 256 + green the CSV line of the photo that
// counts most at each pixel (0 where none), blue its emission angle in degrees.
QImage coverageImage(const MosaicCompositor& compositor, const MapLayout& map, const std::vector<SessionPhoto>& added)
{
    QImage image(map.columns(), map.rows(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int row = 0; row < map.rows(); ++row) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < map.columns(); ++column) {
            const MosaicCompositor::Coverage coverage = compositor.coverageAt(column, row);
            const int line = coverage.photo == 0 ? 0 : std::min(added[coverage.photo - 1].line, 0xFFFF);
            const int degrees = static_cast<int>(std::lround(coverage.emission / radPerDeg));
            out[column] = qRgb(line >> 8, line & 0xFF, coverage.photo == 0 ? 0 : degrees);
        }
    }
    return image;
}

QJsonObject degrees(SelenoPosition position)
{
    return {{"lon", position.lon / radPerDeg}, {"lat", position.lat / radPerDeg}};
}

void printReport(const DevelopCommand& base, const MapLayout& map, double smallestScale, double largestScale,
                 const std::vector<SessionPhoto>& added, std::int64_t covered)
{
    QTextStream out(stdout);
    if (base.json) {
        QJsonArray photos;
        for (const SessionPhoto& photo : added)
            photos.append(QJsonObject{{"line", photo.line},
                                      {"photo", photo.file},
                                      {"registration", registrationJson(photo.photo.registered.registration)},
                                      {"viewCentre", degrees(photo.photo.registered.view)},
                                      {"subsolar", photo.photo.subsolar ? QJsonValue(degrees(*photo.photo.subsolar))
                                                                        : QJsonValue()},
                                      {"exposure", QJsonObject{{"gain", photo.exposure.gain},
                                                               {"offset", photo.exposure.offset}}},
                                      {"shownPixels", qint64(photo.shown)}});
        out << QJsonDocument(QJsonObject{
                   {"mosaic", base.mosaic},
                   {"coverage", base.coverage.isEmpty() ? QJsonValue() : QJsonValue(base.coverage)},
                   {"map", QJsonObject{{"width", map.columns()}, {"height", map.rows()},
                                       {"projection", projectionName(map.projection)},
                                       {"centreLon", readBox(base.texts.mapCentreLon)},
                                       {"centreLat", readBox(base.texts.mapCentreLat)},
                                       {"scale", map.scale}, {"shownPixels", qint64(covered)}}},
                   {"matched", !base.noMatch},
                   {"photos", photos}})
                   .toJson(QJsonDocument::Compact)
            << '\n';
        return;
    }
    const auto number = [](double value, char format, int precision) { return QString::number(value, format, precision); };
    for (const SessionPhoto& photo : added) {
        out << tr("line %1, %2: registration: %3; exposure gain %4, offset %5")
                   .arg(QString::number(photo.line), photo.file, registrationText(photo.photo.registered.registration),
                        number(photo.exposure.gain, 'g', 6), number(photo.exposure.offset, 'g', 6));
        if (const std::optional<SelenoPosition>& sun = photo.photo.subsolar)
            out << tr("; lit side only, the Sun over %1, %2")
                       .arg(number(sun->lon / radPerDeg, 'f', 2), number(sun->lat / radPerDeg, 'f', 2));
        out << tr("; shows %1 map pixels").arg(photo.shown) << '\n';
    }
    out << tr("mosaic: %1 x %2 pixels at %3 px per Moon radius")
               .arg(QString::number(map.columns()), QString::number(map.rows()), number(map.scale, 'g', 10))
        << (base.mapScale ? tr(", as --map-scale asks") : tr(", the largest photo's scale"));
    if (largestScale > 1.05 * smallestScale)  // scales that differ by more than a twentieth
        out << tr(" (the photos' scales range from %1 to %2)")
                   .arg(number(smallestScale, 'g', 10), number(largestScale, 'g', 10));
    out << tr("; %1 pixels shown, written to %2").arg(QString::number(covered), base.mosaic) << '\n';
    if (!base.coverage.isEmpty())
        out << tr("coverage written to %1").arg(base.coverage) << '\n';
}

// The photos of a pass, read in their order while the ones before are worked
// on, `ahead` of them at once (each decoded on a thread of its own: a PNG's
// decoding takes longer than its photo's share of the work).
class PassReader {
public:
    PassReader(std::vector<QString> files, int ahead) : files_(std::move(files)), ahead_(ahead), reader_(ahead)
    {
        readAhead();
    }
    // The photo of file n, the files taken in their order.
    LoadedPicture take(std::size_t n)
    {
        LoadedPicture picture = reader_.take(files_[n], depth);
        taken_ = n + 1;
        readAhead();
        return picture;
    }

    // Photos meet as fractions of their full scale, which float samples lack:
    // those come stretched onto 8 bits.
    static constexpr PictureDepth depth = PictureDepth::wholeLevels;

private:
    void readAhead()
    {
        for (; started_ < files_.size() && started_ < taken_ + ahead_; ++started_)
            reader_.start(files_[started_], depth);
    }

    std::vector<QString> files_;
    std::size_t ahead_;
    std::size_t taken_ = 0, started_ = 0;
    PictureReadAhead reader_;
};

// What the first pass leaves: the photos registered, in the order of their
// lines, their exposures, and the lines that failed.
struct RegisteredSession {
    std::vector<SessionPhoto> photos;
    QStringList failures;
};

// Registers every line's photo and, unless --no-match, samples it for the
// exposures, which are then fitted.
RegisteredSession registerSession(const DevelopCommand& base, const std::vector<BatchLine>& lines)
{
    RegisteredSession session;
    ExposureSurvey survey;
    const PassProgress progress(base.progress, tr("registering %1 photos "), int(lines.size()));
    // Four photos are read while one is registered and surveyed, which takes
    // little beside their decoding; no map is held yet.
    std::vector<QString> files;
    for (const BatchLine& line : lines)
        if (line.command)
            files.push_back(line.command->photo);
    PassReader reader(std::move(files), 4);
    for (int k = 0, read = 0; k < int(lines.size()); ++k) {
        const BatchLine& line = lines[k];
        if (line.command)
            if (const QString belowHorizon = belowHorizonWarning(*line.command); !belowHorizon.isEmpty())
                warn(tr("line %1: %2").arg(line.number).arg(belowHorizon));
        const PlannedPhoto photo =
            line.command ? planPhoto(*line.command, reader.take(std::size_t(read++))) : PlannedPhoto{};
        const QString error = line.command ? photo.error : line.error;
        if (!error.isEmpty()) {
            session.failures.append(lineFailure(line.number, error));
            progress.done(k);
            continue;
        }
        const DevelopPlan& plan = *photo.plan;
        const MosaicPhoto mosaicPhoto{plan.photo, line.command->sun};
        session.photos.push_back(
            {line.number, line.command->photo, photo.image.image.size(), photo.image.image.format(), mosaicPhoto, {}, 0});
        if (!base.noMatch)
            withPixelKind(photo.image.image, [&](auto pixel) {
                survey.add(mosaicPhoto, pixelsOf<decltype(pixel)>(photo.image.image), base.mapOptions.resample,
                           base.threads, progress.rowsOf(k, survey.rows()));
            });
        progress.done(k);
    }
    if (!base.noMatch) {
        const std::vector<Exposure> exposures = survey.fit();
        for (std::size_t k = 0; k < session.photos.size(); ++k)
            session.photos[k].exposure = exposures[k];
    }
    return session;
}

// Reads each registered photo again and adds it to the compositor; returns the
// photos added, and appends the lines that could not be read to `failures`.
std::vector<SessionPhoto> composeSession(const DevelopCommand& base, std::vector<SessionPhoto> photos,
                                         MosaicCompositor& compositor, int mapRows, QStringList& failures)
{
    std::vector<SessionPhoto> added;
    const PassProgress progress(base.progress, tr("composing %1 photos "), int(photos.size()));
    // Two photos are read while one is composed, beside the map's sums.
    std::vector<QString> files;
    for (const SessionPhoto& photo : photos)
        files.push_back(photo.file);
    PassReader reader(std::move(files), 2);
    for (int k = 0; k < int(photos.size()); ++k) {
        SessionPhoto& photo = photos[k];
        const LoadedPicture picture = reader.take(std::size_t(k));
        const QString error = picture.error ? describe(*picture.error)
                              : picture.image.size() != photo.size || picture.image.format() != photo.format
                                  ? tr("%1 changed while it was read").arg(photo.file)
                                  : QString();
        if (!error.isEmpty()) {
            failures.append(lineFailure(photo.line, error));
            progress.done(k);
            continue;
        }
        photo.shown = withPixelKind(picture.image, [&](auto pixel) {
            return compositor.add(photo.photo, pixelsOf<decltype(pixel)>(picture.image), photo.exposure,
                                  base.mapOptions.resample, base.threads, progress.rowsOf(k, mapRows));
        });
        added.push_back(photo);
        progress.done(k);
    }
    return added;
}

bool hasSixteenBits(const SessionPhoto& photo)
{
    return photo.format == QImage::Format_Grayscale16 || photo.format == QImage::Format_RGBX64;
}

// The mosaic's pixels: 16 bits when a photo has them, colour when a photo has
// it, as each photo's map would be.
QImage::Format mosaicFormat(const std::vector<SessionPhoto>& photos)
{
    const auto any = [&](auto test) { return std::any_of(photos.begin(), photos.end(), test); };
    const bool deep = any(hasSixteenBits);
    const bool colour = any([](const SessionPhoto& photo) {
        return photo.format != QImage::Format_Grayscale8 && photo.format != QImage::Format_Grayscale16;
    });
    return colour ? (deep ? QImage::Format_RGBX64 : QImage::Format_RGB32)
                  : (deep ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8);
}

}  // namespace

int developMosaic(const DevelopCommand& base)
{
    const BatchFile batch = readBatchFile(base.batchFile, base);
    if (const QString problem = batch.problem(); !problem.isEmpty())
        return fail(problem);
    const QString target = targetError(base, batch.lines);
    if (!target.isEmpty())
        return fail(target);
    // The map's size is told before any photo is read; its scale comes with their registrations.
    const CommandMapLayout unscaled = commandMapLayout(base, 0.0);
    if (!unscaled.layout)
        return fail(unscaled.error);
    for (const QString& target : {base.mosaic, base.coverage})
        if (const std::optional<FileError> error =
                mapSizeError(target, unscaled.layout->columns(), unscaled.layout->rows()))
            return fail(describe(*error));
    // Said before any photo is read: more than the computer's memory could only
    // end in the system stopping the program, not in a message.
    const double needed = double(unscaled.layout->columns()) * unscaled.layout->rows()
                          * (MosaicCompositor::bytesPerPixel(!base.coverage.isEmpty()) + 8);
    const double memory = double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGE_SIZE));
    if (memory > 0 && needed > memory)
        return fail(tr("a mosaic of %1 x %2 pixels needs %3 GB of memory, more than the %4 GB here")
                        .arg(unscaled.layout->columns())
                        .arg(unscaled.layout->rows())
                        .arg(needed / 1e9, 0, 'f', 1)
                        .arg(memory / 1e9, 0, 'f', 1));

    RegisteredSession session = registerSession(base, batch.lines);
    QStringList& failures = session.failures;
    const auto failed = [&](const QString& message) {
        if (failures.isEmpty())
            return fail(message);
        return fail(message + QLatin1Char('\n') + failedLines(failures, qsizetype(batch.lines.size()), base.batchFile));
    };
    if (session.photos.empty())
        return failed(tr("no photo of %1 could be registered; nothing written").arg(base.batchFile));

    const auto [smallest, largest] = std::minmax_element(
        session.photos.begin(), session.photos.end(),
        [](const SessionPhoto& a, const SessionPhoto& b) {
            return a.photo.registered.registration.scale < b.photo.registered.registration.scale;
        });
    const MapLayout map = *commandMapLayout(base, largest->photo.registered.registration.scale).layout;
    // Read now: the photos are moved into the composition below.
    const double smallestScale = smallest->photo.registered.registration.scale;
    const double largestScale = largest->photo.registered.registration.scale;
    const QImage::Format format = mosaicFormat(session.photos);
    // Refused before the mosaic is made as a map of its first 16-bit photo
    // would be, judged on a pixel of the mosaic's kind.
    const auto deep = std::find_if(session.photos.begin(), session.photos.end(), hasSixteenBits);
    if (deep != session.photos.end())
        if (const QString refusal = mapDepthRefusal(base.mosaic, deep->file, Picture(QImage(1, 1, format)));
            !refusal.isEmpty())
            return failed(refusal);

    std::optional<MosaicCompositor> compositor;
    QImage mosaic;
    try {
        compositor.emplace(map, !base.coverage.isEmpty(), base.threads);
        mosaic = QImage(map.columns(), map.rows(), format);
    } catch (const std::bad_alloc&) {
    }
    if (!compositor || mosaic.isNull())
        return fail(tr("not enough memory for a mosaic of %1 x %2 pixels")
                        .arg(map.columns())
                        .arg(map.rows()));
    const std::vector<SessionPhoto> added =
        composeSession(base, std::move(session.photos), *compositor, map.rows(), failures);
    const std::int64_t covered = compositor->coveredPixels();
    if (covered == 0)
        return failed(tr("none of the photos shows any of the map (--map-centre %1,%2, --map-size %3,%4); nothing "
                         "written")
                          .arg(base.texts.mapCentreLon, base.texts.mapCentreLat, base.texts.mapWidth,
                               base.texts.mapHeight));

    withPixelKind(mosaic, [&](auto pixel) {
        compositor->render(pixelsOf<decltype(pixel)>(mosaic), base.mapOptions.grid, base.threads);
    });
    // A TIFF mosaic and its coverage carry the map's coordinate system, as every TIFF map does.
    const MapCrs crs = mapCrs(map);
    // A FITS mosaic says where it lies and how many photographs it holds.
    std::vector<FitsKeyword> keywords = mapKeywords(map);
    keywords.push_back({"MOSAIC", static_cast<long>(added.size()), "photographs composed"});
    if (const std::optional<FileError> error = saveMap(mosaic, base.mosaic, crs, keywords))
        return failed(describe(*error));
    if (!base.coverage.isEmpty())
        if (const std::optional<FileError> error = saveMap(coverageImage(*compositor, map, added), base.coverage, crs))
            return failed(tr("the mosaic is written to %1, but not its coverage: %2").arg(base.mosaic, describe(*error)));
    printReport(base, map, smallestScale, largestScale, added, covered);
    return failures.isEmpty() ? 0 : failed(tr("the mosaic leaves out the lines below"));
}

}  // namespace moon
