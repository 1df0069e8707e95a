/*
 * Checks how a command line for developing a Moon photo turns into settings, and which camera
 * those settings lead to. Argument text is cut at spaces and passed to parseDevelopArguments,
 * whose result is read through its help, version, command and error members. Table-driven suites
 * append options to a valid base line, or pass a whole faulty line, and then look at the command
 * or the error. The last test goes one step further and feeds parsed commands, with an ephemeris
 * position when a time is given, into chooseCamera. The tests share constants and helpers but no
 * mutable state, so they can run in any order.
 */
#include "degree.h"
#include "numbers.h"
#include "options.h"
#include "refraction.h"

#include <algorithm>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace moon {
namespace {

// Empty parts are dropped, so an empty string yields an empty list and a case can stand for no
// further options. There is no quoting, so an argument in these tables cannot hold a space.
// Decoding as UTF-8 matters for the refused case that contains a degree sign.
QStringList split(const char* line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The base line for the option tests: two file names and two clicks, which parse with nothing else
// given. Tests append to it, so adding an option here would change what the tests of the defaults
// see.
const char* const required = "photo.jpg map.bmp --click1 494,143 --click2 557.5,69.25";

TEST(DevelopArguments, defaultsAreTheWindowsTextsAtStart)
{
    const ParsedArguments parsed = parseDevelopArguments(split(required));
    // ASSERT rather than EXPECT, because the next line dereferences the optional. On failure the
    // parser's own message is printed.
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    const DevelopCommand& command = *parsed.command;
    EXPECT_EQ(command.photo, "photo.jpg");
    EXPECT_EQ(command.output, "map.bmp");
    // Exact comparison is sound here: 494, 143, 557.5 and 69.25 all have exact float
    // representations.
    EXPECT_EQ(command.click1.column, 494.0f);
    EXPECT_EQ(command.click1.row, 143.0f);
    EXPECT_EQ(command.click2.column, 557.5f);
    EXPECT_EQ(command.click2.row, 69.25f);
    EXPECT_FALSE(command.progress);
    const DevelopTexts& t = command.texts;
    // The boxes hold text, not numbers, so the comparison is by spelling: "-52.0" would not equal
    // "-52". Longitude comes before latitude and width before height, and the expected list below
    // must keep the same order.
    const QStringList texts{t.ref1Lon, t.ref1Lat, t.ref2Lon, t.ref2Lat, t.viewLon, t.viewLat,
                            t.mapWidth, t.mapHeight, t.mapCentreLon, t.mapCentreLat};
    EXPECT_EQ(texts, (QStringList{"-13.9", "-52.0", "-6.1", "-66.2", "6.3", "-6.8", "700", "900", "-10", "-57"}));
}

// Each option given once, as the next argument or after "=", lands its two
// texts unchanged in the right boxes.
struct TextCase {
    // May hold several arguments, since the text goes through split; the last case uses this to
    // give one option twice.
    const char* options;
    // Pointers to members let a single test body read whichever pair of boxes a case names.
    QString DevelopTexts::*first;
    QString DevelopTexts::*second;
    const char* firstText;
    const char* secondText;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TextCase. A failing case is then shown by its options instead of as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.options; }

// Adds no state; it only ties the suite's name to its parameter type.
class TextOption : public testing::TestWithParam<TextCase> {};

TEST_P(TextOption, handsItsTextsToTheBoxes)
{
    // The options come after the complete base line, so a failure to parse comes from the case and
    // not from a missing file or click.
    const ParsedArguments parsed = parseDevelopArguments(split(required) + split(GetParam().options));
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    EXPECT_EQ(parsed.command->texts.*GetParam().first, GetParam().firstText);
    EXPECT_EQ(parsed.command->texts.*GetParam().second, GetParam().secondText);
}

// The values cover spellings that must survive untouched: a trailing zero, a plus sign, an
// exponent, a bare leading or trailing point, and "-0". A value starting with a minus, as in
// "--ref1 -13.90,-52", must be taken as the value and not as another option. The negative height
// -3 is accepted at this stage. In the last case --ref1 appears twice and the later pair wins,
// giving 3 and 4.
INSTANTIATE_TEST_SUITE_P(Options, TextOption, testing::Values(
    TextCase{"--ref1 -13.90,-52", &DevelopTexts::ref1Lon, &DevelopTexts::ref1Lat, "-13.90", "-52"},
    TextCase{"--ref1=-13.9,-52.0", &DevelopTexts::ref1Lon, &DevelopTexts::ref1Lat, "-13.9", "-52.0"},
    TextCase{"--ref2 +1e1,-.5", &DevelopTexts::ref2Lon, &DevelopTexts::ref2Lat, "+1e1", "-.5"},
    TextCase{"--view-centre=-6.3,6.8", &DevelopTexts::viewLon, &DevelopTexts::viewLat, "-6.3", "6.8"},
    TextCase{"--map-size 1200,-3", &DevelopTexts::mapWidth, &DevelopTexts::mapHeight, "1200", "-3"},
    TextCase{"--map-centre=5.,-0", &DevelopTexts::mapCentreLon, &DevelopTexts::mapCentreLat, "5.", "-0"},
    TextCase{"--ref1 1,2 --ref1=3,4", &DevelopTexts::ref1Lon, &DevelopTexts::ref1Lat, "3", "4"}));

TEST(DevelopArguments, negativeNumbersAndProgressInEitherForm)
{
    // Options stand before, between and after the file names here, so names are recognised by
    // position among the non-option arguments: in.tif is the first one and becomes the photo. Both
    // "=" and separate values carry negative numbers.
    const ParsedArguments parsed = parseDevelopArguments(
        split("--progress --click1=3.5,0.25 --ref1=-3.5,-0.25 in.tif out.bmp --click2 7,12 --ref2 -7,-12"));
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    EXPECT_TRUE(parsed.command->progress);
    EXPECT_EQ(parsed.command->click1.column, 3.5f);
    EXPECT_EQ(parsed.command->click1.row, 0.25f);
    EXPECT_EQ(parsed.command->click2.column, 7.0f);
    EXPECT_EQ(parsed.command->click2.row, 12.0f);
    EXPECT_EQ(parsed.command->texts.ref1Lon, "-3.5");
    EXPECT_EQ(parsed.command->texts.ref2Lat, "-12");
    EXPECT_EQ(parsed.command->photo, "in.tif");
}

TEST(DevelopArguments, helpWinsOverEverythingElse)
{
    // Two of these lines would be refused without --help: one has an unknown option ahead of it,
    // the other a photo but neither an output nor clicks. Help must win even when the fault comes
    // first.
    for (const char* line : {"--help", "--bogus --help", "a.jpg --help"}) {
        const ParsedArguments parsed = parseDevelopArguments(split(line));
        EXPECT_TRUE(parsed.help) << line;
        EXPECT_FALSE(parsed.command) << line;
    }
    EXPECT_TRUE(developUsage().contains("--click1 494,856 --click2 557,930"));
}

// The help and the refusal of an unknown projection list every projection
// the program draws, from the one table, with their labels.
TEST(DevelopArguments, helpAndRefusalListEveryProjection)
{
    const QString help = developUsage();
    // The line is valid apart from the projection "x", so the refusal can only be about that
    // value.
    const ParsedArguments refused = parseDevelopArguments(split("p.jpg m.bmp --click1 1,2 --click2 3,4 --projection x"));
    // Looping over the table means a projection added to it is checked here with no new test line.
    for (Projection projection : projections) {
        const QString name = QLatin1String(projectionName(projection));
        // The leading space requires the name to begin a word in the help, not merely to occur
        // inside a longer one.
        EXPECT_TRUE(help.contains(QStringLiteral(" ") + name)) << name.toStdString();
        EXPECT_TRUE(refused.error.contains(name)) << refused.error.toStdString();
    }
    // Fixes the end of the message: the last two names in table order joined by "or", then the
    // rejected value in quotes. A projection appended to the table changes this text.
    EXPECT_TRUE(refused.error.contains(QStringLiteral("equirectangular or stereographic, got \"x\"")))
        << refused.error.toStdString();
    // Pins the line break and the indent as well as the words, so reflowing the help text needs a
    // matching change here.
    EXPECT_TRUE(help.contains(QStringLiteral("sinusoidal\n                         (equal-area, as the window draws it)")));
    // One item stands alone, two are joined by "or", and with three the earlier ones are separated
    // by commas with none before "or".
    EXPECT_EQ(alternatives({QStringLiteral("a")}), QStringLiteral("a"));
    EXPECT_EQ(alternatives({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a or b"));
    EXPECT_EQ(alternatives({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), QStringLiteral("a, b or c"));
}

struct RefusedCase {
    // A whole command line, not an addition to the base line, because some cases need a file name
    // or a click to be absent.
    const char* arguments;
    const char* culprit;  // what the message must name
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.arguments; }

class RefusedArguments : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedArguments, giveAnErrorNamingTheCulprit)
{
    const ParsedArguments parsed = parseDevelopArguments(split(GetParam().arguments));
    // A refusal must be distinct from a request for help: neither help nor a command is set, only
    // the error.
    EXPECT_FALSE(parsed.help);
    EXPECT_FALSE(parsed.command);
    // A substring match, so the culprit need only be the telling fragment. Where it includes
    // quotation marks, the message must echo the rejected value as typed.
    EXPECT_TRUE(parsed.error.contains(GetParam().culprit)) << parsed.error.toStdString();
}

// Each line should have one fault, or the wrong check may answer first. That is why the cases with
// a bad --site value also carry a valid --time: otherwise "--site needs --time" would contain the
// culprit too and hide a missing value check. Dates are checked against the calendar, so 30
// February is refused although its form is right. Projection names are case-sensitive. Numbers
// such as 1e999 overflow a double and must be refused, not passed on as infinity.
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
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --scale 2,3", "unknown option --scale"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --threads 0", "--threads"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --threads=two", "\"two\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --far-side hide", "--far-side"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --resample cubic", "--resample"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --grid 0", "--grid"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --grid 10,#12345", "\"#12345\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --grid 10,nocolour", "\"nocolour\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --limb --camera pinhole", "--camera: expected perspective or parallel"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --time yesterday", "--time"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --time 2026-13-20T02:00:00Z", "--time"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --time 2026-02-30T02:00:00Z", "--time"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --site 139.7 --time 2026-12-20T02:00:00Z", "--site"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --site 139.7,95 --time 2026-12-20T02:00:00Z", "--site"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --site=E139,N35 --time 2026-12-20T02:00:00Z", "--site"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --site 1,2,3,4 --time 2026-12-20T02:00:00Z", "--site"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --site 139.7,35.7", "--site needs --time"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --time 2026-12-20T02:00:00Z --view-centre 1,2",
                "--time and --view-centre"},
    RefusedCase{"--print-view-centre", "--print-view-centre needs --time"},
    RefusedCase{"p.jpg --print-view-centre --time 2026-12-20T02:00:00Z", "no file names"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --projection mercator", "\"mercator\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --projection Orthographic", "--projection"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --map-scale 0", "--map-scale"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --map-scale=-250", "\"-250\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --map-scale nan", "\"nan\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --map-scale 1e999", "\"1e999\""},
    RefusedCase{"--batch night.csv --click1 1,2", "--batch"},
    RefusedCase{"--batch night.csv p.jpg m.bmp", "--batch"},
    // Numbers that cannot be meant: infinite, beyond the photo's pixels or the sphere.
    RefusedCase{"p.jpg m.bmp --click1 1e400,2 --click2 3,4", "--click1: expected a pixel position from 0 to 32767"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2=-3,4", "--click2: expected a pixel position"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,1e39", "\"1e39\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --ref1 1e308,1e308", "--ref1: expected a longitude"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --ref2 0,-90.5", "--ref2: expected a latitude"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --map-centre 1e308,1e308", "--map-centre"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --view-centre 400,0", "--view-centre"},
    RefusedCase{"--print-view-centre --time 2026-12-20T02:00:00Z --site 1e999,0", "--site"},
    RefusedCase{"--print-view-centre --time 2026-12-20T02:00:00Z --site 0,0,1e400", "--site"},
    RefusedCase{"--batch night.csv --point 1,2,3,4", "--batch"},
    RefusedCase{"p.jpg m.bmp --point 1,2,3,95", "--point: expected a latitude"},
    RefusedCase{"p.jpg m.bmp --point -1,2,3,4", "--point: expected a pixel position"},
    RefusedCase{"p.jpg m.bmp --point 1,2,3", "\"1,2,3\""},
    RefusedCase{"p.jpg m.bmp --point 1,2,3,4 --click2 3,4", "--click2 needs --click1"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --albedo moon.png", "--albedo needs --refine"},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --limb=yes", "--limb"},
    // An empty name is no file, and not the option left out.
    RefusedCase{"p.jpg m.bmp --registration=", "--registration: expected a file name, got \"\""},
    RefusedCase{"p.jpg m.bmp --click1 1,2 --click2 3,4 --save-registration=", "--save-registration: expected a file name"},
    RefusedCase{"--batch=", "--batch: expected a file name"},
    // Options a saved registration or the search with no clicks would leave unused.
    RefusedCase{"p.jpg m.bmp --registration r.json --ref1 1,2", "it takes no --ref1"},
    RefusedCase{"p.jpg m.bmp --registration r.json --albedo moon.png", "it takes no --albedo"},
    RefusedCase{"p.jpg m.bmp --registration r.json --mount altaz", "it takes no --mount"},
    RefusedCase{"p.jpg m.bmp --auto --ref2 1,2", "--auto finds the registration without clicks; --ref2 gives the place"}));

TEST(DevelopArguments, drawingAndReportingDefaultsAreTheWindows)
{
    const ParsedArguments parsed = parseDevelopArguments(split(required));
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    const DevelopCommand& command = *parsed.command;
    // hardware_concurrency may return 0 when the count is unknown, so the default is held to at
    // least one thread. The literal is 1u because std::max needs both arguments to have the same
    // type.
    EXPECT_EQ(command.threads, int(std::max(1u, std::thread::hardware_concurrency())));
    EXPECT_EQ(command.mapOptions.farSide, FarSide::mirror);
    EXPECT_EQ(command.mapOptions.resample, Resample::nearest);
    // The grid is optional, and its absence is what means that none is drawn; the time below works
    // the same way.
    EXPECT_FALSE(command.mapOptions.grid);
    EXPECT_FALSE(command.json);
    EXPECT_FALSE(command.time);
    EXPECT_TRUE(command.batchFile.isEmpty());
}

// Options of the map's drawing and of the run, each as the command holds it.
struct SettingCase {
    const char* options;
    // A predicate instead of an expected value, since the settings differ in type. A failure
    // reports only false, so the printed options are what identifies the case.
    std::function<bool(const DevelopCommand&)> holds;
};
// A first character of zero means an empty string, as in the case for the defaults, which would
// otherwise print as nothing.
void PrintTo(const SettingCase& c, std::ostream* os) { *os << (*c.options ? c.options : "no options"); }

class SettingOption : public testing::TestWithParam<SettingCase> {};

TEST_P(SettingOption, landsInTheCommand)
{
    // With empty options the second list is empty, and the command is that of the base line alone.
    const ParsedArguments parsed = parseDevelopArguments(split(required) + split(GetParam().options));
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    EXPECT_TRUE(GetParam().holds(*parsed.command));
}

// Grid steps are compared with == against a product with this constant, so the parser has to
// arrive at the very same double, for instance 15 * degree.
const double degree = radPerDeg;

INSTANTIATE_TEST_SUITE_P(Options, SettingOption, testing::Values(
    SettingCase{"--threads 7", [](const DevelopCommand& c) { return c.threads == 7; }},
    SettingCase{"--far-side=mask", [](const DevelopCommand& c) { return c.mapOptions.farSide == FarSide::mask; }},
    SettingCase{"--resample bilinear",
                [](const DevelopCommand& c) { return c.mapOptions.resample == Resample::bilinear; }},
    SettingCase{"--grid 15", [](const DevelopCommand& c) {
                    // With no colour given the grid is opaque yellow. The value is laid out as
                    // alpha, red, green, blue.
                    return c.mapOptions.grid->step == 15 * degree && c.mapOptions.grid->colour == 0xFFFFFF00u; }},
    SettingCase{"--grid=2.5,#00ff80", [](const DevelopCommand& c) {
                    // "#00ff80" has no alpha digits; full opacity is put in front, which makes
                    // 0xFF00FF80.
                    return c.mapOptions.grid->step == 2.5 * degree && c.mapOptions.grid->colour == 0xFF00FF80u; }},
    SettingCase{"--grid 10,red", [](const DevelopCommand& c) { return c.mapOptions.grid->colour == 0xFFFF0000u; }},
    SettingCase{"--json", [](const DevelopCommand& c) { return c.json; }},
    SettingCase{"", [](const DevelopCommand& c) {
                    return c.projection == Projection::sinusoidal && !c.mapScale; }},
    SettingCase{"--projection orthographic",
                [](const DevelopCommand& c) { return c.projection == Projection::orthographic; }},
    SettingCase{"--projection=equirectangular",
                [](const DevelopCommand& c) { return c.projection == Projection::equirectangular; }},
    SettingCase{"--projection stereographic --map-scale 812.5", [](const DevelopCommand& c) {
                    // An empty optional compares unequal to 812.5, so this also shows that a scale
                    // was stored.
                    return c.projection == Projection::stereographic && c.mapScale == 812.5; }},
    SettingCase{"--skip-existing", [](const DevelopCommand& c) { return c.skipExisting; }},
    SettingCase{"--timings", [](const DevelopCommand& c) { return c.timings; }},
    SettingCase{"--time 2026-12-20T02:00:00Z", [](const DevelopCommand& c) {
                    // A time on its own must leave the site unset, because the two cases are told
                    // apart later when the camera is chosen.
                    return c.time && c.time->year == 2026 && c.time->hour == 2 && !c.site; }},
    SettingCase{"--site 139.7,-35.5 --time=2026-12-20T02:00:00Z", [](const DevelopCommand& c) {
                    // Longitude comes first, then latitude; with only two numbers the height is 0.
                    return c.site && c.site->lonDeg == 139.7 && c.site->latDeg == -35.5 && c.site->heightM == 0; }},
    SettingCase{"--time 2026-12-20T02:00:00Z --site=-3.2,40,650", [](const DevelopCommand& c) {
                    // The optional third number is the height, here 650.
                    return c.site && c.site->lonDeg == -3.2 && c.site->heightM == 650; }},
    SettingCase{"--point 12.5,30,-20.08,9.62 --point=0,2,3,-4 --mirrored", [](const DevelopCommand& c) {
                    // A repeated --point adds an entry, unlike a repeated --ref1, which replaces
                    // the earlier one. Click positions become numbers while longitude and latitude
                    // stay as typed. The click count is 2 because of the base line's --click1 and
                    // --click2; points do not add to it.
                    return c.points.size() == 2 && c.points[0].click.column == 12.5f && c.points[0].lon == "-20.08"
                        && c.points[1].click.column == 0.0f && c.points[1].lat == "-4" && c.mirrored
                        && c.clicks == 2 && c.fitsRegistration(); }},
    SettingCase{"--limb --refine --albedo moon.png", [](const DevelopCommand& c) {
                    return c.limb && c.refine && c.albedo == "moon.png"; }}));

TEST(DevelopArguments, fittedRegistrationsNeedNoSecondClick)
{
    // Without --limb this line would be refused for its missing --click2, as the first refused
    // cases show. The count records how many clicks were really given: 1 here, and 0 for the line
    // with points only.
    const ParsedArguments oneClick = parseDevelopArguments(split("p.jpg m.bmp --click1 1,2 --limb"));
    ASSERT_TRUE(oneClick.command) << oneClick.error.toStdString();
    EXPECT_EQ(oneClick.command->clicks, 1);
    const ParsedArguments points = parseDevelopArguments(split("p.jpg m.bmp --point 1,2,3,4 --point 5,6,7,8"));
    ASSERT_TRUE(points.command) << points.error.toStdString();
    EXPECT_EQ(points.command->clicks, 0);
    // Two plain clicks determine the registration directly, so nothing is fitted.
    EXPECT_FALSE(parseDevelopArguments(split(required)).command->fitsRegistration());
}

TEST(DevelopArguments, batchAndPrintViewCentreNeedNoPhoto)
{
    // Drawing and run options may accompany --batch, whereas clicks, points and file names beside
    // it are refused in the cases above.
    const ParsedArguments batch = parseDevelopArguments(split("--batch night.csv --threads 2 --grid 10"));
    ASSERT_TRUE(batch.command) << batch.error.toStdString();
    EXPECT_EQ(batch.command->batchFile, "night.csv");
    // The time is required here, since --print-view-centre without it is an error.
    const ParsedArguments print = parseDevelopArguments(split("--print-view-centre --time 2026-12-20T02:00:00Z"));
    ASSERT_TRUE(print.command) << print.error.toStdString();
    EXPECT_TRUE(print.command->printViewCentre);
}

TEST(DevelopArguments, versionIsAskedForAlone)
{
    // Neither files nor clicks are needed, and no command is produced, so a caller has to look at
    // the version flag before using the command.
    EXPECT_TRUE(parseDevelopArguments(split("--version")).version);
    EXPECT_FALSE(parseDevelopArguments(split("--version")).command);
}

}  // namespace
}  // namespace moon

namespace moon {
namespace {

// The camera a fit assumes: perspective with any fit unless --camera parallel
// says otherwise; from the ephemeris's distance with a time, the mean one
// without; squeezed only with a site that has the Moon above its horizon.
TEST(CameraChoice, takesEachNumberFromWhereTheCommandGivesIt)
{
    // Dereferences the result unchecked, so the lines passed in must parse. This split keeps empty
    // parts, so the words must be separated by exactly one space. The command is returned by value
    // because the parse result is a temporary.
    const auto command = [](const char* arguments) {
        return *parseDevelopArguments(QString::fromLatin1(arguments).split(QLatin1Char(' '))).command;
    };
    // Follows the path from command to camera: the Moon's position is computed only when there is
    // a time, and otherwise stays empty. Whether a site was given is passed separately, since a
    // position alone does not tell whether it was seen from the Earth's centre or from a place.
    const auto choose = [](const DevelopCommand& c) {
        std::optional<ApparentMoon> moon;
        if (c.time)
            moon = apparentMoon(*c.time, c.site).moon;
        return chooseCamera(c.camera, moon, c.site.has_value());
    };
    EXPECT_FALSE(command("p.jpg m.bmp --click1 1,2 --click2 3,4").fitsRegistration());
    // Of the two camera models, only perspective turns a plain two-click command into a fit;
    // naming parallel leaves it as it was.
    EXPECT_FALSE(command("p.jpg m.bmp --click1 1,2 --click2 3,4 --camera parallel").fitsRegistration());
    EXPECT_TRUE(command("p.jpg m.bmp --click1 1,2 --click2 3,4 --camera perspective").fitsRegistration());

    const CameraChoice mean = choose(command("p.jpg m.bmp --limb"));
    EXPECT_EQ(mean.model, CameraModel::perspective);
    EXPECT_EQ(mean.camera.distance, meanMoonDistance);
    EXPECT_EQ(mean.distanceFrom, DistanceSource::mean);
    EXPECT_FALSE(mean.discSqueeze);

    // A parallel camera has no finite distance, which is expressed as an empty optional and not as
    // zero or a huge number.
    EXPECT_EQ(choose(command("p.jpg m.bmp --limb --camera parallel")).camera.distance, std::nullopt);

    // 2026-12-20 02:00 UTC the Moon stands 384 000 - 406 000 km away; from
    // Tokyo it is up in the evening sky.
    const CameraChoice geocentric = choose(command("p.jpg m.bmp --limb --time 2026-12-20T02:00:00Z"));
    EXPECT_EQ(geocentric.distanceFrom, DistanceSource::ephemeris);
    // Camera distances are in Moon radii, hence the division. The bounds are wide and serve to
    // check scale: a distance left in kilometres would be far above the upper one.
    EXPECT_GT(*geocentric.camera.distance, 356000 / moonRadiusKm);
    EXPECT_LT(*geocentric.camera.distance, 407000 / moonRadiusKm);
    // Refraction depends on the altitude above a local horizon, so without a site there is no
    // squeeze.
    EXPECT_EQ(geocentric.squeezeFrom, SqueezeSource::none);

    const DevelopCommand fromTokyo = command("p.jpg m.bmp --limb --time 2026-12-20T09:00:00Z --site 139.7,35.7");
    const CameraChoice topocentric = choose(fromTokyo);
    // The same ephemeris call as inside choose, repeated to get the expected values. The checks
    // below thus test what chooseCamera does with the position, not the position itself.
    const ApparentMoon moon = *apparentMoon(*fromTokyo.time, fromTokyo.site).moon;
    // Guards the premise of this case: the Moon must stand clearly above the horizon, or the
    // squeeze expected below would not apply.
    ASSERT_GT(moon.altitudeDeg, 5);
    EXPECT_EQ(topocentric.distanceFrom, DistanceSource::topocentric);
    EXPECT_DOUBLE_EQ(*topocentric.camera.distance, moon.distanceKm / moonRadiusKm);
    // Must come before the checks that follow, which dereference the squeeze.
    ASSERT_TRUE(topocentric.discSqueeze);
    EXPECT_EQ(topocentric.squeezeFrom, SqueezeSource::refraction);
    EXPECT_DOUBLE_EQ(topocentric.discSqueeze->fraction, refractionSqueeze(moon.altitudeDeg));
    // The vertical on the disc: 90 degrees from disc x when the zenith lies
    // along the Moon's axis (q = P).
    EXPECT_NEAR(topocentric.discSqueeze->direction,
                std::numbers::pi / 2 + (moon.parallacticAngleDeg - moon.axisPositionAngleDeg) * std::numbers::pi / 180,
                1e-12);

    // At 20:00 UTC the Moon is 17 degrees below Tokyo's horizon.
    const CameraChoice night = choose(command("p.jpg m.bmp --limb --time 2026-12-20T20:00:00Z --site 139.7,35.7"));
    // The disc squeeze is empty here just as it is without a site; only this source value tells a
    // Moon below the horizon from an unknown horizon.
    EXPECT_EQ(night.squeezeFrom, SqueezeSource::belowHorizon);
    EXPECT_FALSE(night.discSqueeze);
}

}  // namespace
}  // namespace moon
