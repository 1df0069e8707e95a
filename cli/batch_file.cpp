#include "batch_file.h"

#include "file_access.h"
#include "messages.h"
#include "translations.h"

#include <QFile>

#include <algorithm>
#include <functional>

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
constexpr int viewLonField = leastFields + 4;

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

// Relative names are taken from the session file's folder.
QString pathIn(const QString& folder, const QString& name)
{
    return name.startsWith(u'/') ? name : folder + name;
}

// The fields a header alone can name: the line's time and the rough centre
// of its close-up.
struct NamedFields {
    QString time, near;
};

// A line's rough centre of a close-up, in place of --near's, or what is
// wrong with it: it needs a scale from the command and a line registered
// with no clicks.
QString readLineNear(const QString& near, DevelopCommand& command)
{
    if (!command.photoScaleKm && !command.focalLengthMm)
        return tr("near: a close-up needs its scale: give --photo-scale, or --focal-length and --pixel-size");
    if (command.clicks != 0)
        return tr("near: a close-up is registered with no clicks; leave the line's click fields empty");
    std::erase_if(command.names, [](const NamedPlace& place) { return place.field == QLatin1String("--near"); });
    if (const QString problem = readNear(near, command); !problem.isEmpty())
        return QStringLiteral("near: ") + problem;
    return command.nearLat.isEmpty()
               ? placeByName(QStringLiteral("near"), QString(command.nearLon), command.nearLon, command.nearLat, command)
               : QString();
}

// The command of one line's fields, in the order of the positional form, and
// the fields only a header names, or what is wrong with them.
BatchLine readLine(int number, const QStringList& fields, const NamedFields& named, const QString& folder,
                   const DevelopCommand& base)
{
    const QString& time = named.time;
    const auto refused = [&](const QString& error) { return BatchLine{number, std::nullopt, error, {}}; };
    // A mosaic's lines need no output of their own.
    if (fields[0].isEmpty() || (fields[1].isEmpty() && base.mosaic.isEmpty()))
        return refused(tr("the photo and the output need names"));
    DevelopCommand command = base;
    command.photo = pathIn(folder, fields[0]);
    command.output = fields[1].isEmpty() ? QString() : pathIn(folder, fields[1]);
    // Under --auto a line without clicks is registered with none.
    const bool noClicks = std::all_of(fields.begin() + 2, fields.begin() + leastFields,
                                      [](const QString& field) { return field.isEmpty(); });
    if (noClicks && !base.automatic)
        return refused(tr("the line gives no clicks; give them, or --auto to register the photo without"));
    if (base.automatic && noClicks)
        command.clicks = 0;
    else
        command.automatic = false;
    for (int n = 0; n < int(std::size(clickFields)) && command.clicks > 0; ++n) {
        const QString& value = fields[2 + n];
        if (const QString problem = coordinateProblem(value, Coordinate::pixel); !problem.isEmpty())
            return refused(QLatin1String(clickFields[n].name) + QStringLiteral(": ") + problem);
        command.*clickFields[n].click.*clickFields[n].part = value.toFloat();
    }
    for (int first = mostFields; first < fields.size(); first += pointFieldCount) {
        // A feature's name in pointlon, pointlat left empty, gives the position.
        if (isFeatureName(fields[first + 2]) && fields[first + 3].isEmpty()) {
            for (int n = 0; n < 2; ++n)
                if (const QString problem = coordinateProblem(fields[first + n], Coordinate::pixel); !problem.isEmpty())
                    return refused(QLatin1String(pointFields[n].name) + QStringLiteral(": ") + problem);
            ReferenceClick point{{fields[first].toFloat(), fields[first + 1].toFloat()}, {}, {}};
            if (const QString problem = placeByName(tr("point %1").arg(command.points.size() + 1), fields[first + 2],
                                                    point.lon, point.lat, command);
                !problem.isEmpty())
                return refused(problem);
            command.points.push_back(point);
            continue;
        }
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
        // A name of the command line that this field replaces is no longer the line's.
        std::erase_if(command.names, [&](const NamedPlace& place) { return place.lonText == textFields[n].text; });
        // A feature's name in a longitude field, its latitude left empty,
        // gives both; the view centre faces the Earth and is no feature.
        if (textFields[n].kind == Coordinate::longitude && textFields[n].text != &DevelopTexts::viewLon
            && isFeatureName(value)) {
            if (leastFields + n + 1 < fields.size() && !fields[leastFields + n + 1].isEmpty())
                return refused(tr("%1 names a feature, which gives %2 too; leave %2 empty")
                                   .arg(QLatin1String(textFields[n].name), QLatin1String(textFields[n + 1].name)));
            if (const QString problem = placeByName(QLatin1String(textFields[n].name), value,
                                                    command.texts.*textFields[n].text,
                                                    command.texts.*textFields[n + 1].text, command,
                                                    textFields[n].text);
                !problem.isEmpty())
                return refused(problem);
            continue;
        }
        if (const QString problem = coordinateProblem(value, textFields[n].kind); !problem.isEmpty())
            return refused(QLatin1String(textFields[n].name) + QStringLiteral(": ") + problem);
        if (!time.isEmpty() && (textFields[n].text == &DevelopTexts::viewLon || textFields[n].text == &DevelopTexts::viewLat))
            return refused(tr("time and %1 both set the view centre; give one of them")
                               .arg(QLatin1String(textFields[n].name)));
        command.texts.*textFields[n].text = value;
    }
    if (!named.near.isEmpty())
        if (const QString problem = readLineNear(named.near, command); !problem.isEmpty())
            return refused(problem);
    // A line registered with no clicks and no time of its own takes its
    // photograph's EXIF time, unless the line or the command sets the view
    // centre; then the command's --time, if any.
    const auto given = [&](int field) { return field < fields.size() && !fields[field].isEmpty(); };
    const bool viewSet = base.viewCentreGiven || given(viewLonField) || given(viewLonField + 1);
    if (time.isEmpty() && command.automatic && !viewSet)
        takePhotoTime(command);
    if (time.isEmpty())
        return {number, command, QString(), {}};
    const std::optional<UtcTime> instant = parseUtcTime(time.toStdString());
    if (!instant)
        return refused(tr("time: expected a date and time such as 2026-12-20T02:00:00Z, got \"%1\"").arg(time));
    const ApparentMoonResult apparent = apparentMoon(*instant, base.site);
    if (!apparent.moon)
        return refused(QStringLiteral("time: ") + describe(apparent.failure));
    command.takeApparentMoon(*apparent.moon);
    command.time = instant;
    command.timeSource = TimeSource::line;
    return {number, command, QString(), {}};
}

// The name of the positional form's field `index`: photo, output, the clicks,
// the texts, then the further points' names in turn.
QString fieldName(int index)
{
    if (index < 2)
        return QLatin1String(index == 0 ? "photo" : "output");
    if (index < leastFields)
        return QLatin1String(clickFields[index - 2].name);
    if (index < mostFields)
        return QLatin1String(textFields[index - leastFields].name);
    return QLatin1String(pointFields[(index - mostFields) % pointFieldCount].name);
}

constexpr int timeColumn = -1;
constexpr int nearColumn = -2;
constexpr int unknownColumn = -3;

// Where a header's columns go: for each, its field in the positional form, or
// timeColumn or nearColumn. The k-th pointcol, pointrow, pointlon and pointlat are the k-th
// further point. Empty, with `problem`, when a name is unknown, given twice or
// missing, or the points' names do not come in fours.
std::vector<int> headerFields(const QStringList& names, QString& problem)
{
    std::vector<int> fields;
    std::vector<int> pointsNamed(pointFieldCount, 0);
    for (const QString& name : names) {
        int field = name.compare(QLatin1String("time"), Qt::CaseInsensitive) == 0   ? timeColumn
                    : name.compare(QLatin1String("near"), Qt::CaseInsensitive) == 0 ? nearColumn
                                                                                    : unknownColumn;
        for (int n = 0; n < mostFields && field == unknownColumn; ++n)
            if (name.compare(fieldName(n), Qt::CaseInsensitive) == 0)
                field = n;
        for (int n = 0; n < pointFieldCount && field == unknownColumn; ++n)
            if (name.compare(QLatin1String(pointFields[n].name), Qt::CaseInsensitive) == 0)
                field = mostFields + pointFieldCount * pointsNamed[n]++ + n;
        if (field == unknownColumn) {
            problem = tr("the header names an unknown column \"%1\"").arg(name);
            return {};
        }
        if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
            problem = tr("the header names the column %1 twice").arg(name);
            return {};
        }
        fields.push_back(field);
    }
    for (int n = 0; n < leastFields; ++n)
        if (std::find(fields.begin(), fields.end(), n) == fields.end()) {
            problem = tr("the header names no column %1").arg(fieldName(n));
            return {};
        }
    if (std::adjacent_find(pointsNamed.begin(), pointsNamed.end(), std::not_equal_to<>()) != pointsNamed.end()) {
        problem = tr("the header's columns of further points come in fours: pointcol, pointrow, pointlon, pointlat");
        return {};
    }
    return fields;
}

// A record's fields under a header, `columns`, in the order of the positional
// form, and those only a header names; the fields the record leaves out are
// empty, as are the further points whose four fields all are.
QStringList fieldsByName(const QStringList& record, const std::vector<int>& columns, NamedFields& named)
{
    QStringList fields(std::max<qsizetype>(leastFields, *std::max_element(columns.begin(), columns.end()) + 1));
    for (qsizetype n = 0; n < record.size(); ++n)
        (columns[n] == timeColumn ? named.time : columns[n] == nearColumn ? named.near : fields[columns[n]]) = record[n];
    while (fields.size() > mostFields
           && std::all_of(fields.end() - pointFieldCount, fields.end(), [](const QString& f) { return f.isEmpty(); }))
        fields.resize(fields.size() - pointFieldCount);
    return fields;
}

}  // namespace

QString BatchFile::problem() const
{
    return error ? describe(*error) : refusal;
}

BatchFile readBatchFile(const QString& fileName, const DevelopCommand& base)
{
    const ReadableFile opened = openForReading(fileName);
    if (opened.error)
        return {{}, *opened.error, {}};
    QFile file;
    file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // Each line becomes a whole command of its own (some 1.6 KB), so a file
    // far beyond any session's list of photos would take gigabytes: 4 MiB
    // holds some 70 000 lines of photos.
    constexpr qint64 largestFile = 4 << 20;
    if (file.size() > largestFile)
        return {{}, {}, tr("%1 is larger than 4 MiB, more than a session's list of photos").arg(fileName)};
    const QByteArray bytes = file.readAll();
    // A picture, or text saved as UTF-16, would otherwise be told as a
    // hundred lines of the wrong fields.
    if (bytes.contains('\0'))
        return {{},
                {},
                tr("%1 is not a text file: it holds a NUL byte, as a picture or text saved as UTF-16 does; save the "
                   "list of photos as UTF-8 or ASCII")
                    .arg(fileName)};
    const QString text = fileNameFromBytes(bytes);
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const QString folder = fileName.left(slash + 1);

    BatchFile batch;
    std::vector<int> columns;  // named by the header; empty for the positional form
    for (const Record& record : readRecords(text)) {
        const bool blank = record.fields.size() == 1 && record.fields[0].isEmpty();
        if (blank || record.comment)
            continue;
        if (record.fields[0].compare(QStringLiteral("photo"), Qt::CaseInsensitive) == 0) {
            QString problem;
            columns = headerFields(record.fields, problem);
            if (!problem.isEmpty()) {
                batch.refusal = tr("%1, line %2: %3").arg(fileName).arg(record.line).arg(problem);
                return batch;
            }
            continue;
        }
        const qsizetype count = record.fields.size();
        NamedFields named;
        BatchLine line;
        if (record.quoteOpen)
            line = {record.line, std::nullopt, tr("a quoted field is not closed before the end of the file"), {}};
        else if (count < leastFields || (columns.empty() && count > mostFields && (count - mostFields) % pointFieldCount))
            line = {record.line, std::nullopt,
                    tr("expected %1 to %2 fields, then four for each further point, got %3")
                        .arg(leastFields).arg(mostFields).arg(count), {}};
        else if (!columns.empty() && count > qsizetype(columns.size()))
            line = {record.line, std::nullopt,
                    tr("expected at most %1 fields, one for each column of the header, got %2")
                        .arg(columns.size()).arg(count), {}};
        else
            line = readLine(record.line, columns.empty() ? record.fields : fieldsByName(record.fields, columns, named),
                            named, folder, base);
        // The photo column is the first in either form.
        if (!record.fields[0].isEmpty())
            line.photo = pathIn(folder, record.fields[0]);
        batch.lines.push_back(line);
    }
    return batch;
}

}  // namespace moon
