// Positions given by a feature's name: on the command line, in a session's
// fields, in the report; unknown names and an unreadable catalogue.
#include "batch_file.h"
#include "develop_process.h"
#include "options.h"
#include "picture_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace moon {
namespace {

// A whole command but for what is under test: each parse test appends its own options. No file of
// these names is made here, so these tests need parsing to succeed without opening the photo.
const QStringList clicks{"photo.png", "map.bmp", "--click1", "494,856", "--click2", "557,930"};

// Each named position lands the catalogue's degrees in its texts and is noted
// with the option that gave it.
struct NamedCase {
    const char* option;
    const char* value;
    // Not always the option itself: points are counted from 1, so "--point" comes back as "--point
    // 1".
    const char* field;  // as the report names it
    // The catalogue's own spelling, which may differ from the one typed: "theophilus" comes back
    // as "Theophilus".
    const char* name;   // the catalogue's
    // Compared as text with the command's field, so the number of decimals counts as well as the
    // value.
    const char* lon;
    const char* lat;
};
// GoogleTest finds this through the argument's type, so it must stay in the namespace of
// NamedCase; without it a failing case would be shown as raw bytes.
void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.option << ' ' << c.value; }

class NamedPosition : public testing::TestWithParam<NamedCase> {};

TEST_P(NamedPosition, takesTheCataloguesPosition)
{
    const NamedCase& c = GetParam();
    const ParsedArguments parsed = parseDevelopArguments(clicks + QStringList{c.option, QString::fromUtf8(c.value)});
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    const DevelopCommand& command = *parsed.command;
    // Fatal, because the next lines read names[0].
    ASSERT_EQ(command.names.size(), 1u);
    EXPECT_EQ(command.names[0].field, c.field);
    EXPECT_EQ(command.names[0].crater.name, c.name);
    const DevelopTexts& t = command.texts;
    // Keyed by the reported field, not by the option. A missing point becomes a pair of empty
    // texts, so the comparison fails instead of reading past an empty vector.
    const std::map<QString, std::pair<QString, QString>> placed{
        {"--ref1", {t.ref1Lon, t.ref1Lat}},
        {"--ref2", {t.ref2Lon, t.ref2Lat}},
        {"--map-centre", {t.mapCentreLon, t.mapCentreLat}},
        {"--point 1", command.points.empty() ? std::pair<QString, QString>()
                                             : std::pair(command.points[0].lon, command.points[0].lat)}};
    // at() throws for a field absent from the map above, so a case for another option needs its
    // entry there first.
    const auto& [lon, lat] = placed.at(c.field);
    EXPECT_EQ(lon, c.lon);
    EXPECT_EQ(lat, c.lat);
}

// The spellings show that letter case and the ring on the Å do not matter. Lambert and Lambert A
// show that a full name is matched exactly: -20.9864 for the one, -21.4887 for the other. In
// "490,799,Lambert A" the first two numbers are the pixel and the rest, space included, is the
// name.
INSTANTIATE_TEST_SUITE_P(Options, NamedPosition, testing::Values(
    NamedCase{"--ref1", "Tycho", "--ref1", "Tycho", "-11.2153", "-43.2958"},
    NamedCase{"--ref2", "theophilus", "--ref2", "Theophilus", "26.2847", "-11.4524"},
    NamedCase{"--ref1", "Lambert", "--ref1", "Lambert", "-20.9864", "25.7717"},
    NamedCase{"--ref1", "Ångström", "--ref1", "Angström", "-41.6674", "29.8957"},
    NamedCase{"--map-centre", "Clavius", "--map-centre", "Clavius", "-14.7275", "-58.6228"},
    NamedCase{"--point", "490,799,Tycho", "--point 1", "Tycho", "-11.2153", "-43.2958"},
    NamedCase{"--point", "490,799,Lambert A", "--point 1", "Lambert A", "-21.4887", "26.4567"}));

struct UnknownCase {
    QStringList options;
    // Only a fragment, so one input may stand in two cases that check different parts of its
    // error, as "Copernicsu" does.
    const char* message;  // what the error must hold
};
void PrintTo(const UnknownCase& c, std::ostream* os) { *os << c.options.join(' ').toStdString(); }

class UnknownName : public testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownName, isRefusedNamingWhatWasMeant)
{
    const ParsedArguments parsed = parseDevelopArguments(clicks + GetParam().options);
    EXPECT_FALSE(parsed.command);
    EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(GetParam().message))) << parsed.error.toStdString();
}

// With "x,2,Tycho" the error quotes the pixel pair, since the name itself is known. In the last
// case --catalogue comes after --ref1, yet its file is the one reported: names can be looked up
// only once all options are read.
INSTANTIATE_TEST_SUITE_P(Options, UnknownName, testing::Values(
    UnknownCase{{"--ref1", "Tyco"}, "--ref1: \"Tyco\" is no position and names no feature of the crater catalogue; "
                                    "did you mean Tycho, Tycho A, Tycho B, Tycho C, Tycho D?"},
    UnknownCase{{"--ref2", "Theoph"}, "did you mean Theophilus, Theophilus B, Theophilus E, Theophilus F, Theophilus G?"},
    UnknownCase{{"--point", "1,2,Copernicsu"}, "--point 1: \"Copernicsu\" is no position"},
    UnknownCase{{"--point", "1,2,Copernicsu"}, "did you mean Copernicus"},
    UnknownCase{{"--point", "x,2,Tycho"}, "\"x,2\""},
    // The view centre faces the Earth: a position of the moment, no feature.
    UnknownCase{{"--view-centre", "Tycho"}, "expected two decimal numbers A,B, got \"Tycho\""},
    // A mistyped number is still told as one.
    UnknownCase{{"--ref1", "12;-5"}, "expected two decimal numbers A,B, got \"12;-5\""},
    UnknownCase{{"--ref1", "Tycho", "--catalogue", "no-such-folder/craters.csv"},
                "--ref1: \"Tycho\" is no position, and the crater catalogue no-such-folder/craters.csv cannot be read"}));

// The numbers must also drop the note of the name they replace, or the report would place Tycho at
// 1,2.
TEST(NamedPositions, theLastOfAnOptionGivenTwiceHolds)
{
    const ParsedArguments parsed = parseDevelopArguments(clicks + QStringList{"--ref1", "Tycho", "--ref1", "1,2"});
    ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
    EXPECT_TRUE(parsed.command->names.empty());
    EXPECT_EQ(parsed.command->texts.ref1Lon, "1");
}

class NamesAtWork : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's files; the folder
    // is removed with the fixture.
    QTemporaryDir folder;
    QString path(const QString& name) const { return folder.filePath(name); }
    // Returns void because ASSERT_TRUE needs it; a failure leaves this helper only, and the
    // calling test goes on. The file is closed on return, so its content is on disk before a
    // program reads it.
    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without its photo.
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOON_SAMPLES_DIR "/moon-north-up.bmp"), path("photo.bmp")));
    }
};

// The sample's two clicks on Tycho's and Theophilus's positions by name and by
// number give the same map; the report says which crater stood where.
TEST_F(NamesAtWork, aNameGivesTheMapOfItsNumbersAndTheReportSaysWhichCrater)
{
    // The output is left out, so each run adds its own and no map overwrites one still to be
    // compared.
    const QStringList common{path("photo.bmp"), "--click1", "494,856", "--click2", "557,930"};
    const Outcome named = runDevelop(common + QStringList{path("named.png"), "--ref1", "Tycho", "--ref2", "Theophilus"});
    ASSERT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_TRUE(named.out.contains("--ref1: Tycho (crater, 85.3 km) at -11.2153, -43.2958")) << named.out.toStdString();
    EXPECT_TRUE(named.out.contains("--ref2: Theophilus (crater, 98.6 km) at 26.2847, -11.4524"))
        << named.out.toStdString();
    const Outcome numbers = runDevelop(
        common + QStringList{path("numbers.png"), "--ref1", "-11.2153,-43.2958", "--ref2", "26.2847,-11.4524"});
    ASSERT_EQ(numbers.exitCode, 0) << numbers.err.toStdString();
    // Exact equality is fair here: the typed numbers are the catalogue's own texts, and PNG loses
    // nothing.
    EXPECT_EQ(loadPicture(path("named.png")).image, loadPicture(path("numbers.png")).image);

    // Only --ref1 is named this time, so the report must list one name, not one for each
    // reference.
    const Outcome json = runDevelop(common + QStringList{path("json.png"), "--ref1", "Tycho", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray names = QJsonDocument::fromJson(json.out.toUtf8()).object()["names"].toArray();
    ASSERT_EQ(names.size(), 1);
    const QJsonObject tycho = names[0].toObject();
    EXPECT_EQ(tycho["field"].toString(), "--ref1");
    EXPECT_EQ(tycho["name"].toString(), "Tycho");
    EXPECT_EQ(tycho["kind"].toString(), "crater");
    // JSON carries the full figures, where the text report above rounds the diameter 85.2938 to
    // 85.3.
    EXPECT_DOUBLE_EQ(tycho["lon"].toDouble(), -11.2153);
    EXPECT_DOUBLE_EQ(tycho["lat"].toDouble(), -43.2958);
    EXPECT_DOUBLE_EQ(tycho["diameterKm"].toDouble(), 85.2938);
}

// A catalogue that is missing or damaged stops only a run that names a crater.
TEST_F(NamesAtWork, anUnreadableCatalogueIsNamedAndNumbersStillWork)
{
    // The third line stops after two of five fields. Tycho's line before it is whole, yet a run
    // naming Tycho must still be refused.
    write("damaged.csv", "name,lon,lat,diameter_km,kind\nTycho,-11.2,-43.3,85,crater\nClavius,-14.7\n");
    const QStringList common{path("photo.bmp"), path("map.png"), "--click1", "494,856", "--click2", "557,930"};
    for (const auto& [catalogue, message] :
         {std::pair(path("missing.csv"), QString("the crater catalogue %1 cannot be read").arg(path("missing.csv"))),
          std::pair(path("damaged.csv"), QString("the crater catalogue %1 is damaged at line 3").arg(path("damaged.csv")))}) {
        const Outcome named = runDevelop(common + QStringList{"--catalogue", catalogue, "--ref1", "Tycho"});
        EXPECT_EQ(named.exitCode, 2);  // as any argument that cannot be used
        EXPECT_TRUE(named.err.contains(message)) << named.err.toStdString();
        // Holds in the second round only because the first one removes its map at the end.
        EXPECT_FALSE(QFile::exists(path("map.png")));
        // The same catalogue with no name to look up: its state must not matter.
        const Outcome numbers = runDevelop(common + QStringList{"--catalogue", catalogue});
        EXPECT_EQ(numbers.exitCode, 0) << numbers.err.toStdString();
        // Proves that the map was written and clears the way for the next round.
        EXPECT_TRUE(QFile::remove(path("map.png")));
    }
}

// A session's longitude fields may hold names, their latitude fields empty; a
// line's own field replaces the command line's name.
TEST_F(NamesAtWork, sessionFieldsTakeNames)
{
    // The first line leaves ref2 empty and so takes the command line's Clavius; the second has a
    // misspelt name in ref2lon; the third gives a latitude beside a name.
    write("night.csv",
          "photo,output,click1col,click1row,click2col,click2row,ref1lon,ref1lat,ref2lon,ref2lat\n"
          "photo.bmp,a.png,494,856,557,930,Tycho,,,\n"
          "photo.bmp,b.png,494,856,557,930,-13.9,-52.0,Tyco,\n"
          "photo.bmp,c.png,494,856,557,930,Tycho,-43.3,,\n");
    DevelopCommand base = *parseDevelopArguments({"--batch", path("night.csv"), "--ref2", "Clavius"}).command;
    const BatchFile batch = readBatchFile(path("night.csv"), base);
    // The header is not counted, and lines that fail keep their place, so the indexes below follow
    // the file.
    ASSERT_EQ(batch.lines.size(), 3u);
    const BatchLine& named = batch.lines[0];
    ASSERT_TRUE(named.command) << named.error.toStdString();
    EXPECT_EQ(named.command->texts.ref1Lon, "-11.2153");
    EXPECT_EQ(named.command->texts.ref1Lat, "-43.2958");
    EXPECT_EQ(named.command->texts.ref2Lon, "-14.7275");
    // The command line's --ref2 comes first and the line's own name after it, hence index 1 below.
    // A session's name is reported by its column, without dashes.
    ASSERT_EQ(named.command->names.size(), 2u);
    EXPECT_EQ(named.command->names[1].field, "ref1lon");
    EXPECT_TRUE(batch.lines[1].error.contains("ref2lon: \"Tyco\" is no position")) << batch.lines[1].error.toStdString();
    EXPECT_TRUE(batch.lines[1].error.contains("did you mean Tycho")) << batch.lines[1].error.toStdString();
    EXPECT_EQ(batch.lines[2].error, "ref1lon names a feature, which gives ref1lat too; leave ref1lat empty");

    // No header here, so the fields count by position: six for files and clicks, ten left empty,
    // then the point's column, row, longitude and latitude. Its name stands in the longitude field
    // with the latitude empty, as for ref1.
    write("points.csv", "photo.bmp,d.png,494,856,557,930,,,,,,,,,,,490,799,Tycho,\n");
    const BatchFile points = readBatchFile(path("points.csv"), base);
    ASSERT_EQ(points.lines.size(), 1u);
    ASSERT_TRUE(points.lines[0].command) << points.lines[0].error.toStdString();
    ASSERT_EQ(points.lines[0].command->points.size(), 1u);
    EXPECT_EQ(points.lines[0].command->points[0].lon, "-11.2153");
    // The last entry, as Clavius from the command line is noted too.
    EXPECT_EQ(points.lines[0].command->names.back().field, "point 1");
}

}  // namespace
}  // namespace moon
