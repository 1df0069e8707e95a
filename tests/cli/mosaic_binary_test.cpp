// moon-develop --mosaic run on a rendered session: three photographs at
// different librations, rotations, scales and exposures, each registered by
// two clicks on craters, composed into one map and read back; and the session's
// bad input.
#include "albedo_map.h"
#include "apparent_moon.h"
#include "degree.h"
#include "develop_process.h"
#include "map_projection.h"
#include "photo_geometry.h"
#include "picture_files.h"
#include "render_photo.h"
#include "unfold.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <fitsio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <set>

#include <sys/resource.h>

namespace moon {
namespace {

// Angles in SelenoPosition are in radians here, while the session table, the CSV files and the
// command line are in degrees; the conversion happens where a position is built, so no value
// passes through it twice.
double radians(double degrees)
{
    return degrees * radPerDeg;
}

// Loaded on the first call and kept for the whole run. The photographs are rendered from the same
// map that the mosaic is later compared with, so differences between the two come from the
// processing and not from the source.
const AlbedoMap& albedo()
{
    static const AlbedoMap map = *AlbedoMap::load(QStringLiteral(MOON_ALBEDO_MAP));
    return map;
}

// The reference craters the clicks fall on, far apart across the disc.
const SelenoPosition aristarchus{radians(-47.4), radians(23.7)};
// csvLine writes these two craters' degrees out again as text, so a change to either position must
// be made there too, or the clicks and their reference coordinates would name different places.
const SelenoPosition petavius{radians(60.4), radians(-25.3)};

// One rendered photograph of the session. The same numbers give the picture, through geometry(),
// and its CSV line, through csvLine, so a click lies where the renderer drew the crater, to the
// nearest pixel.
struct SessionPhoto {
    const char* name;
    int width, height;
    double viewLon, viewLat, radius, rotation;  // degrees and pixels
    // Brightness factor handed to the renderer. The session's three values differ, so the photos
    // cannot agree in the mosaic until their exposures are matched.
    double gain;
    // The disc's centre is the middle between the first and last pixel centres: for a 600 x 560
    // photo (600 - 1) / 2 = 299.5 and (560 - 1) / 2 = 279.5. A radius of 250 therefore leaves the
    // whole disc inside the picture.
    PhotoGeometry geometry() const
    {
        return {width, height, {radians(viewLon), radians(viewLat)},
                Registration{radius, radians(rotation), (width - 1) / 2.0, (height - 1) / 2.0}};
    }
};

const SessionPhoto session[] = {
    {"east.png", 600, 560, -7.0, 5.5, 250, 0, 1.0},
    {"west.png", 640, 600, 6.5, -6.0, 270, 40, 0.6},
    {"turned.png", 560, 540, 1.0, -1.5, 230, 183, 1.2},
};

// A CSV line clicking both craters where a hand would: at the whole pixel
// nearest each, as surface column and row.
QString csvLine(const SessionPhoto& photo)
{
    // The line has twelve fields: photo, an empty output, four click numbers, four reference
    // degrees and the view centre. Callers that supply the view centre or the time another way
    // keep fields 0 to 9 and so drop just the last two.
    const PhotoGeometry geometry = photo.geometry();
    QStringList fields{photo.name, QString()};
    for (const SelenoPosition crater : {aristarchus, petavius}) {
        const PhotoPosition at = photoPosition(geometry, crater);
        // Rounding moves a click by up to half a pixel along each axis, so the registration is
        // never given perfect input. The row goes through surfaceRow because the CSV counts rows
        // on the picture's surface, which can differ from the geometry's own rows.
        fields << QString::number(std::lround(at.x)) << QString::number(std::lround(surfaceRow(at.y, geometry.flipHeight())));
    }
    fields << "-47.4" << "23.7" << "60.4" << "-25.3";
    fields << QString::number(photo.viewLon) << QString::number(photo.viewLat);
    return fields.join(',');
}

// A waxing gibbous Moon, and a waning one eight days later, lit from the other side.
const char* const sunTime = "2026-12-20T02:00:00Z";
const char* const laterTime = "2026-12-28T12:00:00Z";

ApparentMoon moonAt(const char* time)
{
    return *apparentMoon(*parseUtcTime(time), std::nullopt).moon;
}

// The point with the Sun overhead at that time, in radians. Rendering and checking both take it
// from here, so the lit side drawn in a photo is the one the tests expect.
SelenoPosition subsolarAt(const char* time)
{
    const ApparentMoon moon = moonAt(time);
    return {radians(moon.subsolarLonDeg), radians(moon.subsolarLatDeg)};
}

SelenoPosition viewCentreAt(const char* time)
{
    const ApparentMoon moon = moonAt(time);
    return {radians(moon.viewLonDeg), radians(moon.viewLatDeg)};
}

// The map size names the last column and row, so 900,860 gives a picture of 901 x 861 pixels.
// mosaicLayout repeats the size and centre by hand and must change along with these options.
const QStringList mapOptions{"--map-size", "900,860", "--map-centre", "0,0", "--resample", "bilinear"};
// The sinusoidal map of mapOptions at the scale the mosaic reports.
MapLayout mosaicLayout(double scale)
{
    return {Projection::sinusoidal, {0.0, 0.0}, scale, 900, 860};
}

// The session's input files are made once for each test suite, which includes the parameterized
// suites derived from this one, and are only read by the tests. Outputs go to a folder of each
// test's own, because GoogleTest builds a new fixture object for every test.
class MosaicBinary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Created before anything else, since file() and writeCsv() look up their paths through
        // this folder.
        files = std::make_unique<QTemporaryDir>();
        QStringList lines{"photo,output,click1col,click1row,click2col,click2row,ref1lon,ref1lat,ref2lon,ref2lat,"
                          "viewlon,viewlat"};
        // Copied while the list holds only the header, so that the 16-bit session gets the same
        // header and then its own photo lines.
        QStringList deepLines = lines;
        for (const SessionPhoto& photo : session) {
            PhotoLight light;
            light.gain = photo.gain;
            ASSERT_TRUE(renderPhoto(albedo(), photo.geometry(), light).save(file(photo.name)));
            lines << csvLine(photo);
            // The same photograph in 16 bits.
            light.depth = 16;
            // Only the depth differs from the 8-bit picture. The geometry is unchanged, so the
            // same clicks fit, and putting the prefix before the whole CSV line changes just its
            // first field, the photo's name.
            ASSERT_TRUE(renderPhoto(albedo(), photo.geometry(), light).save(file(QStringLiteral("deep-") + photo.name)));
            deepLines << QStringLiteral("deep-") + csvLine(photo);
        }
        writeCsv("night.csv", lines);
        writeCsv("deep.csv", deepLines);
        // A photo lit by the Sun of sunTime, seen from that instant's view
        // centre; its line takes the view centre from the command line.
        const SessionPhoto sunlit{"sunlit.png", 600, 560, moonAt(sunTime).viewLonDeg, moonAt(sunTime).viewLatDeg,
                                  250, 0, 1.0};
        PhotoLight sunlight;
        sunlight.sun = subsolarAt(sunTime);
        ASSERT_TRUE(renderPhoto(albedo(), sunlit.geometry(), sunlight).save(file(sunlit.name)));
        // Ten fields remain, without the view centre. The test that uses this file gives either
        // --time or --view-centre on the command line.
        writeCsv("sunlit.csv", {csvLine(sunlit).section(',', 0, 9)});
        // Each lit by its own time's Sun, seen from its view centre; their
        // lines carry the times.
        QStringList timed{"photo,output,click1col,click1row,click2col,click2row,ref1lon,ref1lat,ref2lon,ref2lat,time"};
        for (const char* time : {sunTime, laterTime}) {
            // This compares addresses, not text. It works because the loop runs over the very
            // constants sunTime and laterTime; a time from elsewhere with the same text need not
            // compare equal.
            const SessionPhoto photo{time == sunTime ? "waxing.png" : "waning.png", 600, 560, moonAt(time).viewLonDeg,
                                     moonAt(time).viewLatDeg, 250, 0, 1.0};
            PhotoLight light;
            light.sun = subsolarAt(time);
            ASSERT_TRUE(renderPhoto(albedo(), photo.geometry(), light).save(file(photo.name)));
            timed << csvLine(photo).section(',', 0, 9) + ',' + time;
        }
        writeCsv("times.csv", timed);
        const QString waxing = timed[1].section(',', 0, 9);
        writeCsv("badtimes.csv", {"photo,output,click1col,click1row,click2col,click2row,ref1lon,ref1lat,ref2lon,ref2lat,"
                                  "viewlon,viewlat,time",
                                  waxing + QStringLiteral(",,,") + sunTime, waxing + QStringLiteral(",,,yesterday"),
                                  waxing + QStringLiteral(",6,-6,") + sunTime});
        // The same with a photo that is not there and one clicked twice on one pixel.
        writeCsv("damaged.csv", lines + QStringList{"absent.png,,1,2,3,4",
                                                    QStringLiteral("east.png,,100,100,100,100")});
    }
    // Destroying the QTemporaryDir deletes the folder and the rendered photos in it, and leaves
    // the pointer empty for the next suite to fill.
    static void TearDownTestSuite() { files.reset(); }
    static QString file(const QString& name) { return files->filePath(name); }
    static void writeCsv(const QString& name, const QStringList& lines)
    {
        QFile csv(file(name));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write((lines.join('\n') + '\n').toUtf8());
    }

    QString output(const QString& name) const { return outputs.filePath(name); }
    // Lists every ordinary file of the test's output folder, so comparing it with the expected
    // names also shows up partial or additional files left behind by a run.
    QStringList outputEntries() const { return QDir(outputs.path()).entryList(QDir::Files); }

    static inline std::unique_ptr<QTemporaryDir> files;
    QTemporaryDir outputs;
};

struct MapCase {
    const char* what;
    const char* session;
    QStringList options;  // beyond mapOptions
    Projection projection;
    double scale;  // 0: the largest photo's
    // Least number of pixels that must enter the comparison. Without it a nearly empty mosaic
    // could pass on the mean of a few good pixels.
    std::size_t leastCompared;
    QImage::Format format;  // the mosaic's, the photos' depth
};
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds only the parameter. MosaicBinary already derives from testing::Test, and
// TestWithParam would bring in a second one.
class MosaicMaps : public MosaicBinary, public testing::WithParamInterface<MapCase> {};

TEST_P(MosaicMaps, composeTheSessionIntoOneMapThatFollowsTheGroundTruth)
{
    const Outcome run = runDevelop(QStringList{"--mosaic", output("mosaic.png"), "--batch", file(GetParam().session),
                                               "--coverage", output("coverage.png"), "--json"}
                                   + mapOptions + GetParam().options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonArray photos = report["photos"].toArray();
    ASSERT_EQ(photos.size(), 3);
    double largest = 0;
    for (const QJsonValue photo : photos) {
        largest = std::max(largest, photo["registration"]["scale"].toDouble());
        // A gain of exactly 1 is what a run with --no-match reports, so any other value shows that
        // this photo's exposure was really matched.
        EXPECT_NE(photo["exposure"]["gain"].toDouble(), 1.0);
    }
    const double scale = report["map"]["scale"].toDouble();
    EXPECT_EQ(scale, GetParam().scale ? GetParam().scale : largest);
    EXPECT_EQ(report["map"]["projection"].toString(), projectionName(GetParam().projection));

    // PictureDepth::own keeps the file's own depth, so that the format check below sees whether a
    // 16-bit session stayed in 16 bits.
    const QImage written = loadPicture(output("mosaic.png"), PictureDepth::own).image;
    EXPECT_EQ(written.format(), GetParam().format);
    // Levels on the 8-bit scale, from either depth.
    const QImage mosaic = written.convertToFormat(QImage::Format_Grayscale16);
    const QImage coverage = loadPicture(output("coverage.png")).image;
    ASSERT_EQ(mosaic.size(), QSize(901, 861));
    ASSERT_EQ(coverage.size(), mosaic.size());
    const MapLayout layout{GetParam().projection, {0.0, 0.0}, scale, 900, 860};

    // Over the pixels seen within 60 degrees of face-on: one overall gain
    // carries the truth onto the mosaic.
    std::set<int> lines;
    double cross = 0, truthSquared = 0;
    std::vector<std::pair<double, double>> compared;
    for (int row = 0; row < mosaic.height(); ++row)
        for (int column = 0; column < mosaic.width(); ++column) {
            const QRgb cover = coverage.pixel(column, row);
            const int line = qRed(cover) * 256 + qGreen(cover);
            ASSERT_LE(qBlue(cover), 90);
            if (line == 0)
                continue;
            // Recorded before the 60-degree cut, so a photo counts as used even where it is seen
            // only at a slant.
            lines.insert(line);
            if (qBlue(cover) > 60)
                continue;
            // Widening to 16 bits multiplies an 8-bit level by 257, as 255 * 257 = 65535, and the
            // division undoes it: level 200 becomes 51400 and then 200 again. A 16-bit mosaic
            // keeps its fractions of a level.
            const double m = reinterpret_cast<const quint16*>(mosaic.constScanLine(row))[column] / 257.0;
            const double t = albedo().grey(mapPosition(layout, {double(column), double(row)}));
            compared.emplace_back(m, t);
            cross += m * t;
            truthSquared += t * t;
        }
    EXPECT_EQ(lines, (std::set<int>{2, 3, 4}));
    ASSERT_GT(compared.size(), GetParam().leastCompared);
    // The least-squares factor that brings the truth closest to the mosaic. For mosaic levels 2
    // and 4 against truths 1 and 2 it is (2 + 8) / (1 + 4) = 2. Overall brightness is thus free,
    // while a seam or a misplaced photo still shows up as a difference.
    const double gain = cross / truthSquared;
    double difference = 0;
    for (const auto& [m, t] : compared)
        difference += std::abs(m - gain * t);
    RecordProperty("meanGreyDifference", std::to_string(difference / compared.size()));
    EXPECT_LE(difference / compared.size(), 6.0);
}

INSTANTIATE_TEST_SUITE_P(Maps, MosaicMaps, testing::Values(
    MapCase{"sinusoidalAtTheLargestPhotosScale", "night.csv", {}, Projection::sinusoidal, 0.0, 250000,
            QImage::Format_Grayscale8},
    MapCase{"orthographicAtAScaleOfItsOwn", "night.csv", {"--projection", "orthographic", "--map-scale", "300"},
            Projection::orthographic, 300.0, 150000, QImage::Format_Grayscale8},
    MapCase{"sixteenBitPhotosInSixteenBits", "deep.csv", {}, Projection::sinusoidal, 0.0, 250000,
            QImage::Format_Grayscale16}));

TEST_F(MosaicBinary, reportsTheMapsScaleAgainstThePhotosAndShowsProgressOverBothPasses)
{
    const Outcome run = runDevelop(QStringList{"--mosaic", output("mosaic.tif"), "--batch", file("night.csv"),
                                               "--no-match", "--progress", "--threads", "3"}
                                   + mapOptions);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("the largest photo's scale (the photos' scales range from 2")) << run.out.toStdString();
    // With --no-match each of the three photos must keep the neutral exposure, which is why the
    // text is expected three times.
    EXPECT_EQ(run.out.count("exposure gain 1, offset 0;"), 3) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("registering 3 photos 100%\n")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("composing 3 photos 100%\n")) << run.err.toStdString();
    // Each of the two passes reaches 100% once; a third occurrence would mean that a finished line
    // was printed again.
    EXPECT_EQ(run.err.count("100%"), 2) << run.err.toStdString();
    EXPECT_EQ(outputEntries(), QStringList{"mosaic.tif"});
}

// The photos are read several at a time while others are registered and
// composed, and the mosaic drawn on every thread: the same bytes on one.
TEST_F(MosaicBinary, isTheSameMosaicByteForByteOnOneThreadAndOnMany)
{
    // Every call writes to the same two names, so the bytes are read into memory before the next
    // run replaces the files. A file that cannot be opened gives an empty array, and two empty
    // arrays would compare equal, hence the check on the first mosaic below.
    const auto made = [&](const char* threads) {
        const Outcome run = runDevelop(QStringList{"--mosaic", output("mosaic.tif"), "--coverage",
                                                   output("coverage.png"), "--batch", file("night.csv"), "--threads",
                                                   threads}
                                       + mapOptions);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        std::vector<QByteArray> files;
        for (const char* name : {"mosaic.tif", "coverage.png"}) {
            QFile in(output(name));
            files.push_back(in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray());
        }
        return files;
    };
    const std::vector<QByteArray> alone = made("1");
    ASSERT_FALSE(alone[0].isEmpty());
    EXPECT_TRUE(made("5") == alone);
}

TEST_F(MosaicBinary, takesOnlyTheSunlitSideWhenTheTimeGivesTheSunsDirection)
{
    // The night side of the sunlit photo counts with the view centre alone and
    // is left out when --time gives the Sun's direction too.
    const ApparentMoon moon = moonAt(sunTime);
    const SelenoPosition sun = subsolarAt(sunTime), view = viewCentreAt(sunTime);
    const auto nightPixelsShown = [&](const QStringList& viewCentre) {
        const Outcome run = runDevelop(QStringList{"--mosaic", output("mosaic.png"), "--batch", file("sunlit.csv"),
                                                   "--coverage", output("coverage.png"), "--json"}
                                       + viewCentre + mapOptions);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const double scale = QJsonDocument::fromJson(run.out.toUtf8())["map"]["scale"].toDouble();
        const QImage coverage = loadPicture(output("coverage.png")).image;
        int night = 0, shown = 0;
        for (int row = 0; row < coverage.height(); ++row)
            for (int column = 0; column < coverage.width(); ++column) {
                const SelenoPosition position = mapPosition(mosaicLayout(scale), {double(column), double(row)});
                // The margins keep out the strips beside the terminator and the limb, where a
                // small registration error could move a pixel from one side to the other.
                if (nearSideDepth(position, sun) < -0.05 && nearSideDepth(position, view) > 0.2) {
                    ++night;
                    shown += coverage.pixel(column, row) != qRgb(0, 0, 0);
                }
            }
        // Makes sure the map holds a large night area at all; otherwise a count of 0 shown pixels
        // would prove nothing.
        EXPECT_GT(night, 10000);
        return shown;
    };
    EXPECT_EQ(nightPixelsShown({"--time", sunTime}), 0);
    EXPECT_GT(nightPixelsShown({"--view-centre", QStringLiteral("%1,%2").arg(moon.viewLonDeg).arg(moon.viewLatDeg)}),
              10000);
}

TEST_F(MosaicBinary, mosaicBeyondTheMemoryAtHandIsRefusedWithoutACrash)
{
    // 1 GiB of address space holds the program and a photo but not the 8 GB
    // of a 20001 x 20001 mosaic's sums.
    const Outcome run = runDevelop({"--mosaic", output("mosaic.png"), "--batch", file("night.csv"), "--map-size",
                                    "20000,20000"},
                                   [] {
                                       // Only the soft limit is lowered, to 2^30 = 1073741824
                                       // bytes. The mosaic has 20001 * 20001 = 400040001 pixels,
                                       // and at about 20 bytes each its sums need roughly eight
                                       // times that.
                                       const rlimit limit{1u << 30, RLIM_INFINITY};
                                       setrlimit(RLIMIT_AS, &limit);
                                   });
    // An exit code of 1 with a message means that the program handled the failed allocation itself
    // rather than being ended by a signal.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("memory")) << run.err.toStdString();
    EXPECT_EQ(outputEntries(), QStringList());
}

TEST_F(MosaicBinary, givesEachLineTheViewCentreAndTheSunOfItsOwnTime)
{
    const Outcome run = runDevelop(QStringList{"--mosaic", output("mosaic.png"), "--batch", file("times.csv"),
                                               "--coverage", output("coverage.png"), "--json"}
                                   + mapOptions);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonArray photos = report["photos"].toArray();
    ASSERT_EQ(photos.size(), 2);
    for (int k = 0; k < 2; ++k) {
        const ApparentMoon moon = moonAt(k == 0 ? sunTime : laterTime);
        EXPECT_NEAR(photos[k]["viewCentre"]["lon"].toDouble(), moon.viewLonDeg, 1e-3);
        EXPECT_NEAR(photos[k]["viewCentre"]["lat"].toDouble(), moon.viewLatDeg, 1e-3);
        EXPECT_NEAR(photos[k]["subsolar"]["lon"].toDouble(), moon.subsolarLonDeg, 1e-9);
    }
    // Where the waxing Moon's night is the waning Moon's day, the waning photo
    // (line 3) alone counts, on the map's own domain (within half a turn of
    // its central meridian 0; the map's top corners reach beyond).
    const double scale = report["map"]["scale"].toDouble();
    const QImage coverage = loadPicture(output("coverage.png")).image;
    const SelenoPosition firstSun = subsolarAt(sunTime), laterSun = subsolarAt(laterTime);
    const SelenoPosition laterView = viewCentreAt(laterTime);
    int compared = 0, beyond = 0;
    for (int row = 0; row < coverage.height(); ++row)
        for (int column = 0; column < coverage.width(); ++column) {
            const SelenoPosition position = mapPosition(mosaicLayout(scale), {double(column), double(row)});
            // Beyond the map's own domain no photograph counts: no second copy of the near side.
            if (std::abs(position.lon) > std::numbers::pi || std::abs(position.lat) > std::numbers::pi / 2) {
                ++beyond;
                // The mask drops the alpha byte, so opaque black, which stands for no photo,
                // compares equal to 0.
                ASSERT_EQ(coverage.pixel(column, row) & 0xFFFFFFu, 0u) << column << "," << row;
            }
            if (std::abs(position.lon) <= std::numbers::pi && nearSideDepth(position, firstSun) < -0.05
                && nearSideDepth(position, laterSun) > 0.2
                && nearSideDepth(position, laterView) > 0.2) {
                ++compared;
                ASSERT_EQ(qRed(coverage.pixel(column, row)) * 256 + qGreen(coverage.pixel(column, row)), 3)
                    << column << "," << row;
            }
        }
    EXPECT_GT(compared, 1000);
    // The sinusoidal map has the pole about 250 * 1.571 = 393 rows from the middle row 430, at a
    // scale near 250. Some 37 rows at the top and as many at the bottom thus lie beyond it, far
    // more pixels than asked for here.
    EXPECT_GT(beyond, 1000);
}

TEST_F(MosaicBinary, aFitsMosaicKeepsTheDepthAndSaysWhereItLies)
{
    const Outcome run = runDevelop(QStringList{"--mosaic", output("mosaic.fits"), "--batch", file("deep.csv"), "--json"}
                                   + mapOptions);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const double scale = QJsonDocument::fromJson(run.out.toUtf8())["map"]["scale"].toDouble();
    // cfitsio calls do nothing once the status they are given shows an error, so one status is
    // passed through all of them and the single check after closing covers every read.
    int status = 0;
    fitsfile* fits = nullptr;
    // fits_open_diskfile takes the name literally, whereas fits_open_file would read brackets in a
    // path as a selection within the file.
    ASSERT_EQ(fits_open_diskfile(&fits, QFile::encodeName(output("mosaic.fits")).constData(), READONLY, &status), 0);
    int bitpix = 0, naxis = 0;
    long axes[2] = {};
    fits_get_img_param(fits, 2, &bitpix, &naxis, axes, &status);
    char projection[FLEN_VALUE] = {};
    fits_read_key(fits, TSTRING, "CTYPE1", projection, nullptr, &status);
    double mapScale = 0;
    long photos = 0;
    fits_read_key(fits, TDOUBLE, "MAPSCALE", &mapScale, nullptr, &status);
    fits_read_key(fits, TLONG, "MOSAIC", &photos, nullptr, &status);
    fits_close_file(fits, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bitpix, 16);
    EXPECT_EQ(axes[0], 901);
    EXPECT_EQ(axes[1], 861);
    // SFL is the FITS code for the sinusoidal projection, which mapOptions leaves in force by
    // naming no other.
    EXPECT_EQ(std::string(projection), "SELN-SFL");
    EXPECT_NEAR(mapScale, scale, 1e-12 * scale);  // cfitsio writes 15 significant digits
    EXPECT_EQ(photos, 3);
}

TEST_F(MosaicBinary, saysWhatIsWrongInTheLanguageOfTheLocale)
{
    // A small map centred on longitude 180 lies wholly on the far side, so the run fails in the
    // same way each time and only the message's language varies.
    const QStringList arguments{"--mosaic", output("mosaic.png"), "--batch", file("night.csv"), "--map-centre",
                                "180,0", "--map-size", "100,100"};
    const QByteArray before = qgetenv("LC_ALL");
    for (const auto& [locale, message] :
         {std::pair("ja_JP.UTF-8", "どの写真も展開図"), std::pair("C", "none of the photos shows any of the map")}) {
        qputenv("LC_ALL", locale);  // the program's environment is the test's
        const Outcome run = runDevelop(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(message))) << locale << ": " << run.err.toStdString();
    }
    // A null value means the variable was not set, which differs from set but empty. Putting it
    // back exactly keeps later tests in this process from running in the wrong language.
    if (before.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", before);
}

struct BadSession {
    const char* what;
    // "OUT" stands for the mosaic, a .bmp name for one in the output folder, a
    // .csv or .png name for the session's file.
    QStringList arguments;
    // In these cases 2 stands for options that do not go together and 1 for a run that failed
    // wholly or in part, so a mosaic may have been written although the code is 1.
    int exitCode;
    QStringList messages;
    bool written;
};
void PrintTo(const BadSession& c, std::ostream* os) { *os << c.what; }

class MosaicRefusal : public MosaicBinary, public testing::WithParamInterface<BadSession> {};

TEST_P(MosaicRefusal, namesWhatIsWrongAndWritesOnlyAWholeMosaic)
{
    // The parameter is constant and is built before the folders exist, so its placeholders are
    // replaced in a copy. OUT is tested first, and east.png resolves to the session's own photo,
    // which is how one case aims the mosaic at its input.
    QStringList arguments = GetParam().arguments;
    for (QString& argument : arguments)
        if (argument == "OUT")
            argument = output("mosaic.png");
        else if (argument.endsWith(".bmp"))
            argument = output(argument);
        else if (argument.endsWith(".csv") || argument.endsWith(".png"))
            argument = file(argument);
    const auto contents = [](const QString& name) {
        QFile photo(name);
        return photo.open(QIODevice::ReadOnly) ? photo.readAll() : QByteArray();
    };
    // Read before the run and compared afterwards, in every case, to show that the input photo was
    // not overwritten, not even when it was named as the mosaic.
    const QByteArray photoBefore = contents(file("east.png"));
    const Outcome run = runDevelop(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    for (const QString& message : GetParam().messages)
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
    EXPECT_EQ(outputEntries(), GetParam().written ? QStringList{"mosaic.png"} : QStringList());
    EXPECT_EQ(contents(file("east.png")), photoBefore);
}

INSTANTIATE_TEST_SUITE_P(Sessions, MosaicRefusal, testing::Values(
    BadSession{"linesThatCannotBeReadOrRegisteredAreLeftOut",
               QStringList{"--mosaic", "OUT", "--batch", "damaged.csv"} + mapOptions, 1,
               {"2 of 5 lines of", "line 5: ", "was not found", "line 6: "}, true},
    BadSession{"linesWhoseTimeIsWrongOrClashesWithTheirViewCentre",
               QStringList{"--mosaic", "OUT", "--batch", "badtimes.csv"} + mapOptions, 1,
               {"2 of 3 lines of", "line 3: time: expected a date and time", "line 4: time and viewlon"}, true},
    BadSession{"sixteenBitMosaicAsBmp", {"--mosaic", "mosaic.bmp", "--batch", "deep.csv"}, 1,
               {"a BMP holds 8 bits a channel"}, false},
    BadSession{"noPhotoShowsTheMap",
               {"--mosaic", "OUT", "--batch", "night.csv", "--map-centre", "180,0", "--map-size", "100,100"}, 1,
               {"none of the photos shows any of the map"}, false},
    BadSession{"mosaicOverAPhotoOfTheSession", {"--mosaic", "east.png", "--batch", "night.csv"}, 1,
               {"is the photo of line 2"}, false},
    BadSession{"mosaicWithoutBatch", {"--mosaic", "OUT"}, 2, {"--mosaic needs --batch"}, false},
    BadSession{"coverageWithoutMosaic", {"--batch", "night.csv", "--coverage", "OUT"}, 2,
               {"--coverage needs --mosaic"}, false},
    BadSession{"farSideWithMosaic", {"--mosaic", "OUT", "--batch", "night.csv", "--far-side", "mask"}, 2,
               {"--far-side does not apply to --mosaic"}, false}));

}  // namespace
}  // namespace moon
