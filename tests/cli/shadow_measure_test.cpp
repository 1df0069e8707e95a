// moon-develop --measure with --time on a photograph rendered with relief:
// the shadow's ends found on the photo near where they are clicked.
#include "albedo_map.h"
#include "apparent_moon.h"
#include "crater_field.h"
#include "develop_process.h"
#include "render_photo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace moon {
namespace {

SpaceVector unit(SpaceVector v)
{
    const double n = std::hypot(v.x, v.y, v.z);
    return {v.x / n, v.y / n, v.z / n};
}

// The position `angle` radians from `from` along the great circle toward `to`.
SelenoPosition toward(SelenoPosition from, SelenoPosition to, double angle)
{
    const SpaceVector p = spaceVector(from), q = spaceVector(to);
    const double c = p.x * q.x + p.y * q.y + p.z * q.z;
    const SpaceVector t = unit({q.x - c * p.x, q.y - c * p.y, q.z - c * p.z});
    const SpaceVector r{std::cos(angle) * p.x + std::sin(angle) * t.x, std::cos(angle) * p.y + std::sin(angle) * t.y,
                        std::cos(angle) * p.z + std::sin(angle) * t.z};
    return {std::atan2(r.y, r.x), std::asin(r.z)};
}

// A photograph taken at first quarter of one crater near the terminator,
// rendered with its relief (rims nearly as sharp as the pixels), seeing,
// noise and the pixels' area, and registered by two clicks; its shadow
// along the Sun's great circle through the crater's centre, from the
// sunward crest, where the shade begins, to where the light comes back on
// the floor.
struct RenderedCrater {
    static constexpr const char* time = "2026-12-17T06:00:00Z";
    static constexpr double radians = std::numbers::pi / 180.0;
    static constexpr double km = 1.0 / moonRadiusKm;
    SelenoPosition sun, centre, crest;
    PhotoGeometry geometry;
    double start = -1, end = -1;  // of the shadow, radians from the crest toward the centre
    double truth = 0.0;           // the crest's height above the shadow's end, km
    QTemporaryDir folder;
    QStringList registration;
    bool rendered = false;  // the ephemeris gave the Moon and the photo was saved

    // A crater whose rim lies `radiusKm` from its centre, `depthKm` deep
    // and `rimKm` high, with the Sun `elevationDeg` high over its centre,
    // through `seeing` pixels.
    RenderedCrater(double radiusKm, double depthKm, double rimKm, double elevationDeg, double seeing)
    {
        const ApparentMoonResult apparent = apparentMoon(*parseUtcTime(time), std::nullopt);
        if (!apparent.moon)
            return;
        sun = subsolarPoint(*apparent.moon);
        // The view centre as --time rounds it.
        const auto rounded = [&](double degrees) { return std::round(degrees * 1000) / 1000 * radians; };
        const ViewCentre view{rounded(apparent.moon->viewLonDeg), rounded(apparent.moon->viewLatDeg)};
        centre = toward(sun, view, (90 - elevationDeg) * radians);
        const CraterField relief({ReliefCrater{centre, radiusKm * km, depthKm * km, rimKm * km}}, 8192);

        geometry = PhotoGeometry{600, 600, view, Registration{950, 0, 0, 0, false}, {}};
        const DiscPoint onDisc = discProject(centre, view);
        geometry.disc.centreX = 300 - 950 * onDisc.x;
        geometry.disc.centreY = 300 - 950 * onDisc.y;
        PhotoLight light;
        light.sun = sun;
        light.relief = &relief;
        light.seeing = seeing;
        light.noise = 2.0;
        light.pixelSamples = 4;
        static const AlbedoMap albedo = *AlbedoMap::load(QStringLiteral(MOON_ALBEDO_MAP));
        const QString photo = folder.filePath("quarter.png");
        if (!renderPhoto(albedo, geometry, light).save(photo))
            return;

        crest = toward(centre, sun, radiusKm * km);
        for (double angle = -2 * km; end < 0 && angle < 2 * radiusKm * km; angle += 0.02 * km) {
            const bool lit = relief.sunlit(toward(crest, centre, angle), spaceVector(sun));
            if (start < 0 && !lit)
                start = angle;
            else if (start >= 0 && lit)
                end = angle;
        }
        truth = (relief.height(toward(crest, centre, start)) - relief.height(toward(crest, centre, end))) * moonRadiusKm;
        const auto reference = [&](double dLon, double dLat) {
            const SelenoPosition at{centre.lon + dLon * radians, centre.lat + dLat * radians};
            const PhotoPosition onPhoto = photoPosition(geometry, at);
            return QStringList{
                QStringLiteral("%1,%2").arg(onPhoto.x, 0, 'f', 3).arg(geometry.height - 1 - onPhoto.y, 0, 'f', 3),
                QStringLiteral("%1,%2").arg(at.lon / radians, 0, 'f', 6).arg(at.lat / radians, 0, 'f', 6)};
        };
        const QStringList one = reference(-5, 4), two = reference(5, -4);
        registration = {photo, "--click1", one[0], "--ref1", one[1], "--click2", two[0], "--ref2", two[1],
                        "--time", time};
        rendered = true;
    }
    // The photo's pixels along the shadow.
    double length() const { return (end - start) * geometry.disc.scale; }
    // A click `dx`, `dy` pixels off the shadow's point `angle` from the crest.
    QString clickAt(double angle, double dx, double dy) const
    {
        const PhotoPosition at = photoPosition(geometry, toward(crest, centre, angle));
        return QStringLiteral("%1,%2").arg(at.x + dx, 0, 'f', 2).arg(geometry.height - 1 - at.y + dy, 0, 'f', 2);
    }
};

// A crater of 40 km with the Sun 8 degrees high over it. Its shadow's ends
// clicked a pixel or so off: --measure with the time finds them on the
// photo and gives the rim's height above the shadow's end within 5 % and
// within twice its stated error; given the other way round it falls back on
// the positions as given, and says why.
TEST(MeasureShadow, withTheTimeTheShadowsEndsAreFoundOnThePhotoAndItsHeightIsTheRims)
{
    const RenderedCrater crater(20, 3.11, 1.03, 8, 1.0);
    ASSERT_TRUE(crater.rendered);
    ASSERT_GT(crater.length(), 5);
    const double truth = crater.truth;
    const QStringList registration = crater.registration + QStringList{"--json"};
    const QString caster = crater.clickAt(crater.start, 1.2, -0.8), tip = crater.clickAt(crater.end, -1.0, 1.3);

    const Outcome run = runDevelop(registration + QStringList{"--measure", caster + "," + tip});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject m = QJsonDocument::fromJson(run.out.toUtf8()).object()["measures"].toArray()[0].toObject();
    ASSERT_TRUE(m["shadowFound"].toBool()) << run.out.toStdString();
    EXPECT_NEAR(m["heightKm"].toDouble(), truth, 0.05 * truth);
    EXPECT_NEAR(m["heightKm"].toDouble(), truth, 2 * m["heightErrorKm"].toDouble());
    EXPECT_NEAR(m["sunElevationDeg"].toDouble(), 8.0, 0.5);
    EXPECT_EQ(m["shadowTo"].toArray().size(), 2);

    const Outcome text = runDevelop(registration.mid(0, registration.size() - 1)
                                    + QStringList{"--measure", caster + "," + tip, "--measure", tip + "," + caster});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QRegularExpression("measure 1: .*; as a shadow, its ends found on the photo at "
                                                     "[0-9.]+,[0-9.]+ and [0-9.]+,[0-9.]+ \\(± 0.[0-9]+ and 0.[0-9]+ px "
                                                     "along the Sun's direction\\)")))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("measure 2: ") && text.out.contains("as a shadow from the positions as given (its "
                                                                      "ends not found on the photo: the first position "
                                                                      "does not lie toward the Sun from the second)"))
        << text.out.toStdString();
}

// A crater of 16 km with the Sun 18 degrees high, through seeing
// of 2 pixels: its shadow, some two pixels long, is filled in by the blur,
// and --measure says it is too short for the seeing to read, in place of
// there being no shadow, and measures from the positions as given.
TEST(MeasureShadow, aShadowTheSeeingFillsInIsToldTooShortToRead)
{
    const RenderedCrater crater(8, 2.2, 0.4, 18, 2.0);
    ASSERT_TRUE(crater.rendered);
    ASSERT_GT(crater.length(), 1);
    ASSERT_LT(crater.length(), 4);
    const QString ends = crater.clickAt(crater.start, 0, 0) + "," + crater.clickAt(crater.end, 0, 0);
    const Outcome run = runDevelop(crater.registration + QStringList{"--measure", ends});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("as a shadow from the positions as given (its ends not found on the photo: the "
                                 "shadow there is shorter than twice the seeing's blur"))
        << run.out.toStdString();
}

}  // namespace
}  // namespace moon
