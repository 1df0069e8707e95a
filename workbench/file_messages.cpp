#include "file_messages.h"

#include "translations.h"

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

}  // namespace moon
