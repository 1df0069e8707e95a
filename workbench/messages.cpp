#include "messages.h"

#include "degree.h"
#include "picture_files.h"
#include "translations.h"

#include <variant>

namespace moon {

QString describe(const FileError& error)
{
    const QString& name = error.fileName;
    switch (error.failure) {
    case FileFailure::noName:
        return tr("No file name was given.");
    case FileFailure::notFound:
        return tr("%1 was not found.").arg(name);
    case FileFailure::linkLoop:
        return tr("%1: the symbolic links lead round in a loop.").arg(name);
    case FileFailure::nameTooLong:
        return tr("%1: the name is longer than the system allows.").arg(name);
    case FileFailure::noPermission:
        return tr("%1: permission denied.").arg(name);
    case FileFailure::folderNoPermission:
        return tr("Cannot write %1: the folder %2 takes no new file (permission denied).").arg(name, error.detail);
    case FileFailure::isFolder:
        return tr("%1 is a folder; give the name of a file.").arg(name);
    case FileFailure::notRegularFile:
        return tr("%1 is not a regular file (a device or a pipe, for example).").arg(name);
    case FileFailure::danglingLink:
        return tr("%1 is a symbolic link to %2, which does not exist; nothing is written through it.")
            .arg(name, error.detail);
    case FileFailure::writeProtected:
        return tr("%1 is write-protected; it is not replaced.").arg(name);
    case FileFailure::cannotOpen:
        return tr("Cannot open %1 (%2).").arg(name, error.detail);
    case FileFailure::notAPicture:
        return tr("%1 cannot be read as a picture (%2).").arg(name, error.detail);
    case FileFailure::cutShort:
        return tr("%1 is cut short: the file ends before the picture does.").arg(name);
    case FileFailure::damaged:
        return tr("%1 is damaged: the file is complete, but its picture data cannot be decoded.").arg(name);
    case FileFailure::tooLarge:
        return tr("%1: %2 pixels are too many; the limit is %3 MiB.")
            .arg(name, error.detail).arg(error.limitMiB);
    case FileFailure::outOfMemory:
        return tr("Not enough memory for %1.").arg(name);
    case FileFailure::fitsLibraryMissing:
        return tr("Cannot read the FITS photo %1: the FITS library cfitsio was not found.").arg(name);
    case FileFailure::fitsUnreadable:
        return tr("Cannot read the FITS photo %1 (%2).").arg(name, error.detail);
    case FileFailure::fitsNoImage:
        return tr("The FITS file %1 holds no image.").arg(name);
    case FileFailure::fitsAxisCount:
        return tr("The FITS photo %1 is an image of %2 axes; images of 2 or 3 axes are read.")
            .arg(name, error.detail);
    case FileFailure::fitsEmptyAxis:
        return tr("An axis of the FITS photo %1 has the size 0.").arg(name);
    case FileFailure::fitsRepeatedKeyword:
        return tr("The FITS photo %1 gives %2 twice; which of the two holds cannot be told.").arg(name, error.detail);
    case FileFailure::libraryMissing:
        return tr("Cannot write %1: the library %2 that writes it was not found.").arg(name, error.detail);
    case FileFailure::formatLimit:
        return tr("%1: %2 pixels are more than its format holds (files below %3 MiB); name the map .png, .tif or "
                  ".fits.")
            .arg(name, error.detail)
            .arg(error.limitMiB);
    case FileFailure::floatsNotHeld:
        return tr("%1: a BMP or PNG cannot hold floating-point samples; name the map .tif or .fits.").arg(name);
    case FileFailure::unknownFormat:
        return tr("%1: unknown format; end the name with .bmp, .png, .tif, .tiff, .fits or .fit.")
            .arg(name);
    case FileFailure::cannotCreate:
        return tr("Cannot create %1 (%2).").arg(name, error.detail);
    case FileFailure::diskFull:
        return tr("Cannot write %1: the disk is full.").arg(name);
    case FileFailure::fileSizeLimit:
        return tr("Cannot write %1: the file size limit is reached.").arg(name);
    case FileFailure::cannotWrite:
        return tr("Cannot write %1 (%2).").arg(name, error.detail);
    }
    return {};
}

QString describe(RegistrationFailure failure)
{
    switch (failure) {
    case RegistrationFailure::samePosition:
        return tr("The two reference points' longitudes and latitudes name the same place on the Moon.");
    case RegistrationFailure::samePixel:
        return tr("The two reference points were clicked on the same pixel of the photo.");
    case RegistrationFailure::centreOutOfRange:
        return tr("The disc centre lies too far from the photo (beyond -32768..32767).");
    case RegistrationFailure::notFinite:
        return tr("The longitudes and latitudes are too large to compute with.");
    }
    return {};
}

QString describe(const AlignResult& result, bool mirrored)
{
    struct Words {
        const AlignResult& result;
        bool mirrored;
        QString point() const { return result.point ? QString::number(*result.point + 1) : QString(); }
        QString limit() const { return QString::number(result.limit, 'g', 3); }
        QString operator()(PointFitFailure failure) const
        {
            switch (failure) {
            case PointFitFailure::tooFewPoints:
                return tr("The registration needs two or more reference points, or the disc's edge and one.");
            case PointFitFailure::notFinite:
                return tr("Reference point %1 is not a number that can be computed with.").arg(point());
            case PointFitFailure::farSide:
                return tr("Reference point %1 lies on the far side of the Moon at this view centre.").arg(point());
            case PointFitFailure::samePosition:
                return tr("The reference points all name one place on the Moon's disc.");
            case PointFitFailure::samePixel:
                return tr("The reference points all lie on one pixel of the photo.");
            case PointFitFailure::offDisc:
                return tr("Reference point %1 lies outside the Moon's disc.").arg(point());
            case PointFitFailure::wrongHandedness:
                return mirrored ? tr("The points fit a photo that is not mirror-reversed far better.")
                                : tr("The points fit a mirror-reversed photo far better.");
            case PointFitFailure::inconsistent:
                if (result.point)
                    return tr("The reference points disagree by more than %2 pixels on average; point %1 lies far "
                              "from where the others put it: check its position and its crater.")
                        .arg(point(), limit());
                return tr("The reference points disagree by more than %1 pixels on average; check their positions "
                          "and the view centre.")
                    .arg(limit());
            }
            return {};
        }
        QString operator()(LimbFailure failure) const
        {
            switch (failure) {
            case LimbFailure::noContrast:
                return tr("No disc stands out from the sky in this photo.");
            case LimbFailure::noLimb:
                return tr("No lit limb of the Moon was found in this photo.");
            case LimbFailure::tooLittleLimb:
                return tr("Too little of the lit limb shows to fit the disc.");
            case LimbFailure::poorFit:
                return tr("The edge found is not the circle of a limb.");
            }
            return {};
        }
        QString operator()(RefineFailure failure) const
        {
            switch (failure) {
            case RefineFailure::tooLittleDisc:
                return tr("Too little of the lit disc lies away from the limb and the terminator to match.");
            case RefineFailure::poorMatch:
                return tr("The photo does not match the Moon drawn at this registration (match %1); check the view "
                          "centre and the reference points.")
                    .arg(QString::number(result.match, 'f', 2));
            case RefineFailure::diverged:
                return tr("The match wandered far from the registration it started from; check the view centre "
                          "and the reference points.");
            case RefineFailure::uncertain:
                return tr("The match cannot place the disc to a quarter of a pixel (about %1 px): the lit surface "
                          "shows too little of the albedo map's detail beside its relief and noise.")
                    .arg(QString::number(result.error, 'f', 2));
            case RefineFailure::squeezeUntold:
                return tr("The refraction's squeeze cannot be told from this photo, and one it hides would move the "
                          "disc by about %1 px, more than a quarter of a pixel; give the time the photo was taken "
                          "and the observer's site, from which the squeeze follows.")
                    .arg(QString::number(result.error, 'f', 2));
            }
            return {};
        }
        QString operator()(AutoFailure failure) const
        {
            const auto rotation = [](const RotationCandidate& c) {
                return (c.mirrored ? tr("%1 deg mirrored") : tr("%1 deg"))
                    .arg(QString::number(c.rotation / radPerDeg, 'f', 1));
            };
            const AutoSearchResult& search = result.search;
            switch (failure) {
            case AutoFailure::noDisc:
                return tr("No disc of the Moon was found in this photo.");
            case AutoFailure::overexposed:
                return tr("Most of the lit disc is at the brightest level: overexposed, no detail is left to match.");
            case AutoFailure::secondDisc:
                return tr("Much light lies beyond the disc that was found: a second Moon (a double image), or not "
                          "one disc at all.");
            case AutoFailure::ambiguous:
                // With the time given, its Sun did not settle it; on a disc
                // lit all round no time could, for the photo shows no Sun's
                // direction to tie the rotation to.
                return (search.sunGiven ? tr("Two rotations match nearly equally well: %1 (match %2) and %3 (match "
                                             "%4), which the Sun's direction does not tell apart; click two craters.")
                        : search.sunShown
                            ? tr("Two rotations match nearly equally well: %1 (match %2) and %3 (match "
                                 "%4); give the time the photo was taken or click two craters.")
                            : tr("Two rotations match nearly equally well: %1 (match %2) and %3 (match %4); the disc "
                                 "is lit all round, so the time the photo was taken cannot tell them apart either; "
                                 "click two craters."))
                    .arg(rotation(search.best), QString::number(search.best.match, 'f', 2),
                         rotation(*search.runnerUp), QString::number(search.runnerUp->match, 'f', 2));
            case AutoFailure::poorMatch:
                return tr("No rotation of the photo matches the Moon's detail (best match %1 at %2); is it the "
                          "Moon, and the view centre right?")
                    .arg(QString::number(search.best.match, 'f', 2), rotation(search.best));
            case AutoFailure::edgeAndMatchDisagree:
                return tr("The disc's edge and the match against the Moon disagree (match %1), as when the view "
                          "centre is wrong; the registration cannot be trusted.")
                    .arg(QString::number(result.match, 'f', 2));
            }
            return {};
        }
    };
    return std::visit(Words{result, mirrored}, result.failure);
}

QString describe(MapSetupFailure failure)
{
    switch (failure) {
    case MapSetupFailure::sizeNotInt16:
    case MapSetupFailure::sizeTooLarge:
        return tr("The map's width or height is too large (32764 at most).");
    case MapSetupFailure::sizeNegative:
        return tr("The map's width or height is too small (-3 at least).");
    }
    return {};
}

QString describe(const CatalogueFileResult& result, const QString& file)
{
    switch (result.failure) {
    case CatalogueFailure::cannotOpen:
        return tr("the crater catalogue %1 cannot be read").arg(file);
    case CatalogueFailure::wrongHeader:
        return tr("the crater catalogue %1 is damaged: its first line is not name,lon,lat,diameter_km,kind").arg(file);
    case CatalogueFailure::badLine:
        return tr("the crater catalogue %1 is damaged at line %2").arg(file).arg(result.line);
    case CatalogueFailure::empty:
        return tr("the crater catalogue %1 holds no feature").arg(file);
    }
    return {};
}

QString mapDepthRefusal(const QString& mapName, const QString& photoName, const Picture& map)
{
    if (mapHoldsPixels(mapName, map))
        return {};
    return map.holdsFloats()
               ? tr("%1: a BMP or PNG cannot hold the floating-point values of the photo %2; name the map .tif "
                    "or .fits to keep them")
                     .arg(mapName, photoName)
               : tr("%1: a BMP holds 8 bits a channel and the photo %2 has 16; name the map .png, .tif or .fits "
                    "to keep its depth")
                     .arg(mapName, photoName);
}

QString moonBelowHorizon(const ApparentMoon& moon)
{
    if (!(moon.altitudeDeg < 0.0))
        return {};
    return tr("the Moon is %1 degrees below the site's horizon at that time; is the time in UTC (or given with its "
              "offset, such as +09:00) and the site's longitude east positive?")
        .arg(-moon.altitudeDeg, 0, 'f', 1);
}

QString describe(ClickFailure failure, const QString& photo, int photoHeight)
{
    switch (failure) {
    case ClickFailure::photoTooTall:
        return tr("%1 is %2 pixels tall; photos up to 32768 pixels tall can be registered").arg(photo).arg(photoHeight);
    case ClickFailure::click1OutOfRange:
    case ClickFailure::click2OutOfRange:
        return tr("--click%1 lies outside 16-bit photo coordinates")
            .arg(failure == ClickFailure::click1OutOfRange ? 1 : 2);
    }
    return {};
}

QString describe(EphemerisFailure failure)
{
    switch (failure) {
    case EphemerisFailure::dateOutOfRange:
        return tr("the view centre can be computed for 1900 to 2100 only");
    case EphemerisFailure::latitudeOutOfRange:
        return tr("the latitude lies beyond -90..90 degrees");
    case EphemerisFailure::siteNotFinite:
        return tr("the longitude and the height must be finite numbers");
    }
    return {};
}

QString describe(AlignMethod method)
{
    switch (method) {
    case AlignMethod::points:
        return tr("points");
    case AlignMethod::limb:
        return tr("limb");
    case AlignMethod::refined:
        return tr("refined");
    case AlignMethod::automatic:
        return tr("auto");
    case AlignMethod::closeUp:
        return tr("close-up");
    }
    return {};
}

}  // namespace moon
