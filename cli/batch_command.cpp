#include "batch_command.h"

#include "batch_file.h"
#include "camera_roll.h"
#include "command_messages.h"
#include "develop_map.h"
#include "file_access.h"
#include "picture_read_ahead.h"
#include "session_time.h"
#include "translations.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <new>

namespace moon {
namespace {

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

}  // namespace

int developBatch(const DevelopCommand& base)
{
    BatchFile batch = readBatchFile(base.batchFile, base);
    if (const QString problem = batch.problem(); !problem.isEmpty())
        return fail(problem);
    if (batch.lines.empty())
        return fail(tr("%1 holds no line to develop (photo,output,click1col,click1row,click2col,click2row)")
                        .arg(base.batchFile));
    refuseClashingOutputs(batch.lines);
    createOutputFolders(batch.lines);
    QStringList failures;
    const int photos = static_cast<int>(batch.lines.size());
    SessionRoll roll(base.mount);  // of the frames registered with no clicks so far
    // The photo of the line after the n-th that develops one, empty after the last.
    const auto nextPhoto = [&](int n) {
        for (int k = n + 1; k < photos; ++k)
            if (batch.lines[k].command)
                return batch.lines[k].command->photo;
        return QString();
    };
    // Each line's photo is read while the line before it is unfolded, and
    // each map written while the line after it is read and unfolded: two
    // photos and two maps in memory at most. The maps' reports come in the
    // order of the lines, each once its map is whole, before anything of the
    // next line is printed.
    // The reader's thread is started before the writer loads GDAL, whose
    // load holds back the start of any thread (TaskThreads).
    PictureReadAhead reader;
    MapWriter writer(std::any_of(batch.lines.begin(), batch.lines.end(), [](const BatchLine& line) {
        return line.command && writtenByGdal(line.command->output);
    }));
    std::optional<MapInFlight> inFlight;
    int inFlightLine = 0;
    const auto land = [&] {
        if (!inFlight)
            return;
        QString error;
        try {
            error = inFlight->land();
        } catch (const std::bad_alloc&) {
            error = notEnoughMemory();
        }
        if (!error.isEmpty())
            failures.append(lineFailure(inFlightLine, error));
        inFlight.reset();
    };
    for (int n = 0; n < photos; ++n) {
        const BatchLine& line = batch.lines[n];
        const std::string label = tr("photo %1 of %2 ").arg(n + 1).arg(photos).toStdString();
        if (!line.command) {
            land();
            failures.append(lineFailure(line.number, line.error));
            continue;
        }
        DevelopCommand command = *line.command;
        if (const QString belowHorizon = belowHorizonWarning(command); !belowHorizon.isEmpty()) {
            land();  // the report of the line before, first
            warn(tr("line %1: %2").arg(line.number).arg(belowHorizon));
        }
        if (command.automatic)
            command.rotationPrior = roll.prior(command);
        const auto cameraRoll = [&](const Registration& found) { return roll.take(command, found, line.number); };
        DevelopedMap developed;
        try {
            developed = developMap(command, label, SessionWork{reader, nextPhoto(n), writer, land, cameraRoll});
        } catch (const std::bad_alloc&) {
            // This photo's levels or map; the next line's may well fit.
            developed.error = notEnoughMemory();
        }
        land();
        if (!developed.error.isEmpty())
            failures.append(lineFailure(line.number, developed.error));
        inFlight = std::move(developed.inFlight);
        inFlightLine = line.number;
        if (roll.hasNews(command.json)) {
            land();  // the line's report before what is said of its roll
            roll.tellNews(command.json);
        }
    }
    land();
    roll.tellUndecided(base.json);
    if (failures.isEmpty())
        return 0;
    return fail(failedLines(failures, qsizetype(batch.lines.size()), base.batchFile));
}

}  // namespace moon
