// A session registered with no clicks, frame by frame: the time each line's
// view centre and Sun come from (its time column, its photograph's EXIF time,
// the command's --time), and the camera's roll carried from frame to frame on
// an equatorial or an alt-azimuth mount, with the frames that disagree named.
#include "apparent_moon.h"
#include "degree.h"
#include "develop_process.h"
#include "exif_photo.h"
#include "photo_geometry.h"
#include "render_photo.h"
#include "test_support.h"  // albedo(), radians() (tests/tools)

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace moon {
namespace {

using test::albedo;
using test::radians;

const ObserverSite site{139.7, 35.7, 40};

ApparentMoon moonAt(const char* time, const std::optional<ObserverSite>& from = site)
{
    return *apparentMoon(*parseUtcTime(time), from).moon;
}

// A photograph of the Moon of `moon`, in perspective from its distance, lit
// as then, turned by `rotationDeg`, mirror-reversed or not.
QImage renderMoon(const ApparentMoon& moon, double rotationDeg, bool mirrored = false)
{
    const PhotoGeometry geometry{560,
                                 540,
                                 {radians(moon.viewLonDeg), radians(moon.viewLatDeg)},
                                 Registration{230, radians(rotationDeg), 281.3, 268.6, mirrored},
                                 Camera{moon.distanceKm / moonRadiusKm, {}}};
    PhotoLight light;
    light.sun = subsolarPoint(moon);
    light.earthshine = 0.01;
    light.seeing = 1.3;
    light.noise = 2;
    return renderPhoto(albedo(), geometry, light);
}

// The rotation of a frame at `moon` on a mount that keeps the camera's roll
// on the sky (equatorial) or to the horizon (alt-azimuth).
double rotationOn(bool altAzimuth, const ApparentMoon& moon, double rollDeg)
{
    return rollDeg + moon.axisPositionAngleDeg - (altAzimuth ? moon.parallacticAngleDeg : 0.0);
}

// Three frames an hour apart from one site, where the parallactic angle turns
// by some 10 degrees an hour, and one ten minutes after the third.
const std::vector<const char*> hourlyFrames = {"2026-12-20T09:00:00Z", "2026-12-20T10:00:00Z",
                                               "2026-12-20T11:00:00Z", "2026-12-20T11:10:00Z"};

class AutoSession : public testing::Test {
protected:
    QString file(const QString& name) const { return folder.filePath(name); }
    // A session's lines: f<n>.png taken at times[n], developed into m<n>.png.
    static QString framesSession(const std::vector<const char*>& times)
    {
        QString lines = "photo,output,click1col,click1row,click2col,click2row,time\n";
        for (std::size_t n = 0; n < times.size(); ++n)
            lines += QStringLiteral("f%1.png,m%1.png,,,,,%2\n").arg(n).arg(QLatin1String(times[n]));
        return lines;
    }
    // The frames f<n>.png of a camera with the roll `rollDeg` on the mount,
    // the last (or frame `odd`) turned to `oddRollDeg` and, if told,
    // mirror-reversed.
    void renderFrames(const std::vector<const char*>& times, bool altAzimuth, double rollDeg, double oddRollDeg,
                      std::optional<std::size_t> odd = {}, bool oddMirrored = false) const
    {
        const std::size_t turned = odd.value_or(times.size() - 1);
        for (std::size_t n = 0; n < times.size(); ++n) {
            const ApparentMoon moon = moonAt(times[n]);
            const double roll = n == turned ? oddRollDeg : rollDeg;
            ASSERT_TRUE(renderMoon(moon, rotationOn(altAzimuth, moon, roll), n == turned && oddMirrored)
                            .save(file(QStringLiteral("f%1.png").arg(n))));
        }
    }
    // Writes the session file and runs it with `options`; the JSON report of each map.
    std::vector<QJsonObject> run(const QString& lines, const QStringList& options, Outcome& outcome) const
    {
        QFile session(file("session.csv"));
        EXPECT_TRUE(session.open(QIODevice::WriteOnly));
        QTextStream(&session) << lines;
        session.close();
        outcome = runDevelop(QStringList{"--batch", file("session.csv"), "--auto", "--json"} + options);
        std::vector<QJsonObject> reports;
        for (const QString& line : outcome.out.split('\n', Qt::SkipEmptyParts))
            reports.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
        return reports;
    }
    QTemporaryDir folder;
};

// The photograph's EXIF time, local with its offset, stands for a line without
// a time column, over the command's --time (six days off); a line's own time
// stands over both; a photograph without EXIF takes --time.
TEST_F(AutoSession, eachLineTakesItsTimeColumnElseItsExifTimeElseTheCommands)
{
    const ApparentMoon taken = moonAt("2026-12-19T19:00:00Z", std::nullopt);
    const ApparentMoon command = moonAt("2026-12-25T19:00:00Z", std::nullopt);
    const QImage photo = renderMoon(taken, 35 + taken.axisPositionAngleDeg);
    ASSERT_TRUE(test::saveWithExifTime(photo, file("taken.jpg"), "2026:12:20 04:00:00", "+09:00"));
    ASSERT_TRUE(photo.save(file("taken.png")));
    ASSERT_TRUE(renderMoon(command, 35 + command.axisPositionAngleDeg).save(file("command.png")));

    Outcome outcome;
    const std::vector<QJsonObject> reports =
        run("photo,output,click1col,click1row,click2col,click2row,time\n"
            "taken.jpg,exif.png,,,,,\n"
            "taken.png,line.png,,,,,2026-12-19T19:00:00Z\n"
            "command.png,command-map.png,,,,,\n",
            {"--time", "2026-12-25T19:00:00Z"}, outcome);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    ASSERT_EQ(reports.size(), 3u) << outcome.out.toStdString();
    const struct {
        const char* utc;
        const char* source;
        double rotation;
    } expected[] = {{"2026-12-19T19:00:00.000Z", "exif", 35 + taken.axisPositionAngleDeg},
                    {"2026-12-19T19:00:00.000Z", "line", 35 + taken.axisPositionAngleDeg},
                    {"2026-12-25T19:00:00.000Z", "command", 35 + command.axisPositionAngleDeg}};
    for (std::size_t n = 0; n < reports.size(); ++n) {
        const QJsonObject time = reports[n]["time"].toObject();
        EXPECT_EQ(time["utc"].toString(), QLatin1String(expected[n].utc)) << n;
        EXPECT_EQ(time["source"].toString(), QLatin1String(expected[n].source)) << n;
        const double rotation = reports[n]["registration"].toObject()["rotationDeg"].toDouble();
        EXPECT_NEAR(std::remainder(rotation - expected[n].rotation, 360), 0, 0.2) << n;
    }
    EXPECT_TRUE(reports[0]["time"].toObject()["offsetRecorded"].toBool());
    EXPECT_NEAR(reports[0]["viewCentre"].toObject()["lon"].toDouble(), taken.viewLonDeg, 1e-3);

    // In words, the same.
    const Outcome text = runDevelop({"--batch", file("session.csv"), "--auto", "--force"});
    EXPECT_TRUE(text.out.contains("time: 2026-12-19T19:00:00.000Z from the photograph's EXIF time\n"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("time: 2026-12-19T19:00:00.000Z from the line's time column\n"));
}

// A time that has the Moon below the site's horizon, from the photograph's
// EXIF record or a line's time column, is told in one line naming the
// photograph, the time and what gave it, and that the view centre is taken
// from it; a single photograph takes its EXIF time seen from --site too. A
// time with the Moon up says nothing.
TEST_F(AutoSession, aTimeWithTheMoonBelowTheHorizonIsToldInOneLine)
{
    const ApparentMoon set = moonAt("2026-12-19T19:00:00Z"), up = moonAt("2026-12-19T11:00:00Z");
    ASSERT_LT(set.altitudeDeg, -10);
    ASSERT_GT(up.altitudeDeg, 10);
    const QImage setPhoto = renderMoon(set, 35 + set.axisPositionAngleDeg);
    ASSERT_TRUE(test::saveWithExifTime(setPhoto, file("set.jpg"), "2026:12:20 04:00:00", "+09:00"));
    ASSERT_TRUE(setPhoto.save(file("set.png")));
    ASSERT_TRUE(test::saveWithExifTime(renderMoon(up, 35 + up.axisPositionAngleDeg), file("up.jpg"),
                                       "2026:12:19 20:00:00", "+09:00"));
    const QString below = QStringLiteral(" 2026-12-19T19:00:00.000Z has the Moon %1 degrees below the site's horizon; ")
                              .arg(-set.altitudeDeg, 0, 'f', 1);
    const QString exif = file("set.jpg") + ": its EXIF time" + below
                         + "is the camera's clock or time zone wrong? The view centre and the Sun are taken from it";

    const Outcome single = runDevelop({file("set.jpg"), file("single.png"), "--auto", "--site", "139.7,35.7,40"});
    EXPECT_EQ(single.exitCode, 0) << single.err.toStdString();
    EXPECT_EQ(single.err, "moon-develop: warning: " + exif + "\n");
    EXPECT_TRUE(single.out.contains("from the photograph's EXIF time")) << single.out.toStdString();

    Outcome session;
    run("photo,output,click1col,click1row,click2col,click2row,time\n"
        "up.jpg,m0.png,,,,,\n"
        "set.jpg,m1.png,,,,,\n"
        "set.png,m2.png,,,,,2026-12-19T19:00:00Z\n",
        {"--site", "139.7,35.7,40"}, session);
    EXPECT_EQ(session.exitCode, 0) << session.err.toStdString();
    EXPECT_EQ(session.err, "moon-develop: warning: line 3: " + exif + "\nmoon-develop: warning: line 4: "
                               + file("set.png") + ": the line's time" + below
                               + "is it in UTC, or given with its offset such as +09:00? The view centre and the "
                                 "Sun are taken from it\n");

    // A photograph that records no time gives the site nothing to stand for.
    const Outcome untimed = runDevelop({file("set.png"), file("untimed.png"), "--auto", "--site", "139.7,35.7,40"});
    EXPECT_EQ(untimed.exitCode, 1);
    EXPECT_TRUE(untimed.err.contains("--site needs --time, or a photograph whose EXIF records when it was taken"))
        << untimed.err.toStdString();
}

// Three frames an hour apart from one site, the camera's roll held on the
// sky (equatorial) or to the horizon (alt-azimuth, where the parallactic
// angle turns the frames by some 10 degrees an hour here): under the mount
// they were taken on, the roll holds and no frame is reported; under the
// other, the frames that turned are; a frame turned by hand is reported
// under either.
TEST_F(AutoSession, predictsEachFramesRollFromTheFirstOnEitherMount)
{
    const std::vector<const char*>& times = hourlyFrames;
    const QString lines = framesSession(times);
    const double q0 = moonAt(times[0]).parallacticAngleDeg, q2 = moonAt(times[2]).parallacticAngleDeg;
    ASSERT_GT(std::fabs(q2 - q0), 8) << "the frames must turn on an alt-azimuth mount";
    for (bool altAzimuth : {false, true}) {
        SCOPED_TRACE(altAzimuth ? "alt-azimuth" : "equatorial");
        // The last frame: the camera turned by 12 degrees on the mount.
        renderFrames(times, altAzimuth, 20, 32);
        const QStringList site = {"--site", "139.7,35.7,40", "--force"};
        Outcome same, other;
        const std::vector<QJsonObject> reports =
            run(lines, site + QStringList{"--mount", altAzimuth ? "altaz" : "equatorial"}, same);
        EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
        EXPECT_EQ(reports.size(), 4u);
        EXPECT_EQ(same.err.count('\n'), 1) << same.err.toStdString();
        EXPECT_TRUE(same.err.contains(QStringLiteral("line 5: the camera's roll on %1 differs from the session's by "
                                                     "12.0 deg")
                                          .arg(file("f3.png"))))
            << same.err.toStdString();
        // The JSON says the same of each frame: the rotation the frames
        // before predict, and whether it disagrees; nothing of the first.
        ASSERT_EQ(reports.size(), 4u);
        EXPECT_TRUE(reports[0].contains("cameraRoll"));
        EXPECT_TRUE(reports[0]["cameraRoll"].isNull());
        for (int n = 1; n < 4; ++n) {
            const QJsonObject roll = reports[n]["cameraRoll"].toObject();
            const double expected = rotationOn(altAzimuth, moonAt(times[n]), 20);
            EXPECT_NEAR(std::remainder(roll["expectedRotationDeg"].toDouble() - expected, 360), 0, 0.3) << n;
            EXPECT_FALSE(roll["expectedMirrored"].toBool()) << n;
            EXPECT_NEAR(roll["differenceDeg"].toDouble(), n == 3 ? 12 : 0, 0.3) << n;
            EXPECT_EQ(roll["disagrees"].toBool(), n == 3) << n;
        }
        const std::vector<QJsonObject> otherReports =
            run(lines, site + QStringList{"--mount", altAzimuth ? "equatorial" : "altaz"}, other);
        EXPECT_EQ(other.exitCode, 0) << other.err.toStdString();
        ASSERT_EQ(otherReports.size(), 4u);
        EXPECT_TRUE(otherReports[1]["cameraRoll"]["disagrees"].toBool());
        EXPECT_TRUE(otherReports[2]["cameraRoll"]["disagrees"].toBool());
        EXPECT_TRUE(other.err.contains(QStringLiteral("line 3: the camera's roll on %1").arg(file("f1.png"))))
            << other.err.toStdString();
        EXPECT_TRUE(other.err.contains(QStringLiteral("line 4: the camera's roll on %1").arg(file("f2.png"))));
    }
}

// The first frame the odd one out (the camera turned, or a star diagonal
// put in, for it alone): the second frame is told as differing from it, and
// the third, agreeing with the second, outvotes it; the session follows the
// two, and the fourth agrees.
TEST_F(AutoSession, twoFramesThatAgreeOutvoteAnOddFirstFrame)
{
    const std::vector<const char*>& times = hourlyFrames;
    const QString lines = framesSession(times);
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirror-reversed" : "turned");
        renderFrames(times, false, 20, 32, 0, mirrored);
        Outcome outcome;
        const std::vector<QJsonObject> reports =
            run(lines, {"--site", "139.7,35.7,40", "--mount", "equatorial", "--force"}, outcome);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        ASSERT_EQ(reports.size(), 4u) << outcome.out.toStdString();
        EXPECT_EQ(outcome.err.count('\n'), 2) << outcome.err.toStdString();
        const QString outvoted =
            mirrored ? QStringLiteral("line 2: %1 is registered mirror-reversed, lines 3 and 4 not mirror-reversed: "
                                      "the session follows them")
                     : QStringLiteral("line 2: the camera's roll on %1 differs by 12.0 deg from that of lines 3 and "
                                      "4, which agree with each other: the session follows them");
        EXPECT_TRUE(outcome.err.contains(outvoted.arg(file("f0.png")))) << outcome.err.toStdString();
        EXPECT_TRUE(reports[1]["cameraRoll"]["disagrees"].toBool());
        EXPECT_EQ(reports[2]["cameraRoll"]["outvotedLine"].toInt(), 2);
        for (int n = 2; n < 4; ++n) {
            const QJsonObject roll = reports[n]["cameraRoll"].toObject();
            EXPECT_FALSE(roll["disagrees"].toBool()) << n;
            EXPECT_NEAR(roll["differenceDeg"].toDouble(), 0, 0.3) << n;
        }
        EXPECT_FALSE(reports[3]["cameraRoll"].toObject().contains("outvotedLine"));
    }
}

// Told no mount, the session takes the one under which the frames' rolls
// scatter less once they span a degree of parallactic angle: here the second
// frame, an hour after the first, decides, and reports its decision; the
// frames are then checked as under the mount they were taken on, and only
// the frame turned by hand disagrees.
TEST_F(AutoSession, toldNoMountTheFramesRotationsDecideIt)
{
    const std::vector<const char*>& times = hourlyFrames;
    const QString lines = framesSession(times);
    const QStringList options = {"--site", "139.7,35.7,40", "--mount", "auto", "--force"};
    for (bool altAzimuth : {false, true}) {
        SCOPED_TRACE(altAzimuth ? "alt-azimuth" : "equatorial");
        renderFrames(times, altAzimuth, 20, 32);
        Outcome outcome;
        const std::vector<QJsonObject> reports = run(lines, options, outcome);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        ASSERT_EQ(reports.size(), 4u) << outcome.out.toStdString();
        EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(QStringLiteral("line 5: the camera's roll on %1 differs from the session's "
                                                        "by 12.0 deg")
                                             .arg(file("f3.png"))))
            << outcome.err.toStdString();
        EXPECT_TRUE(reports[0]["cameraRoll"].isNull());
        for (int n = 1; n < 4; ++n) {
            const QJsonObject roll = reports[n]["cameraRoll"].toObject();
            EXPECT_EQ(roll["mount"].toString(), QLatin1String(altAzimuth ? "altaz" : "equatorial")) << n;
            EXPECT_EQ(roll["mountFrom"].toString(), QLatin1String("frames")) << n;
            const QJsonObject scatter = roll["rollScatterDeg"].toObject();
            EXPECT_LT(scatter[altAzimuth ? "altaz" : "equatorial"].toDouble(), 0.3) << n;
            EXPECT_GT(scatter[altAzimuth ? "equatorial" : "altaz"].toDouble(), 1) << n;
            EXPECT_GE(roll["parallacticTurnDeg"].toDouble(), 1) << n;
            const double expected = rotationOn(altAzimuth, moonAt(times[n]), 20);
            EXPECT_NEAR(std::remainder(roll["expectedRotationDeg"].toDouble() - expected, 360), 0, 0.3) << n;
            EXPECT_EQ(roll["disagrees"].toBool(), n == 3) << n;
        }
    }
    // In words, the frame that decides says so after its report.
    const Outcome text = runDevelop(QStringList{"--batch", file("session.csv"), "--auto"} + options);
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    const qsizetype decided = text.out.indexOf("line 3: camera mount alt-azimuth, told from the rotations of 2 frames");
    EXPECT_GT(decided, text.out.indexOf("m1.png")) << text.out.toStdString();
    EXPECT_LT(decided, text.out.indexOf("m2.png")) << text.out.toStdString();
}

// A mirror-reversed frame first (a star diagonal put in for it alone) tells
// no mount with the frame after it: the frames of one handedness decide, here
// the two upright ones, at the third line.
TEST_F(AutoSession, toldNoMountOnlyFramesOfOneHandednessDecideIt)
{
    const std::vector<const char*> times = {"2026-12-20T08:30:00Z", "2026-12-20T09:00:00Z", "2026-12-20T10:00:00Z"};
    for (std::size_t n = 0; n < times.size(); ++n) {
        const ApparentMoon moon = moonAt(times[n]);
        ASSERT_TRUE(renderMoon(moon, rotationOn(false, moon, 20), n == 0).save(file(QStringLiteral("f%1.png").arg(n))));
    }
    Outcome outcome;
    const std::vector<QJsonObject> reports =
        run(framesSession(times), {"--site", "139.7,35.7,40", "--mount", "auto"}, outcome);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    ASSERT_EQ(reports.size(), 3u) << outcome.out.toStdString();
    EXPECT_EQ(reports[1]["cameraRoll"]["mountFrom"].toString(), QLatin1String("undecided"));
    const QJsonObject roll = reports[2]["cameraRoll"].toObject();
    EXPECT_EQ(roll["mount"].toString(), QLatin1String("equatorial"));
    EXPECT_EQ(roll["mountFrom"].toString(), QLatin1String("frames"));
    EXPECT_LT(roll["rollScatterDeg"]["equatorial"].toDouble(), 0.3);
    EXPECT_GT(roll["rollScatterDeg"]["altaz"].toDouble(), 1);
}

// Frames a few minutes apart turn by too little parallactic angle for either
// mount to predict them better: the session says so, compares them as on an
// equatorial mount, which predicts them as well, and none disagrees.
TEST_F(AutoSession, toldNoMountASessionTooShortIsComparedAsEquatorialAndSaysSo)
{
    const std::vector<const char*> times = {"2026-12-20T09:00:00Z", "2026-12-20T09:03:00Z"};
    ASSERT_LT(std::fabs(moonAt(times[1]).parallacticAngleDeg - moonAt(times[0]).parallacticAngleDeg), 1);
    const QString lines = framesSession(times);
    renderFrames(times, true, 20, 20);
    const QStringList options = {"--site", "139.7,35.7,40", "--mount", "auto"};
    Outcome outcome;
    const std::vector<QJsonObject> reports = run(lines, options, outcome);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
    ASSERT_EQ(reports.size(), 2u) << outcome.out.toStdString();
    const QJsonObject roll = reports[1]["cameraRoll"].toObject();
    EXPECT_EQ(roll["mount"].toString(), QLatin1String("equatorial"));
    EXPECT_EQ(roll["mountFrom"].toString(), QLatin1String("undecided"));
    EXPECT_LT(roll["parallacticTurnDeg"].toDouble(), 1);
    EXPECT_FALSE(roll["disagrees"].toBool());

    const Outcome text = runDevelop(QStringList{"--batch", file("session.csv"), "--auto", "--force"} + options);
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.endsWith(QStringLiteral(" deg across the 2 frames registered with no clicks, less than the 1 "
                                                 "deg that tells an equatorial mount from an alt-azimuth one; they "
                                                 "were compared as on an equatorial mount\n")))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("camera mount not told: the parallactic angle turned 0."));
}

TEST_F(AutoSession, mountNeedsASessionWithoutClicksAndAltAzimuthASite)
{
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"photo.png", "map.png", "--auto", "--mount", "equatorial"}, "--mount tells how"},
        {{"--batch", "s.csv", "--mount", "equatorial"}, "it needs --batch and --auto"},
        {{"--batch", "s.csv", "--auto", "--mount", "altaz"}, "--mount altaz needs --site"},
        {{"--batch", "s.csv", "--auto", "--mount", "auto"}, "--mount auto needs --site"},
        {{"--batch", "s.csv", "--auto", "--mount", "dobsonian"}, "expected equatorial or altaz"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runDevelop(c.arguments);
        EXPECT_EQ(outcome.exitCode, 2) << c.message;
        EXPECT_TRUE(outcome.err.contains(QLatin1String(c.message))) << outcome.err.toStdString();
    }
}

}  // namespace
}  // namespace moon
