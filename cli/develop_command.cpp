#include "develop_command.h"

#include "numbers.h"
#include "picture_files.h"
#include "progress_bar.h"

#include <QTextStream>

namespace moon {
namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << "moon-develop: " << message << Qt::endl;
    return 1;
}

}  // namespace

int runDevelop(const DevelopCommand& command)
{
    const LoadedPicture photo = loadPicture(command.photo);
    if (photo.image.isNull())
        return fail(photo.error);

    const std::optional<std::int16_t> flipHeight = flipHeightFor(photo.image.height());
    if (!flipHeight)
        return fail(QStringLiteral("%1 is %2 pixels tall; photos up to 32768 pixels tall can be registered")
                        .arg(command.photo).arg(photo.image.height()));

    const std::optional<PhotoPixel> refPixel1 = photoPixelAt(command.click1.column, command.click1.row, *flipHeight);
    const std::optional<PhotoPixel> refPixel2 = photoPixelAt(command.click2.column, command.click2.row, *flipHeight);
    if (!refPixel1 || !refPixel2)
        return fail(QStringLiteral("--click%1 lies outside 16-bit photo coordinates").arg(refPixel1 ? 2 : 1));

    const double degToRad = degToRadFactor();
    const DevelopRegistration fitted = registerFromTexts(command.texts, *refPixel1, *refPixel2, degToRad);
    if (!fitted.result.registration)
        return fail(describe(fitted.result.failure));
    const Registration& registration = *fitted.result.registration;

    const MapSetupResult mapSetup = mapSetupFromTexts(command.texts, degToRad);
    if (!mapSetup.setup)
        return fail(describe(mapSetup.failure));
    const int width = mapSetup.setup->viewSize.rasterWidth();
    const int height = mapSetup.setup->viewSize.rasterHeight();
    if (width == 0 || height == 0)
        return fail(QStringLiteral("--map-size %1,%2 leaves no map pixels")
                        .arg(command.texts.mapWidth, command.texts.mapHeight));

    QImage map(width, height, QImage::Format_RGB32);
    if (map.isNull())
        return fail(QStringLiteral("not enough memory for a map of %1 x %2 pixels").arg(width).arg(height));

    QTextStream out(stdout);
    out << "registration: scale " << QString::number(registration.scale, 'g', 10)
        << " px per Moon radius, rotation " << QString::number(registration.rotation / degToRad, 'g', 10)
        << " deg, centreX " << registration.centreX << ", centreY " << registration.centreY << Qt::endl;

    unfold(registration, fitted.view, mapSetup.setup->params, *flipHeight, rasterOf(photo.image),
           rasterOf(map), command.progress ? progressBar(height) : RowDone());

    const QString saveError = saveBitmap(map, command.output);
    if (!saveError.isEmpty())
        return fail(saveError);
    out << "map: " << width << " x " << height << " pixels written to " << command.output << Qt::endl;
    return 0;
}

}  // namespace moon
