// --labels: the catalogue's features beside the map as a GeoJSON layer, read
// back by GDAL's own tools and placed where GDAL puts each feature on the map.
#include "degree.h"
#include "develop_process.h"
#include "gdal_transform.h"
#include "map_projection.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace moon {
namespace {

// A label as ogr2ogr writes it out: its point, name and position on the Moon.
struct LayerPoint {
    double x;
    double y;
    QString name;
    double lon;
    double lat;
    double diameterKm;
};

// The points of a GeoJSON layer as GDAL reads them.
std::vector<LayerPoint> layerPoints(const QString& layer)
{
    const Outcome csv = runProgram("ogr2ogr", {"-f", "CSV", "/vsistdout/", "-lco", "GEOMETRY=AS_XY", layer});
    EXPECT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    QStringList lines = csv.out.split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return {};
    const QStringList header = lines.takeFirst().split(',');
    std::vector<LayerPoint> points;
    for (const QString& line : lines) {
        const QStringList f = line.split(',');
        const auto field = [&](const char* name) { return f.value(header.indexOf(name)); };
        points.push_back({field("X").toDouble(), field("Y").toDouble(), field("name"), field("lon").toDouble(),
                          field("lat").toDouble(), field("diameter_km").toDouble()});
    }
    return points;
}

QString pairs(const std::vector<std::pair<double, double>>& values)
{
    QString text;
    for (const auto& [a, b] : values)
        text += QStringLiteral("%1 %2\n").arg(a, 0, 'g', 17).arg(b, 0, 'g', 17);
    return text;
}

struct ProjectionCase {
    Projection projection;
    const char* centre;
};
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << projectionName(c.projection); }

class LabelLayer : public testing::TestWithParam<ProjectionCase> {
protected:
    QTemporaryDir folder;
    QString path(const QString& name) const { return folder.filePath(name); }
    Outcome develop(const QString& map, const QStringList& options) const
    {
        return runDevelop(QStringList{QStringLiteral(MOON_SAMPLES_DIR "/moon-north-up.bmp"), map, "--click1",
                                      "494,856", "--click2", "557,930"}
                          + options);
    }
};

// Every label of a GeoTIFF map lies, in the layer's own coordinates, within
// half a pixel of where gdaltransform puts its longitude and latitude, and
// the layer's coordinate system is the map's.
TEST_P(LabelLayer, placesEveryFeatureWhereGdalPutsItOnTheMap)
{
    const QString name = QLatin1String(projectionName(GetParam().projection));
    const QString map = path(name + ".tif");
    const Outcome run = develop(map, {"--projection", name, "--map-centre", GetParam().centre, "--map-size", "600,500",
                                      "--labels", "0", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject labels = QJsonDocument::fromJson(run.out.toUtf8()).object()["labels"].toObject();
    EXPECT_EQ(labels["file"].toString(), path(name + ".geojson"));
    EXPECT_EQ(labels["coordinates"].toString(), "map");

    const std::vector<LayerPoint> points = layerPoints(path(name + ".geojson"));
    ASSERT_GT(points.size(), 100u);
    EXPECT_EQ(int(points.size()), labels["count"].toInt());
    // The GeoTIFF's keys keep the system's parameters, not its WKT's names: the two agree as PROJ states them.
    const Outcome mapCrs = runProgram("gdalsrsinfo", {"-o", "proj4", map});
    const Outcome layerCrs = runProgram("gdalsrsinfo", {"-o", "proj4", path(name + ".geojson")});
    EXPECT_TRUE(mapCrs.out.contains("+R=1737400")) << mapCrs.out.toStdString();
    EXPECT_EQ(layerCrs.out.toStdString(), mapCrs.out.toStdString());

    std::vector<std::pair<double, double>> projected, selenographic;
    for (const LayerPoint& p : points) {
        projected.emplace_back(p.x, p.y);
        selenographic.emplace_back(p.lon, p.lat);
    }
    const auto layerPixels = testing_support::gdalTransform({"-i", map}, pairs(projected));
    const auto moonPixels = testing_support::gdalTransform({"-i", "-t_srs", "IAU_2015:30100", map}, pairs(selenographic));
    ASSERT_EQ(layerPixels.size(), points.size());
    ASSERT_EQ(moonPixels.size(), points.size());
    double worst = 0.0;
    for (std::size_t n = 0; n < points.size(); ++n) {
        worst = std::max(worst, std::hypot(layerPixels[n].first - moonPixels[n].first,
                                           layerPixels[n].second - moonPixels[n].second));
        EXPECT_GE(layerPixels[n].first, 0.0) << points[n].name.toStdString();
        EXPECT_LE(layerPixels[n].first, 601.0) << points[n].name.toStdString();
        EXPECT_GE(layerPixels[n].second, 0.0) << points[n].name.toStdString();
        EXPECT_LE(layerPixels[n].second, 501.0) << points[n].name.toStdString();
    }
    EXPECT_LT(worst, 0.5) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Projections, LabelLayer, testing::Values(
    ProjectionCase{Projection::sinusoidal, "-10,-57"},
    ProjectionCase{Projection::orthographic, "0,0"},
    ProjectionCase{Projection::equirectangular, "Tycho"},
    ProjectionCase{Projection::stereographic, "0,-90"}));

// A smallest diameter keeps the small craters off, and only features on the
// photo's side of the Moon are labelled.
TEST_F(LabelLayer, keepsTheFeaturesOfTheDiameterOnTheNearSide)
{
    const QString map = path("map.tif");
    ASSERT_EQ(develop(map, {"--labels", "50", "--map-size", "1400,1200", "--map-centre", "0,0", "--map-scale",
                            "300"}).exitCode, 0);
    const std::vector<LayerPoint> points = layerPoints(path("map.geojson"));
    ASSERT_FALSE(points.empty());
    bool tycho = false;
    for (const LayerPoint& p : points) {
        EXPECT_GE(p.diameterKm, 50.0) << p.name.toStdString();
        // The sample's view centre is 6.3, -6.8: the near side lies within 90 degrees of it.
        const double cosine = std::sin(p.lat * radPerDeg) * std::sin(-6.8 * radPerDeg)
                              + std::cos(p.lat * radPerDeg) * std::cos(-6.8 * radPerDeg)
                                    * std::cos((p.lon - 6.3) * radPerDeg);
        EXPECT_GT(cosine, 0.0) << p.name.toStdString();
        tycho = tycho || p.name == "Tycho";
    }
    EXPECT_TRUE(tycho);
}

// A PNG carries no coordinate system: its labels lie in its pixels, as GIS
// software lays a picture without one, and the report says so.
TEST_F(LabelLayer, onAPngMapLiesInItsPixelsAndSaysSo)
{
    const QString map = path("map.png");
    const Outcome run = develop(map, {"--labels=30", "--map-size", "400,300"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("written to " + path("map.geojson") + ", in the map's pixels")) << run.out.toStdString();
    const Outcome info = runProgram("ogrinfo", {"-al", "-so", path("map.geojson")});
    EXPECT_TRUE(info.out.contains("ENGCRS[\"map pixels\"")) << info.out.toStdString();
    const std::vector<LayerPoint> points = layerPoints(path("map.geojson"));
    ASSERT_FALSE(points.empty());
    for (const LayerPoint& p : points) {
        EXPECT_GE(p.x, 0.0);
        EXPECT_LE(p.x, 401.0);
        EXPECT_LE(p.y, 0.0);
        EXPECT_GE(p.y, -301.0);
    }
}

// --labels-burn draws the names into a PNG copy of the map, beside it; the
// map itself is the one developed without labels.
TEST_F(LabelLayer, burntCopyHoldsTheNamesAndTheMapStaysAsItWas)
{
    const QString map = path("map.png");
    const Outcome run = develop(map, {"--labels", "40", "--labels-burn", "--map-size", "400,300"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("drawn into " + path("map-labels.png"))) << run.out.toStdString();
    const QImage plain(map);
    const QImage burnt(path("map-labels.png"));
    ASSERT_FALSE(burnt.isNull());
    ASSERT_EQ(burnt.size(), plain.size());
    ASSERT_EQ(develop(path("unlabelled.png"), {"--map-size", "400,300"}).exitCode, 0);
    EXPECT_EQ(plain, QImage(path("unlabelled.png")));
    // White letters and yellow rings where the map has neither.
    int white = 0;
    int yellow = 0;
    for (int y = 0; y < burnt.height(); ++y)
        for (int x = 0; x < burnt.width(); ++x) {
            const QRgb b = burnt.pixel(x, y);
            if (b == plain.pixel(x, y))
                continue;
            white += std::min({qRed(b), qGreen(b), qBlue(b)}) > 220;
            yellow += qRed(b) > 200 && qGreen(b) > 150 && qBlue(b) < 100;
        }
    EXPECT_GT(white, 200);
    EXPECT_GT(yellow, 100);
    const Outcome alone = develop(path("other.png"), {"--labels-burn"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_TRUE(alone.err.contains("--labels-burn needs --labels")) << alone.err.toStdString();
}

// Where the session has no runtime folder (as under cron or su), burning the
// names prints moon-develop's own messages only: Qt is given a runtime folder
// of the run's own, gone when it ends. A runtime folder that is set but unfit
// is Qt's to report, and is still reported.
TEST_F(LabelLayer, burningWithoutARuntimeFolderWarnsOfNothingAndHidesQtsOwnWarnings)
{
    const QString temporary = path("tmp");
    const QString unfit = path("unfit");
    ASSERT_TRUE(QDir().mkpath(temporary) && QDir().mkpath(unfit));
    ASSERT_TRUE(QFile::setPermissions(unfit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    // The program's environment is the test's.
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR"), temporaryBefore = qgetenv("TMPDIR");
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    const QStringList options{"--labels", "40", "--labels-burn", "--map-size", "200,150"};
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const Outcome quiet = develop(path("map.png"), options);
    const QStringList left = QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(unfit));
    const Outcome warned = develop(path("other.png"), options);
    restore("XDG_RUNTIME_DIR", runtimeBefore);
    restore("TMPDIR", temporaryBefore);

    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, QString());
    EXPECT_TRUE(QFile::exists(path("map-labels.png")));
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_TRUE(warned.err.contains("wrong permissions on runtime directory")) << warned.err.toStdString();
}

// Without a readable catalogue the map is still written, and the labels' failure named.
TEST_F(LabelLayer, anUnreadableCatalogueFailsTheLabelsOnly)
{
    const QString map = path("map.tif");
    const Outcome run = develop(map, {"--labels", "--catalogue", path("missing.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("--labels: the crater catalogue " + path("missing.csv") + " cannot be read; the map was "
                                 "written")) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(map));
    EXPECT_FALSE(QFile::exists(path("map.geojson")));
}

}  // namespace
}  // namespace moon
