#include "options.h"

#include <QRegularExpression>

namespace moon {
namespace {

// An option of two numbers "A,B" that go into two box texts.
struct TextPairOption {
    const char* name;
    QString DevelopTexts::*first;
    QString DevelopTexts::*second;
};

constexpr TextPairOption textPairOptions[] = {
    {"ref1", &DevelopTexts::ref1Lon, &DevelopTexts::ref1Lat},
    {"ref2", &DevelopTexts::ref2Lon, &DevelopTexts::ref2Lat},
    {"view-centre", &DevelopTexts::viewLon, &DevelopTexts::viewLat},
    {"map-size", &DevelopTexts::mapWidth, &DevelopTexts::mapHeight},
    {"map-centre", &DevelopTexts::mapCentreLon, &DevelopTexts::mapCentreLat},
};

bool isDecimalNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

// The two fields of "A,B" when both are decimal numbers.
std::optional<QStringList> numberPair(const QString& value)
{
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() != 2 || !isDecimalNumber(fields[0]) || !isDecimalNumber(fields[1]))
        return std::nullopt;
    return fields;
}

ParsedArguments failure(const QString& message)
{
    return {false, std::nullopt, message};
}

}  // namespace

ParsedArguments parseDevelopArguments(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--help")))
        return {true, std::nullopt, QString()};

    DevelopCommand command;
    command.texts = startDevelopTexts();
    std::optional<Click> click1;
    std::optional<Click> click2;
    QStringList positional;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QStringLiteral("--"))) {
            positional.append(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        const QString option = QStringLiteral("--") + name;

        if (name == QStringLiteral("progress")) {
            if (equals >= 0)
                return failure(option + QStringLiteral(" takes no value"));
            command.progress = true;
            continue;
        }

        const bool isClick = name == QStringLiteral("click1") || name == QStringLiteral("click2");
        const TextPairOption* textPair = nullptr;
        for (const TextPairOption& candidate : textPairOptions)
            if (name == QLatin1String(candidate.name))
                textPair = &candidate;
        if (!isClick && !textPair)
            return failure(QStringLiteral("unknown option ") + option);

        QString value;
        if (equals >= 0)
            value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return failure(option + QStringLiteral(" needs a value"));

        const std::optional<QStringList> fields = numberPair(value);
        if (!fields)
            return failure(option + QStringLiteral(": expected two decimal numbers A,B, got \"")
                           + value + QStringLiteral("\""));
        if (isClick) {
            const Click click{static_cast<float>((*fields)[0].toDouble()),
                              static_cast<float>((*fields)[1].toDouble())};
            (name == QStringLiteral("click1") ? click1 : click2) = click;
        } else {
            command.texts.*textPair->first = (*fields)[0];
            command.texts.*textPair->second = (*fields)[1];
        }
    }

    if (positional.size() != 2)
        return failure(QStringLiteral("expected PHOTO and OUT.bmp, got %1 file names").arg(positional.size()));
    if (!click1)
        return failure(QStringLiteral("--click1 COL,ROW is missing"));
    if (!click2)
        return failure(QStringLiteral("--click2 COL,ROW is missing"));
    command.photo = positional[0];
    command.output = positional[1];
    command.click1 = *click1;
    command.click2 = *click2;
    return {false, command, QString()};
}

QString developUsage()
{
    return QStringLiteral(
        "Usage: moon-develop PHOTO OUT.bmp --click1 COL,ROW --click2 COL,ROW [options]\n"
        "\n"
        "Unfolds the Moon's visible hemisphere in PHOTO into a sinusoidal (equal-area)\n"
        "map, north up, at the photo's scale, and writes it to OUT.bmp (24-bit BMP).\n"
        "\n"
        "  --click1 COL,ROW       where reference crater 1 lies in the photo: column from\n"
        "                         the left, row from the top, in pixels (required)\n"
        "  --click2 COL,ROW       the same for reference crater 2 (required)\n"
        "  --ref1 LON,LAT         selenographic position of crater 1, degrees (-13.9,-52.0)\n"
        "  --ref2 LON,LAT         selenographic position of crater 2, degrees (-6.1,-66.2)\n"
        "  --view-centre LON,LAT  position at the centre of the disc, degrees (6.3,-6.8)\n"
        "  --map-size W,H         map of W+1 x H+1 pixels (700,900)\n"
        "  --map-centre LON,LAT   position at the centre of the map, degrees (-10,-57)\n"
        "  --progress             draw a progress bar on stderr\n"
        "  --help                 show this text\n"
        "\n"
        "Values may follow the option or an \"=\": --ref1 -13.9,-52.0 or --ref1=-13.9,-52.0\n"
        "\n"
        "Example:\n"
        "  moon-develop moon.jpg map.bmp --click1 494,143 --click2 557,69 --progress\n");
}

}  // namespace moon
