// moon-render-map: renders the sinusoidal map of unfold straight from an albedo
// map, as the ground truth an unfolded photograph is compared with.
#include "degree.h"
#include "number_pair.h"
#include "numbers.h"
#include "render_command.h"
#include "render_map.h"

using namespace moon;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    RenderCommand command("moon-render-map",
                          QStringLiteral("Renders the sinusoidal map (north up) of an equirectangular albedo map, "
                                         "W + 1 by H + 1 pixels, as unfold lays it out."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Map pixels per Moon radius."),
                                         QStringLiteral("S"), QStringLiteral("500"));
    const QCommandLineOption sizeOption(QStringLiteral("map-size"),
                                        QStringLiteral("Map size W,H as the window's boxes hold it."),
                                        QStringLiteral("W,H"), QStringLiteral("700,900"));
    const QCommandLineOption centreOption(QStringLiteral("map-centre"),
                                          QStringLiteral("Map centre lon,lat, degrees."),
                                          QStringLiteral("LON,LAT"), QStringLiteral("-10,-57"));
    QCommandLineParser& parser = command.parser;
    parser.addOptions({scaleOption, sizeOption, centreOption});
    if (!command.process(app))
        return 2;

    bool scaleOk = false;
    const double scale = parser.value(scaleOption).toDouble(&scaleOk);
    const auto size = readNumberPair(parser.value(sizeOption));
    const auto centre = readNumberPair(parser.value(centreOption));
    if (!scaleOk || scale <= 0 || !centre)
        return command.fail(QStringLiteral("--scale or --map-centre is not a number"));
    const auto width = size ? roundToInt16(size->first) : std::nullopt;
    const auto height = size ? roundToInt16(size->second) : std::nullopt;
    if (!width || !height || *width < 0 || *height < 0 || *width == 32767 || *height == 32767)
        return command.fail(QStringLiteral("--map-size wants W,H between 0 and 32766"));

    const MapLayout map{Projection::sinusoidal, {centre->first * radPerDeg, centre->second * radPerDeg}, scale, *width,
                        *height};
    const auto albedo = command.loadAlbedo();
    if (!albedo)
        return 2;
    return command.save(renderMap(*albedo, map));
}
