#include "batch_file.h"

#include "file_access.h"
#include "translations.h"

#include <QFile>

#include <algorithm>

#include <unistd.h>

namespace moon {
namespace {

struct ClickField {
    const char* name;
    float Click::*part;
    Click DevelopCommand::*click;
};

constexpr ClickField clickFields[] = {
    {"click1col", &Click::column, &DevelopCommand::click1},
    {"click1row", &Click::row, &DevelopCommand::click1},
    {"click2col", &Click::column, &DevelopCommand::click2},
    {"click2row", &Click::row, &DevelopCommand::click2},
};

// The optional fields after the clicks, by name, the box text each sets and
// what the number stands for.
struct TextField {
    const char* name;
    QString DevelopTexts::*text;
    Coordinate kind;
};

constexpr TextField textFields[] = {
    {"ref1lon", &DevelopTexts::ref1Lon, Coordinate::longitude},
    {"ref1lat", &DevelopTexts::ref1Lat, Coordinate::latitude},
    {"ref2lon", &DevelopTexts::ref2Lon, Coordinate::longitude},
    {"ref2lat", &DevelopTexts::ref2Lat, Coordinate::latitude},
    {"viewlon", &DevelopTexts::viewLon, Coordinate::longitude},
    {"viewlat", &DevelopTexts::viewLat, Coordinate::latitude},
    {"mapw", &DevelopTexts::mapWidth, Coordinate::size},
    {"maph", &DevelopTexts::mapHeight, Coordinate::size},
    {"mapcentrelon", &DevelopTexts::mapCentreLon, Coordinate::longitude},
    {"mapcentrelat", &DevelopTexts::mapCentreLat, Coordinate::latitude},
};

constexpr int leastFields = 2 + std::size(clickFields);
constexpr int mostFields = leastFields + std::size(textFields);

// One record of the file: its fields and the line it starts on.
struct Record {
    int line = 0;
    QStringList fields;
    bool comment = false;  // starts with "#"
    bool quoteOpen = false;  // the file ends inside a quoted field
};

// The records of CSV text as RFC 4180 reads them: fields separated by commas,
// records by CR LF, LF or CR alone; a field in double quotes may hold commas,
// line breaks and quotes written twice. Blanks around a field are dropped.
std::vector<Record> readRecords(const QString& text)
{
    std::vector<Record> records;
    int line = 1;
    qsizetype at = 0;
    const auto lineBreak = [&](qsizetype i) {
        return text[i] == u'\r' ? (i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1) : text[i] == u'\n' ? 1 : 0;
    };
    while (at < text.size()) {
        Record record;
        record.line = line;
        record.comment = text[at] == u'#';
        bool recordEnds = false;
        while (!recordEnds) {
            QString field;
            while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
                ++at;
            if (at < text.size() && text[at] == u'"') {
                ++at;
                for (;;) {
                    if (at >= text.size()) {
                        record.quoteOpen = true;
                        break;
                    }
                    if (text[at] == u'"' && (at + 1 >= text.size() || text[at + 1] != u'"')) {
                        ++at;
                        break;
                    }
                    if (const int breakLength = lineBreak(at)) {
                        ++line;
                        field += text.mid(at, breakLength);
                        at += breakLength;
                        continue;
                    }
                    at += text[at] == u'"' ? 1 : 0;  // the first of a doubled quote
                    field += text[at++];
                }
            }
            while (at < text.size() && text[at] != u',' && !lineBreak(at))
                field += text[at++];
            record.fields.append(field.trimmed());
            if (at < text.size() && text[at] == u',') {
                ++at;
                continue;
            }
            recordEnds = true;
            if (at < text.size()) {
                at += lineBreak(at);
                ++line;
            }
        }
        records.push_back(record);
    }
    return records;
}

// Further reference points follow the texts, four fields each.
struct PointField {
    const char* name;
    Coordinate kind;
};
constexpr PointField pointFields[] = {{"pointcol", Coordinate::pixel}, {"pointrow", Coordinate::pixel},
                                      {"pointlon", Coordinate::longitude}, {"pointlat", Coordinate::latitude}};
constexpr int pointFieldCount = std::size(pointFields);

// The command of one record's fields and its time, or what is wrong with them.
BatchLine readLine(const Record& record, const QString& time, const QString& folder, const DevelopCommand& base)
{
    const QStringList& fields = record.fields;
    const auto refused = [&](const QString& error) { return BatchLine{record.line, std::nullopt, error}; };
    if (record.quoteOpen)
        return refused(tr("a quoted field is not closed before the end of the file"));
    if (fields.size() < leastFields || (fields.size() > mostFields && (fields.size() - mostFields) % pointFieldCount))
        return refused(tr("expected %1 to %2 fields, then four for each further point, got %3")
                           .arg(leastFields).arg(mostFields).arg(fields.size()));
    // A mosaic's lines need no output of their own.
    if (fields[0].isEmpty() || (fields[1].isEmpty() && base.mosaic.isEmpty()))
        return refused(tr("the photo and the output need names"));
    // Relative names are taken from the file's folder.
    const auto path = [&](const QString& name) { return name.startsWith(u'/') ? name : folder + name; };
    DevelopCommand command = base;
    command.photo = path(fields[0]);
    command.output = fields[1].isEmpty() ? QString() : path(fields[1]);
    for (int n = 0; n < int(std::size(clickFields)); ++n) {
        const QString& value = fields[2 + n];
        if (const QString problem = coordinateProblem(value, Coordinate::pixel); !problem.isEmpty())
            return refused(QLatin1String(clickFields[n].name) + QStringLiteral(": ") + problem);
        command.*clickFields[n].click.*clickFields[n].part = value.toFloat();
    }
    for (int first = mostFields; first < fields.size(); first += pointFieldCount) {
        for (int n = 0; n < pointFieldCount; ++n)
            if (const QString problem = coordinateProblem(fields[first + n], pointFields[n].kind); !problem.isEmpty())
                return refused(QLatin1String(pointFields[n].name) + QStringLiteral(": ") + problem);
        command.points.push_back({{fields[first].toFloat(), fields[first + 1].toFloat()}, fields[first + 2],
                                  fields[first + 3]});
    }
    for (int n = 0; n < std::min<int>(fields.size(), mostFields) - leastFields; ++n) {
        const QString& value = fields[leastFields + n];
        if (value.isEmpty())
            continue;
        if (const QString problem = coordinateProblem(value, textFields[n].kind); !problem.isEmpty())
            return refused(QLatin1String(textFields[n].name) + QStringLiteral(": ") + problem);
        if (!time.isEmpty() && (textFields[n].text == &DevelopTexts::viewLon || textFields[n].text == &DevelopTexts::viewLat))
            return refused(tr("time and %1 both set the view centre; give one of them")
                               .arg(QLatin1String(textFields[n].name)));
        command.texts.*textFields[n].text = value;
    }
    if (time.isEmpty())
        return {record.line, command, QString()};
    const std::optional<UtcTime> instant = parseUtcTime(time.toStdString());
    if (!instant)
        return refused(tr("time: expected a date and time such as 2026-12-20T02:00:00Z, got \"%1\"").arg(time));
    const ApparentMoonResult apparent = apparentMoon(*instant, base.site);
    if (!apparent.moon)
        return refused(tr("time: the view centre can be computed for 1900 to 2100 only"));
    command.takeApparentMoon(*apparent.moon);
    return {record.line, command, QString()};
}

}  // namespace

BatchFile readBatchFile(const QString& fileName, const DevelopCommand& base)
{
    const ReadableFile opened = openForReading(fileName);
    if (opened.error)
        return {{}, *opened.error};
    QFile file;
    file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    const QString text = fileNameFromBytes(file.readAll());
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const QString folder = fileName.left(slash + 1);

    BatchFile batch;
    qsizetype timeColumn = -1;  // named by the header
    for (Record record : readRecords(text)) {
        const bool blank = record.fields.size() == 1 && record.fields[0].isEmpty();
        if (blank || record.comment)
            continue;
        if (record.fields[0].compare(QStringLiteral("photo"), Qt::CaseInsensitive) == 0) {
            const auto named = std::find_if(record.fields.begin(), record.fields.end(), [](const QString& name) {
                return name.compare(QStringLiteral("time"), Qt::CaseInsensitive) == 0;
            });
            timeColumn = named == record.fields.end() ? -1 : named - record.fields.begin();
            continue;
        }
        const QString time = timeColumn >= 0 && timeColumn < record.fields.size() ? record.fields.takeAt(timeColumn)
                                                                                   : QString();
        batch.lines.push_back(readLine(record, time, folder, base));
    }
    return batch;
}

}  // namespace moon
