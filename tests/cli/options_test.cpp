#include "options.h"

#include <gtest/gtest.h>

namespace moon {
namespace {

QStringList split(const char* line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const char* const required = "photo.jpg map.bmp --click1 494,143 --click2 557.5,69.25";

TEST(DevelopArguments, defaultsAreTheWindowsTextsAtStart)
{
    const ParsedArguments parsed = parseDevelopArguments(split(required));
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    const DevelopCommand& command = *parsed.command;
    EXPECT_EQ(command.photo, "photo.jpg");
    EXPECT_EQ(command.output, "map.bmp");
    EXPECT_EQ(command.click1.column, 494.0f);
    EXPECT_EQ(command.click1.row, 143.0f);
    EXPECT_EQ(command.click2.column, 557.5f);
    EXPECT_EQ(command.click2.row, 69.25f);
    EXPECT_FALSE(command.progress);
    const DevelopTexts& t = command.texts;
    const QStringList texts{t.ref1Lon, t.ref1Lat, t.ref2Lon, t.ref2Lat, t.viewLon, t.viewLat,
                            t.mapWidth, t.mapHeight, t.mapCentreLon, t.mapCentreLat};
    EXPECT_EQ(texts, (QStringList{"-13.9", "-52.0", "-6.1", "-66.2", "6.3", "-6.8", "700", "900", "-10", "-57"}));
}

// Each option given once, as the next argument or after "=", lands its two
// texts unchanged in the right boxes.
struct TextCase {
    const char* options;
    QString DevelopTexts::*first;
    QString DevelopTexts::*second;
    const char* firstText;
    const char* secondText;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.options; }

class TextOption : public testing::TestWithParam<TextCase> {};

TEST_P(TextOption, handsItsTextsToTheBoxes)
{
    const ParsedArguments parsed = parseDevelopArguments(split(required) + split(GetParam().options));
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    EXPECT_EQ(parsed.command->texts.*GetParam().first, GetParam().firstText);
    EXPECT_EQ(parsed.command->texts.*GetParam().second, GetParam().secondText);
}

INSTANTIATE_TEST_SUITE_P(Options, TextOption, testing::Values(
    TextCase{"--ref1 -13.90,-52", &DevelopTexts::ref1Lon, &DevelopTexts::ref1Lat, "-13.90", "-52"},
    TextCase{"--ref1=-13.9,-52.0", &DevelopTexts::ref1Lon, &DevelopTexts::ref1Lat, "-13.9", "-52.0"},
    TextCase{"--ref2 +1e1,-.5", &DevelopTexts::ref2Lon, &DevelopTexts::ref2Lat, "+1e1", "-.5"},
    TextCase{"--view-centre=-6.3,6.8", &DevelopTexts::viewLon, &DevelopTexts::viewLat, "-6.3", "6.8"},
    TextCase{"--map-size 1200,-3", &DevelopTexts::mapWidth, &DevelopTexts::mapHeight, "1200", "-3"},
    TextCase{"--map-centre=5.,-0", &DevelopTexts::mapCentreLon, &DevelopTexts::mapCentreLat, "5.", "-0"},
    TextCase{"--ref1 1,2 --ref1=3,4", &DevelopTexts::ref1Lon, &DevelopTexts::ref1Lat, "3", "4"}));

TEST(DevelopArguments, negativeClicksAndProgressInEitherForm)
{
    const ParsedArguments parsed = parseDevelopArguments(
        split("--progress --click1=-3.5,-0.25 in.tif out.bmp --click2 -7,12"));
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    EXPECT_TRUE(parsed.command->progress);
    EXPECT_EQ(parsed.command->click1.column, -3.5f);
    EXPECT_EQ(parsed.command->click1.row, -0.25f);
    EXPECT_EQ(parsed.command->click2.column, -7.0f);
    EXPECT_EQ(parsed.command->click2.row, 12.0f);
    EXPECT_EQ(parsed.command->photo, "in.tif");
}

TEST(DevelopArguments, helpWinsOverEverythingElse)
{
    for (const char* line : {"--help", "--bogus --help", "a.jpg --help"}) {
        const ParsedArguments parsed = parseDevelopArguments(split(line));
        EXPECT_TRUE(parsed.help) << line;
        EXPECT_FALSE(parsed.command) << line;
    }
    EXPECT_TRUE(developUsage().contains("--click1 494,143 --click2 557,69"));
}

struct RefusedCase {
    const char* arguments;
    const char* culprit;  // what the message must name
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.arguments; }

class RefusedArguments : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedArguments, giveAnErrorNamingTheCulprit)
{
    const ParsedArguments parsed = parseDevelopArguments(split(GetParam().arguments));
    EXPECT_FALSE(parsed.help);
    EXPECT_FALSE(parsed.command);
    EXPECT_TRUE(parsed.error.contains(GetParam().culprit)) << parsed.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusedArguments, testing::Values(
    RefusedCase{"p.jpg m.bmp --click2 1,2", "--click1"},
    RefusedCase{"p.jpg m.bmp --click1 1,2", "--click2"},
    RefusedCase{"p.jpg --click1 1,2 --click2 3,4", "PHOTO and OUT.bmp"},
    RefusedCase{"p.jpg m.bmp extra --click1 1,2 --click2 3,4", "PHOTO and OUT.bmp"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2", "--click2 needs a value"},
    RefusedCase{"p.jpg m.bmp --click1 1 --click2 3,4", "\"1\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2,3 --click2 3,4", "\"1,2,3\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --ref1 -13.9°,-52", "\"-13.9°,-52\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --ref2=1,abc", "--ref2"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --map-size 700,", "--map-size"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --map-size 0x10,9", "\"0x10,9\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --view-centre=1,2e", "\"1,2e\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --map-centre -,1", "\"-,1\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --progress=yes", "--progress"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --scale 2,3", "unknown option --scale"}));

}  // namespace
}  // namespace moon
