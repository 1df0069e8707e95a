// moon-render-photo: renders a synthetic telescope photograph of the Moon from
// an albedo map and prints where named features land on it.
#include "catalogue_file.h"
#include "degree.h"
#include "feature_list.h"
#include "number_pair.h"
#include "numbers.h"
#include "render_command.h"
#include "render_photo.h"

#include <QTextStream>

using namespace moon;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    RenderCommand command("moon-render-photo",
                          QStringLiteral("Renders a telescope photograph of the Moon (grey, black sky) from an "
                                         "equirectangular albedo map. Photo coordinates: x to the right, y up "
                                         "from the bottom row."));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Picture size in pixels."),
                                        QStringLiteral("W,H"), QStringLiteral("1200,1000"));
    const QCommandLineOption viewOption(QStringLiteral("view-centre"),
                                        QStringLiteral("Selenographic lon,lat at the disc centre, degrees."),
                                        QStringLiteral("L0,B0"), QStringLiteral("0,0"));
    const QCommandLineOption radiusOption(QStringLiteral("radius"),
                                          QStringLiteral("Disc radius in pixels."),
                                          QStringLiteral("R"), QStringLiteral("500"));
    const QCommandLineOption rotationOption(
        QStringLiteral("rotation"),
        QStringLiteral("Counter-clockwise angle (y up) from disc axes to photo axes, degrees: "
                       "0 = north up, east right; 180 = south up."),
        QStringLiteral("DEG"), QStringLiteral("0"));
    const QCommandLineOption centreOption(
        QStringLiteral("centre"),
        QStringLiteral("Disc centre in photo coordinates (y up), fractions allowed; "
                       "default the picture's middle."),
        QStringLiteral("X,Y"));
    const QCommandLineOption lookAtOption(
        QStringLiteral("look-at"),
        QStringLiteral("Selenographic lon,lat, degrees, to put in the picture's middle (a close-up): the disc "
                       "centre is moved there from --centre; exact without a squeeze."),
        QStringLiteral("LON,LAT"));
    const QCommandLineOption mirrorOption(
        QStringLiteral("mirror"),
        QStringLiteral("Mirror the picture about the vertical line through the disc centre."));
    const QCommandLineOption sunOption(
        QStringLiteral("sun"),
        QStringLiteral("Selenographic lon,lat of the subsolar point, degrees: Lommel-Seeliger shading "
                       "and a terminator. Default: lit evenly."),
        QStringLiteral("LON,LAT"));
    const QCommandLineOption earthshineOption(QStringLiteral("earthshine"),
                                              QStringLiteral("Share of the albedo seen all over the disc."),
                                              QStringLiteral("F"), QStringLiteral("0"));
    const QCommandLineOption skyOption(QStringLiteral("sky-gradient"),
                                       QStringLiteral("Levels added to the sky and disc per pixel to the right."),
                                       QStringLiteral("L"), QStringLiteral("0"));
    const QCommandLineOption seeingOption(QStringLiteral("seeing"),
                                          QStringLiteral("Gaussian blur, sigma in pixels."),
                                          QStringLiteral("SIGMA"), QStringLiteral("0"));
    const QCommandLineOption gainOption(QStringLiteral("gain"),
                                        QStringLiteral("Exposure: levels per albedo level."),
                                        QStringLiteral("G"), QStringLiteral("1"));
    const QCommandLineOption noiseOption(QStringLiteral("noise"),
                                         QStringLiteral("Gaussian noise, sigma in output levels."),
                                         QStringLiteral("SIGMA"), QStringLiteral("0"));
    const QCommandLineOption depthOption(QStringLiteral("depth"),
                                         QStringLiteral("Bits per pixel: 8, or 16 (PNG or TIFF)."),
                                         QStringLiteral("BITS"), QStringLiteral("8"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the noise."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption distanceOption(
        QStringLiteral("distance"),
        QStringLiteral("The camera's distance from the Moon's centre, in Moon radii or, with km after the number, "
                       "in kilometres (e.g. 384400km): a perspective view, --radius then the scale at the disc "
                       "centre. Default: seen from infinitely far."),
        QStringLiteral("D"));
    const QCommandLineOption squeezeOption(
        QStringLiteral("squeeze"),
        QStringLiteral("Refraction's flattening of the disc, a fraction below 0.5 of the distance from the disc "
                       "centre along --squeeze-direction."),
        QStringLiteral("F"));
    const QCommandLineOption altitudeOption(
        QStringLiteral("altitude"),
        QStringLiteral("The Moon's apparent altitude, degrees: the squeeze the standard atmosphere gives there "
                       "(Bennett's refraction) instead of --squeeze."),
        QStringLiteral("DEG"));
    const QCommandLineOption squeezeDirectionOption(
        QStringLiteral("squeeze-direction"),
        QStringLiteral("Direction on the photo that the squeeze flattens (the vertical of the sky), degrees "
                       "counter-clockwise from photo x."),
        QStringLiteral("DEG"), QStringLiteral("90"));
    const QCommandLineOption reliefOption(
        QStringLiteral("relief"),
        QStringLiteral("Shade a synthetic field of craters on its local normals, with cast shadows (with --sun)."));
    const QCommandLineOption cratersOption(
        QStringLiteral("craters"),
        QStringLiteral("With --relief: the craters at the places of this catalogue (name,lon,lat,diameter_km,kind, "
                       "as the program's own), generated ones only below 20 km across."),
        QStringLiteral("FILE"));
    const QCommandLineOption featuresOption(QStringLiteral("features"),
                                            QStringLiteral("CSV of name,lon,lat (degrees) to place."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption csvOption(QStringLiteral("csv"),
                                       QStringLiteral("Print the feature placements as CSV."));
    QCommandLineParser& parser = command.parser;
    parser.addOptions({sizeOption, viewOption, radiusOption, rotationOption, centreOption, lookAtOption, mirrorOption,
                       sunOption, earthshineOption, skyOption, seeingOption, gainOption, noiseOption,
                       depthOption, seedOption, distanceOption, squeezeOption, altitudeOption,
                       squeezeDirectionOption, reliefOption, cratersOption, featuresOption, csvOption});
    if (!command.process(app))
        return 2;

    const auto size = readNumberPair(parser.value(sizeOption));
    const auto view = readNumberPair(parser.value(viewOption));
    bool radiusOk = false;
    bool rotationOk = false;
    const double radius = parser.value(radiusOption).toDouble(&radiusOk);
    const double rotation = parser.value(rotationOption).toDouble(&rotationOk);
    if (!size || size->first < 1 || size->second < 1 || size->first > 32767 || size->second > 32767)
        return command.fail(QStringLiteral("--size wants W,H between 1 and 32767"));
    if (!view || !radiusOk || radius <= 0 || !rotationOk)
        return command.fail(QStringLiteral("--view-centre, --radius or --rotation is not a number"));

    PhotoGeometry geometry;
    geometry.width = static_cast<int>(size->first);
    geometry.height = static_cast<int>(size->second);
    geometry.view = {view->first * radPerDeg, view->second * radPerDeg};
    const auto centre = parser.isSet(centreOption)
                          ? readNumberPair(parser.value(centreOption))
                          : std::pair{(geometry.width - 1) / 2.0, (geometry.height - 1) / 2.0};
    if (!centre || std::abs(centre->first) > 32767 || std::abs(centre->second) > 32767)
        return command.fail(QStringLiteral("--centre wants X,Y within 16-bit pixel positions"));
    // Turned, then mirrored about the vertical line through the centre: the
    // mirrored registration turned the other way.
    const bool mirror = parser.isSet(mirrorOption);
    geometry.disc = {radius, (mirror ? -rotation : rotation) * radPerDeg, centre->first, centre->second, mirror};

    if (parser.isSet(distanceOption)) {
        constexpr double moonRadiusKm = 1737.4;
        QString text = parser.value(distanceOption).trimmed();
        const bool km = text.endsWith(QStringLiteral("km"));
        if (km)
            text.chop(2);
        bool ok = false;
        const double distance = text.toDouble(&ok) / (km ? moonRadiusKm : 1.0);
        if (!ok || !std::isfinite(distance) || distance <= 1.0)
            return command.fail(QStringLiteral("--distance wants a distance beyond the Moon's surface, in Moon radii "
                                               "(more than 1) or in km (more than 1737.4km)"));
        geometry.camera.distance = distance;
    }
    if (parser.isSet(squeezeOption) && parser.isSet(altitudeOption))
        return command.fail(QStringLiteral("--squeeze and --altitude both give the squeeze: choose one"));
    if (parser.isSet(squeezeOption)) {
        bool ok = false;
        geometry.camera.squeeze.fraction = parser.value(squeezeOption).toDouble(&ok);
        if (!ok || !(geometry.camera.squeeze.fraction >= 0 && geometry.camera.squeeze.fraction < 0.5))
            return command.fail(QStringLiteral("--squeeze wants a fraction from 0 to below 0.5"));
    }
    if (parser.isSet(altitudeOption)) {
        bool ok = false;
        const double altitude = parser.value(altitudeOption).toDouble(&ok);
        if (!ok || !(altitude > 0 && altitude <= 90))
            return command.fail(QStringLiteral("--altitude wants degrees above 0 and up to 90"));
        geometry.camera.squeeze.fraction = bennettSqueeze(altitude * radPerDeg);
    }
    {
        bool ok = false;
        geometry.camera.squeeze.direction = parser.value(squeezeDirectionOption).toDouble(&ok) * radPerDeg;
        if (!ok || !std::isfinite(geometry.camera.squeeze.direction))
            return command.fail(QStringLiteral("--squeeze-direction wants degrees"));
    }

    // The disc moved as a whole, which carries every photo position with it
    // (the squeeze aside, which pulls toward the disc centre).
    if (parser.isSet(lookAtOption)) {
        const auto lookAt = readNumberPair(parser.value(lookAtOption));
        if (!lookAt)
            return command.fail(QStringLiteral("--look-at wants LON,LAT in degrees"));
        const PhotoPosition seen =
            photoPosition(geometry, SelenoPosition{lookAt->first * radPerDeg, lookAt->second * radPerDeg});
        geometry.disc.centreX += (geometry.width - 1) / 2.0 - seen.x;
        geometry.disc.centreY += (geometry.height - 1) / 2.0 - seen.y;
    }

    PhotoLight light;
    std::optional<CraterField> lunar;
    if (parser.isSet(cratersOption)) {
        if (!parser.isSet(reliefOption))
            return command.fail(QStringLiteral("--craters places the craters of --relief: give both"));
        const CatalogueFileResult catalogue = readCatalogueFile(parser.value(cratersOption).toLocal8Bit().toStdString());
        if (!catalogue.catalogue)
            return command.fail(QStringLiteral("cannot read the crater catalogue %1").arg(parser.value(cratersOption)));
        lunar = CraterField::lunar(*catalogue.catalogue);
        light.relief = &*lunar;
    } else if (parser.isSet(reliefOption)) {
        light.relief = &CraterField::standard();
    }
    if (parser.isSet(sunOption)) {
        const auto sun = readNumberPair(parser.value(sunOption));
        if (!sun)
            return command.fail(QStringLiteral("--sun wants LON,LAT in degrees"));
        light.sun = SelenoPosition{sun->first * radPerDeg, sun->second * radPerDeg};
    }
    const auto number = [&parser](const QCommandLineOption& option, double& value) {
        bool ok = false;
        value = parser.value(option).toDouble(&ok);
        return ok && std::isfinite(value) && value >= 0;
    };
    double depth = 8, seed = 1;
    if (!number(earthshineOption, light.earthshine) || !number(skyOption, light.skyGradient)
        || !number(seeingOption, light.seeing) || !number(gainOption, light.gain)
        || !number(noiseOption, light.noise) || !number(depthOption, depth) || !number(seedOption, seed))
        return command.fail(QStringLiteral("--earthshine, --sky-gradient, --seeing, --gain, --noise, --depth and --seed "
                                   "want numbers of 0 or more"));
    if (depth != 8 && depth != 16)
        return command.fail(QStringLiteral("--depth wants 8 or 16"));
    light.depth = static_cast<int>(depth);
    light.seed = static_cast<unsigned>(seed);

    QList<FeaturePlacement> placements;
    if (parser.isSet(featuresOption)) {
        QString error;
        const auto features = readFeatures(parser.value(featuresOption), error);
        if (!features)
            return command.fail(error);
        for (const Feature& feature : *features)
            placements.append(placeFeature(geometry, feature,
                                           light.relief && light.sun ? light.relief->height(feature.position) : 0.0));
    }

    const auto albedo = command.loadAlbedo();
    if (!albedo)
        return 2;
    if (const int status = command.save(renderPhoto(*albedo, geometry, light)))
        return status;

    if (!placements.isEmpty())
        QTextStream(stdout) << (parser.isSet(csvOption) ? placementCsv(placements)
                                                        : placementTable(placements));
    return 0;
}
