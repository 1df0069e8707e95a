#include "options.h"

#include "crater_names.h"
#include "degree.h"
#include "numbers.h"
#include "translations.h"
#include "view_centre_text.h"

#include <QColor>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <thread>

namespace moon {
namespace {

// An option of two numbers "A,B" that go into two box texts, or of a
// feature's name that gives both (the view centre is the point of the Moon
// facing the Earth, no feature).
struct TextPairOption {
    const char* name;
    QString DevelopTexts::*first;
    QString DevelopTexts::*second;
    Coordinate firstKind;
    Coordinate secondKind;
    bool byName;
};

constexpr TextPairOption textPairOptions[] = {
    {"ref1", &DevelopTexts::ref1Lon, &DevelopTexts::ref1Lat, Coordinate::longitude, Coordinate::latitude, true},
    {"ref2", &DevelopTexts::ref2Lon, &DevelopTexts::ref2Lat, Coordinate::longitude, Coordinate::latitude, true},
    {"view-centre", &DevelopTexts::viewLon, &DevelopTexts::viewLat, Coordinate::longitude, Coordinate::latitude,
     false},
    {"map-size", &DevelopTexts::mapWidth, &DevelopTexts::mapHeight, Coordinate::size, Coordinate::size, false},
    {"map-centre", &DevelopTexts::mapCentreLon, &DevelopTexts::mapCentreLat, Coordinate::longitude,
     Coordinate::latitude, true},
};

QString quoted(const QString& value)
{
    return QStringLiteral("\"") + value + QStringLiteral("\"");
}

// The fields of "A,B[,C...]" when there are `least` to `most` of them, all decimal numbers.
std::optional<QStringList> numberFields(const QString& value, int least, int most)
{
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() < least || fields.size() > most || !std::all_of(fields.begin(), fields.end(), isDecimalNumber))
        return std::nullopt;
    return fields;
}

// Each reader takes an option's value into the command, or returns what is wrong with it.
using ValueReader = QString (*)(const QString& value, DevelopCommand& command);

QString readClick(const QString& value, Click& click)
{
    const std::optional<QStringList> fields = numberFields(value, 2, 2);
    if (!fields)
        return tr("expected two decimal numbers COL,ROW, got %1").arg(quoted(value));
    for (const QString& field : *fields)
        if (const QString problem = coordinateProblem(field, Coordinate::pixel); !problem.isEmpty())
            return problem;
    click = {(*fields)[0].toFloat(), (*fields)[1].toFloat()};
    return {};
}

QString readPoint(const QString& value, DevelopCommand& command)
{
    // COL,ROW,NAME: the feature's position comes once the catalogue is known.
    if (const qsizetype second = value.indexOf(u',', value.indexOf(u',') + 1);
        second > 0 && isFeatureName(value.mid(second + 1))) {
        Click click;
        if (const QString problem = readClick(value.left(second), click); !problem.isEmpty())
            return problem;
        command.points.push_back({click, value.mid(second + 1), QString()});
        return {};
    }
    const std::optional<QStringList> fields = numberFields(value, 4, 4);
    if (!fields)
        return tr("expected four decimal numbers COL,ROW,LON,LAT or COL,ROW,NAME, got %1").arg(quoted(value));
    Click click;
    if (const QString problem = readClick((*fields)[0] + QLatin1Char(',') + (*fields)[1], click); !problem.isEmpty())
        return problem;
    for (const auto& [field, kind] : {std::pair((*fields)[2], Coordinate::longitude),
                                      std::pair((*fields)[3], Coordinate::latitude)})
        if (const QString problem = coordinateProblem(field, kind); !problem.isEmpty())
            return problem;
    command.points.push_back({click, (*fields)[2], (*fields)[3]});
    return {};
}

// A number above 0, or none.
std::optional<double> positiveNumber(const QString& value)
{
    const double number = isDecimalNumber(value) ? readBox(value) : 0.0;
    return number > 0.0 && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

QString readPhotoScale(const QString& value, DevelopCommand& command)
{
    command.photoScaleKm = positiveNumber(value);
    return command.photoScaleKm ? QString()
                                : tr("expected kilometres per photo pixel, a number above 0, got %1").arg(quoted(value));
}

QString readFocalLength(const QString& value, DevelopCommand& command)
{
    command.focalLengthMm = positiveNumber(value);
    return command.focalLengthMm ? QString()
                                 : tr("expected the focal length in millimetres, a number above 0, got %1")
                                       .arg(quoted(value));
}

QString readPixelSize(const QString& value, DevelopCommand& command)
{
    command.pixelSizeUm = positiveNumber(value);
    return command.pixelSizeUm ? QString()
                               : tr("expected the camera's pixel size in micrometres, a number above 0, got %1")
                                     .arg(quoted(value));
}

QString readMeasure(const QString& value, DevelopCommand& command)
{
    const std::optional<QStringList> fields = numberFields(value, 4, 4);
    if (!fields)
        return tr("expected four decimal numbers COL1,ROW1,COL2,ROW2, got %1").arg(quoted(value));
    Click from;
    Click to;
    for (const auto& [click, pair] : {std::pair(&from, 0), std::pair(&to, 2)})
        if (const QString problem = readClick((*fields)[pair] + QLatin1Char(',') + (*fields)[pair + 1], *click);
            !problem.isEmpty())
            return problem;
    command.measures.emplace_back(from, to);
    return {};
}

QString readThreads(const QString& value, DevelopCommand& command)
{
    bool ok = false;
    const int threads = value.toInt(&ok);
    if (!ok || threads < 1 || threads > 1024)
        return tr("expected a whole number of threads from 1 to 1024, got %1").arg(quoted(value));
    command.threads = threads;
    return {};
}

QString readFarSide(const QString& value, DevelopCommand& command)
{
    if (value != QStringLiteral("mirror") && value != QStringLiteral("mask"))
        return tr("expected mirror or mask, got %1").arg(quoted(value));
    command.mapOptions.farSide = value == QStringLiteral("mask") ? FarSide::mask : FarSide::mirror;
    return {};
}

QString readResample(const QString& value, DevelopCommand& command)
{
    if (value != QStringLiteral("nearest") && value != QStringLiteral("bilinear"))
        return tr("expected nearest or bilinear, got %1").arg(quoted(value));
    command.mapOptions.resample = value == QStringLiteral("bilinear") ? Resample::bilinear : Resample::nearest;
    return {};
}

QString readProjection(const QString& value, DevelopCommand& command)
{
    for (Projection projection : projections) {
        if (value == QLatin1String(projectionName(projection))) {
            command.projection = projection;
            return {};
        }
    }
    QStringList names;
    for (Projection projection : projections)
        names << QLatin1String(projectionName(projection));
    return tr("expected %1, got %2").arg(alternatives(names), quoted(value));
}

QString readMapScale(const QString& value, DevelopCommand& command)
{
    const double scale = isDecimalNumber(value) ? readBox(value) : 0.0;
    if (!(scale > 0.0 && std::isfinite(scale)))
        return tr("expected map pixels per Moon radius, a number above 0, got %1").arg(quoted(value));
    command.mapScale = scale;
    return {};
}

QString readGrid(const QString& value, DevelopCommand& command)
{
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    const QString step = value.left(comma);
    const double degrees = isDecimalNumber(step) ? readBox(step) : 0.0;
    if (!(degrees > 0.0 && degrees <= 360.0))
        return tr("expected a spacing in degrees above 0 and up to 360, got %1").arg(quoted(step));
    const QColor colour = comma < 0 ? QColor(0xFF, 0xFF, 0x00) : QColor::fromString(value.mid(comma + 1));
    if (!colour.isValid())
        return tr("expected a colour as #RRGGBB or a name such as red, got %1").arg(quoted(value.mid(comma + 1)));
    command.mapOptions.grid = MapGrid{degrees * radPerDeg, 0xFF000000u | colour.rgb()};
    return {};
}

QString readCamera(const QString& value, DevelopCommand& command)
{
    command.camera = cameraModelNamed(value);
    if (!command.camera)
        return tr("expected perspective or parallel, got %1").arg(quoted(value));
    return {};
}

QString readMount(const QString& value, DevelopCommand& command)
{
    if (value == QLatin1String("equatorial"))
        command.mount = Mount::equatorial;
    else if (value == QLatin1String("altaz"))
        command.mount = Mount::altAzimuth;
    else if (value == QLatin1String("auto"))
        command.mount = Mount::fromFrames;
    else
        return tr("expected equatorial or altaz (or auto: told by the frames' rotations), got %1").arg(quoted(value));
    return {};
}

QString readTime(const QString& value, DevelopCommand& command)
{
    command.time = parseUtcTime(value.toStdString());
    if (!command.time)
        return tr("expected a UTC date and time such as 2026-12-20T02:00:00Z, got %1").arg(quoted(value));
    return {};
}

QString readSite(const QString& value, DevelopCommand& command)
{
    const std::optional<QStringList> fields = numberFields(value, 2, 3);
    const auto within = [](const QString& text, double limit) { return std::fabs(readBox(text)) <= limit; };
    if (!fields || !within((*fields)[0], 360.0) || !within((*fields)[1], 90.0)
        || (fields->size() == 3 && !within((*fields)[2], 100000.0)))
        return tr("expected LON,LAT or LON,LAT,HEIGHT_M (degrees east and north, metres; longitude within "
                  "-360..360, latitude within -90..90, height within -100000..100000), got %1")
            .arg(quoted(value));
    command.site = ObserverSite{readBox((*fields)[0]), readBox((*fields)[1]),
                                fields->size() == 3 ? readBox((*fields)[2]) : 0.0};
    return {};
}

template <QString DevelopCommand::*name>
QString readFileName(const QString& value, DevelopCommand& command)
{
    // An empty name would read as the option not given.
    if (value.isEmpty())
        return tr("expected a file name, got %1").arg(quoted(value));
    command.*name = value;
    return {};
}

struct ValueOption {
    const char* name;
    ValueReader read;
};

constexpr ValueOption valueOptions[] = {
    {"click1", [](const QString& value, DevelopCommand& command) { return readClick(value, command.click1); }},
    {"click2", [](const QString& value, DevelopCommand& command) { return readClick(value, command.click2); }},
    {"xy1", [](const QString& value, DevelopCommand& command) {
         command.windowXY = true;
         return readClick(value, command.click1);
     }},
    {"xy2", [](const QString& value, DevelopCommand& command) {
         command.windowXY = true;
         return readClick(value, command.click2);
     }},
    {"point", readPoint},
    {"measure", readMeasure},
    {"near", readNear},
    {"photo-scale", readPhotoScale},
    {"focal-length", readFocalLength},
    {"pixel-size", readPixelSize},
    {"albedo", readFileName<&DevelopCommand::albedo>},
    {"registration", readFileName<&DevelopCommand::registrationFile>},
    {"save-registration", readFileName<&DevelopCommand::saveRegistration>},
    {"catalogue", readFileName<&DevelopCommand::catalogue>},
    {"threads", readThreads},
    {"far-side", readFarSide},
    {"resample", readResample},
    {"grid", readGrid},
    {"projection", readProjection},
    {"map-scale", readMapScale},
    {"camera", readCamera},
    {"mount", readMount},
    {"time", readTime},
    {"site", readSite},
    {"batch", readFileName<&DevelopCommand::batchFile>},
    {"mosaic", readFileName<&DevelopCommand::mosaic>},
    {"coverage", readFileName<&DevelopCommand::coverage>},
};

// Options without a value, and where they are kept.
struct FlagOption {
    const char* name;
    bool DevelopCommand::*flag;
};

constexpr FlagOption flagOptions[] = {
    {"progress", &DevelopCommand::progress},
    {"skip-existing", &DevelopCommand::skipExisting},
    {"force", &DevelopCommand::force},
    {"timings", &DevelopCommand::timings},
    {"json", &DevelopCommand::json},
    {"print-view-centre", &DevelopCommand::printViewCentre},
    {"no-match", &DevelopCommand::noMatch},
    {"mirrored", &DevelopCommand::mirrored},
    {"limb", &DevelopCommand::limb},
    {"refine", &DevelopCommand::refine},
    {"labels-burn", &DevelopCommand::labelsBurned},
    {"auto", &DevelopCommand::automatic},
};

ParsedArguments failure(const QString& message)
{
    return {false, false, std::nullopt, message};
}

// What is missing or contradictory once every option is read; empty when nothing is.
QString checkCombination(const DevelopCommand& command, const QSet<QString>& given, const QStringList& positional)
{
    if (command.time && given.contains(QStringLiteral("view-centre")))
        return tr("--time and --view-centre both set the view centre; give one of them");
    // A session's lines may carry their times, and a photo registered with no
    // clicks its EXIF time.
    if (command.site && !command.time && command.batchFile.isEmpty()
        && (!command.automatic || given.contains(QStringLiteral("view-centre"))))
        return tr("--site needs --time");
    if (command.printViewCentre)
        return !command.time ? tr("--print-view-centre needs --time")
               : !positional.isEmpty() ? tr("--print-view-centre takes no file names")
                                       : QString();
    if (command.mosaic.isEmpty()) {
        for (const char* option : {"coverage", "no-match"})
            if (given.contains(QLatin1String(option)))
                return tr("--%1 needs --mosaic").arg(QLatin1String(option));
    } else if (command.batchFile.isEmpty()) {
        return tr("--mosaic needs --batch: the session's photos come from its file");
    } else if (given.contains(QStringLiteral("far-side"))) {
        return tr("--far-side does not apply to --mosaic, which takes each photo's near side only");
    }
    if (!command.registrationFile.isEmpty()) {
        for (const char* option : {"click1", "click2", "point", "ref1", "ref2", "mirrored", "limb", "refine", "auto",
                                   "camera", "albedo", "view-centre", "time", "mount", "batch"})
            if (given.contains(QLatin1String(option)))
                return tr("--registration holds the photo's registration, its camera and view centre; it takes no "
                          "--%1")
                    .arg(QLatin1String(option));
        if (positional.size() != 2)
            return tr("expected PHOTO and OUT.bmp, got %1 file names").arg(positional.size());
        return {};
    }
    if (!command.saveRegistration.isEmpty() && !command.batchFile.isEmpty())
        return tr("--save-registration saves one photo's registration; it does not apply to --batch");
    const bool focal = given.contains(QStringLiteral("focal-length")), pixel = given.contains(QStringLiteral("pixel-size"));
    if (focal != pixel)
        return tr("--focal-length and --pixel-size go together: the close-up's scale is the pixel size over the focal "
                  "length, at the Moon's distance");
    if (focal && given.contains(QStringLiteral("photo-scale")))
        return tr("--photo-scale and --focal-length with --pixel-size each give the close-up's scale; give one of "
                  "them");
    const bool scaleHint = focal || given.contains(QStringLiteral("photo-scale"));
    // A session's lines may each give their rough centre.
    if (given.contains(QStringLiteral("near")) ? !scaleHint : scaleHint && command.batchFile.isEmpty())
        return tr("--near and --photo-scale go together: a close-up is found from a rough centre and its scale "
                  "(--photo-scale, or --focal-length and --pixel-size)");
    if (given.contains(QStringLiteral("near")) && !command.mosaic.isEmpty())
        return tr("--near gives every photo one rough centre, and a mosaic's panels each show another place: "
                  "develop close-ups with --batch, each to its own map");
    if (scaleHint && !command.mosaic.isEmpty())
        return tr("the close-up's scale (--photo-scale, --focal-length, --pixel-size) does not apply to --mosaic");
    if (scaleHint && !command.automatic)
        return tr("--near and --photo-scale need --auto");
    // A single close-up without --time takes its photograph's EXIF time, which a view centre set by hand rules out.
    if (given.contains(QStringLiteral("near")) && !command.time && command.batchFile.isEmpty()
        && given.contains(QStringLiteral("view-centre")))
        return tr("--near needs the photograph's time (--time, or its EXIF time) and no --view-centre: the close-up "
                  "is matched against the Moon lit as it was then");
    if (given.contains(QStringLiteral("mount"))
        && (command.batchFile.isEmpty() || !command.mosaic.isEmpty() || !command.automatic))
        return tr("--mount tells how a session's frames registered with no clicks turn: it needs --batch and --auto");
    if (command.mount == Mount::altAzimuth && !command.site)
        return tr("--mount altaz needs --site: the frames turn with the parallactic angle there");
    if (command.mount == Mount::fromFrames && !command.site)
        return tr("--mount auto needs --site: the frames' rotations are told apart by the parallactic angle there");
    if (given.contains(QStringLiteral("albedo")) && !command.refine && !command.automatic)
        return tr("--albedo needs --refine or --auto");
    if (!command.measures.empty()) {
        if (!command.batchFile.isEmpty() || !command.mosaic.isEmpty() || command.labelsMinDiameterKm)
            return tr("--measure measures on one photo and makes no map: no --batch, --mosaic or --labels");
        if (positional.size() != 1)
            return tr("--measure takes the PHOTO only, got %1 file names").arg(positional.size());
    }
    if (command.labelsBurned && !command.labelsMinDiameterKm)
        return tr("--labels-burn needs --labels");
    if (command.labelsMinDiameterKm && !command.mosaic.isEmpty())
        return tr("--labels applies to the maps of single photos, not to --mosaic");
    // --xy1 and --xy2 count as the clicks here.
    if (command.automatic && (given.contains(QStringLiteral("click1")) || given.contains(QStringLiteral("click2"))
                              || !command.points.empty()))
        return tr("--auto finds the registration without clicks; give it no --click1, --click2, --xy1, --xy2 or "
                  "--point");
    // A session's lines with clicks take the references; a single photo has none.
    if (command.automatic && command.batchFile.isEmpty())
        for (const char* reference : {"ref1", "ref2"})
            if (given.contains(QLatin1String(reference)))
                return tr("--auto finds the registration without clicks; --%1 gives the place of a click, which it "
                          "does not take")
                    .arg(QLatin1String(reference));
    if (!command.batchFile.isEmpty())
        return positional.isEmpty() && !given.contains(QStringLiteral("click1")) && !given.contains(QStringLiteral("click2"))
                       && command.points.empty()
                   ? QString()
                   : tr("--batch takes photos, outputs, clicks and points from its file, not from the command line");
    if (positional.size() != 2 && command.measures.empty())
        return tr("expected PHOTO and OUT.bmp, got %1 file names").arg(positional.size());
    if (!command.fitsRegistration()) {
        for (const char* click : {"click1", "click2"})
            if (!given.contains(QLatin1String(click)))
                return tr("--%1 COL,ROW (or --xy%2 X,Y) is missing").arg(QLatin1String(click)).arg(click[5]);
        return {};
    }
    // Too few points for the fit are the fit's to refuse, as any other bad point.
    if (given.contains(QStringLiteral("click2")) && !given.contains(QStringLiteral("click1")))
        return tr("--click2 needs --click1");
    return {};
}

}  // namespace

// LON,LAT, or a feature's name, whose position comes once the catalogue is known.
QString readNear(const QString& value, DevelopCommand& command)
{
    if (isFeatureName(value)) {
        command.nearLon = value;
        command.nearLat.clear();
        return {};
    }
    const std::optional<QStringList> fields = numberFields(value, 2, 2);
    if (!fields)
        return tr("expected LON,LAT in degrees or a feature's name, got %1").arg(quoted(value));
    for (const auto& [field, kind] : {std::pair((*fields)[0], Coordinate::longitude),
                                      std::pair((*fields)[1], Coordinate::latitude)})
        if (const QString problem = coordinateProblem(field, kind); !problem.isEmpty())
            return problem;
    command.nearLon = (*fields)[0];
    command.nearLat = (*fields)[1];
    return {};
}

void DevelopCommand::takeApparentMoon(const ApparentMoon& moon)
{
    texts.viewLon = viewCentreText(moon.viewLonDeg);
    texts.viewLat = viewCentreText(moon.viewLatDeg);
    sun = subsolarPoint(moon);
    axisAngle = moon.axisPositionAngleDeg * radPerDeg;
    this->moon = moon;
}

bool isFeatureName(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

QString placeByName(const QString& field, const QString& name, QString& lon, QString& lat, DevelopCommand& command,
                    QString DevelopTexts::*lonText)
{
    const CraterByName found = craterByName(name, command.catalogue);
    if (!found.crater)
        return field + QStringLiteral(": ") + found.error;
    lon = catalogueDegrees(found.crater->lonDeg);
    lat = catalogueDegrees(found.crater->latDeg);
    command.names.push_back({field, *found.crater, lonText});
    return {};
}

bool isDecimalNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

QString alternatives(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return tr("%1 or %2").arg(items.first(items.size() - 1).join(tr(", ")), items.last());
}

QString coordinateProblem(const QString& text, Coordinate kind)
{
    struct Range {
        const char* message;  // of %1 the value's text, %2 and %3 the limits
        double low;
        double high;
    };
    // Sizes are left to the map set-up, which names the limits of the result view.
    static constexpr Range ranges[] = {
        {QT_TRANSLATE_NOOP("moon", "expected a longitude in degrees from %2 to %3, got %1"), -360.0, 360.0},
        {QT_TRANSLATE_NOOP("moon", "expected a latitude in degrees from %2 to %3, got %1"), -90.0, 90.0},
        {QT_TRANSLATE_NOOP("moon", "expected a pixel position from %2 to %3, got %1"), 0.0, 32767.0},
        {QT_TRANSLATE_NOOP("moon", "expected a decimal number, got %1"), -INFINITY, INFINITY}};
    const Range& range = ranges[static_cast<int>(kind)];
    const double value = isDecimalNumber(text) ? readBox(text) : NAN;
    if (value >= range.low && value <= range.high)
        return {};
    return tr(range.message).arg(quoted(text), QString::number(range.low), QString::number(range.high));
}

ParsedArguments parseDevelopArguments(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--help")))
        return {true, false, std::nullopt, QString()};
    if (arguments.contains(QStringLiteral("--version")))
        return {false, true, std::nullopt, QString()};

    DevelopCommand command;
    command.texts = startDevelopTexts();
    command.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    QSet<QString> given;
    QStringList positional;
    // Positions given by name, looked up once --catalogue is known: the option
    // and the name.
    std::vector<std::pair<const TextPairOption*, QString>> byName;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QStringLiteral("--"))) {
            positional.append(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        const QString option = QStringLiteral("--") + name;
        given.insert(name);

        const auto named = [&](const auto& candidate) { return name == QLatin1String(candidate.name); };
        if (const auto* flag = std::find_if(std::begin(flagOptions), std::end(flagOptions), named);
            flag != std::end(flagOptions)) {
            if (equals >= 0)
                return failure(tr("%1 takes no value").arg(option));
            command.*flag->flag = true;
            continue;
        }
        // --labels takes its smallest diameter when a number follows, and no value otherwise.
        if (name == QStringLiteral("labels")) {
            const bool valued = equals >= 0 || (i + 1 < arguments.size() && isDecimalNumber(arguments[i + 1]));
            const QString value = equals >= 0 ? argument.mid(equals + 1) : valued ? arguments[++i] : QString();
            const double diameter = valued && isDecimalNumber(value) ? readBox(value) : defaultLabelDiameterKm;
            if (valued && !(isDecimalNumber(value) && diameter >= 0.0 && std::isfinite(diameter)))
                return failure(option + QStringLiteral(": ")
                               + tr("expected a smallest diameter in kilometres, 0 or more, got %1").arg(quoted(value)));
            command.labelsMinDiameterKm = diameter;
            continue;
        }
        const auto* textPair = std::find_if(std::begin(textPairOptions), std::end(textPairOptions), named);
        const auto* valueOption = std::find_if(std::begin(valueOptions), std::end(valueOptions), named);
        if (textPair == std::end(textPairOptions) && valueOption == std::end(valueOptions))
            return failure(tr("unknown option %1").arg(option));

        QString value;
        if (equals >= 0)
            value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return failure(tr("%1 needs a value").arg(option));

        if (valueOption != std::end(valueOptions)) {
            const QString error = valueOption->read(value, command);
            if (!error.isEmpty())
                return failure(option + QStringLiteral(": ") + error);
            continue;
        }
        const std::optional<QStringList> fields = numberFields(value, 2, 2);
        if (!fields && textPair->byName && isFeatureName(value)) {
            byName.emplace_back(textPair, value);
            continue;
        }
        if (!fields)
            return failure(option + QStringLiteral(": ") + tr("expected two decimal numbers A,B, got %1").arg(quoted(value)));
        for (const auto& [text, kind] : {std::pair((*fields)[0], textPair->firstKind),
                                         std::pair((*fields)[1], textPair->secondKind)})
            if (const QString problem = coordinateProblem(text, kind); !problem.isEmpty())
                return failure(option + QStringLiteral(": ") + problem);
        // The last of an option given twice holds, numbers or a name.
        std::erase_if(byName, [&](const auto& pending) { return pending.first == textPair; });
        command.texts.*textPair->first = (*fields)[0];
        command.texts.*textPair->second = (*fields)[1];
    }

    for (const auto& [textPair, name] : byName)
        if (const QString error = placeByName(QStringLiteral("--") + QLatin1String(textPair->name), name,
                                              command.texts.*textPair->first, command.texts.*textPair->second, command,
                                              textPair->first);
            !error.isEmpty())
            return failure(error);
    // A point given by name holds the name in place of its longitude until then.
    for (std::size_t n = 0; n < command.points.size(); ++n)
        if (ReferenceClick& point = command.points[n]; point.lat.isEmpty())
            if (const QString error = placeByName(tr("--point %1").arg(n + 1), QString(point.lon), point.lon,
                                                  point.lat, command);
                !error.isEmpty())
                return failure(error);

    if (!command.nearLon.isEmpty() && command.nearLat.isEmpty())
        if (const QString error = placeByName(QStringLiteral("--near"), QString(command.nearLon), command.nearLon,
                                              command.nearLat, command);
            !error.isEmpty())
            return failure(error);

    // --xy1 and --xy2 stand for the clicks, in the window's convention.
    if (command.windowXY && (given.contains(QStringLiteral("click1")) || given.contains(QStringLiteral("click2"))))
        return failure(tr("give the clicks as --click1 and --click2 (rows from the top) or as --xy1 and --xy2 (the "
                          "window's X,Y, y up), not both"));
    for (const char* number : {"1", "2"})
        if (given.remove(QStringLiteral("xy") + QLatin1String(number)))
            given.insert(QStringLiteral("click") + QLatin1String(number));
    command.clicks = int(given.contains(QStringLiteral("click1"))) + int(given.contains(QStringLiteral("click2")));
    if (!command.batchFile.isEmpty())
        command.clicks = 2;  // every line of a session has both
    const QString error = checkCombination(command, given, positional);
    if (!error.isEmpty())
        return failure(error);
    command.viewCentreGiven = given.contains(QStringLiteral("view-centre"));
    if (!positional.isEmpty())
        command.photo = positional[0];
    if (positional.size() == 2)
        command.output = positional[1];
    return {false, false, command, QString()};
}

}  // namespace moon
