#include "picture_files.h"

#include "file_access.h"
#include "fits_picture.h"
#include "fits_map.h"
#include "geotiff_map.h"
#include "png_map.h"
#include "rgb32.h"
#include "tiff_picture.h"
#include "unfinished_files.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace moon {
namespace {

// Pictures whose decoded size exceeds this many megabytes are refused.
constexpr int allocationLimitMB = 2048;

// 96 dots per inch, the resolution Qt gives an image when no screen says otherwise.
constexpr int bmpDotsPerMeter = 3780;

// Keeps what the image libraries say while it lives from standard error: Qt's
// plugins log through Qt (libjpeg's warnings), libpng and libtiff also print
// on their own. The caller reports a failure once, in its own words; what Qt
// logged on the caller's thread is kept for it to look at. Pictures read and
// written on several threads at once share one silence: the first to begin
// it turns standard error away, the last to end it brings it back.
class QuietImageLibraries {
public:
    QuietImageLibraries()
    {
        Logged& logged = messages();
        {
            const std::lock_guard lock(logged.mutex);
            logged.byThread[std::this_thread::get_id()].clear();
        }
        Silence& silence = shared();
        const std::lock_guard lock(silence.mutex);
        if (silence.users++ > 0)
            return;
        silence.previous = qInstallMessageHandler(collect);
        silence.savedError = dup(STDERR_FILENO);
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            close(nowhere);
        }
    }
    ~QuietImageLibraries()
    {
        Silence& silence = shared();
        const std::lock_guard lock(silence.mutex);
        if (--silence.users > 0)
            return;
        std::fflush(stderr);
        if (silence.savedError >= 0) {
            dup2(silence.savedError, STDERR_FILENO);
            close(silence.savedError);
        }
        qInstallMessageHandler(silence.previous);
    }
    QuietImageLibraries(const QuietImageLibraries&) = delete;
    QuietImageLibraries& operator=(const QuietImageLibraries&) = delete;

    // Runs use(descriptor) on standard error as it was before any silence,
    // while no silence can begin or end.
    template <class Use>
    static auto withTerminal(Use&& use)
    {
        Silence& silence = shared();
        const std::lock_guard lock(silence.mutex);
        return use(silence.users > 0 && silence.savedError >= 0 ? silence.savedError : STDERR_FILENO);
    }

    bool logged(QLatin1StringView part) const
    {
        Logged& logged = messages();
        const std::lock_guard lock(logged.mutex);
        for (const QString& message : logged.byThread[std::this_thread::get_id()])
            if (message.contains(part, Qt::CaseInsensitive))
                return true;
        return false;
    }

private:
    struct Silence {
        std::mutex mutex;
        int users = 0;
        QtMessageHandler previous = nullptr;
        int savedError = -1;
    };
    static Silence& shared()
    {
        static Silence silence;
        return silence;
    }
    // Qt calls the handler on the thread that logs: the one reading or
    // writing. Kept by thread in one map, not in a thread_local: a thread's
    // first use of one with a destructor waits for the dynamic loader's lock,
    // which a dlopen of GDAL on another thread holds for its whole load.
    struct Logged {
        std::mutex mutex;
        std::map<std::thread::id, QStringList> byThread;
    };
    static Logged& messages()
    {
        static Logged logged;
        return logged;
    }
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        Logged& logged = messages();
        const std::lock_guard lock(logged.mutex);
        logged.byThread[std::this_thread::get_id()].append(message);
    }
};

quint32 little(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether run-length coded pixels (BI_RLE8, or BI_RLE4 when `fourBit`) end
// with the end-of-bitmap code (0, 1) before the bytes do. Qt's reader leaves
// the rest of a cut picture black.
bool runLengthsEnd(const QByteArray& pixels, bool fourBit)
{
    for (qsizetype at = 0; at + 1 < pixels.size();) {
        const auto count = static_cast<unsigned char>(pixels[at]);
        const auto code = static_cast<unsigned char>(pixels[at + 1]);
        at += 2;
        if (count != 0 || code == 0)  // a run, or the end of a row
            continue;
        if (code == 1)
            return true;
        if (code == 2) {  // a move right and up: two bytes more
            at += 2;
            continue;
        }
        // `code` pixels as they are, padded to a whole number of 16-bit words.
        const qsizetype bytes = fourBit ? (code + 1) / 2 : code;
        at += (bytes + 1) / 2 * 2;
    }
    return false;
}

// Whether a BMP file of `fileSize` bytes, of which `header` are the first,
// ends before the pixel rows its header declares; `file` gives the pixels of
// run-length coded rows, whose size is not known beforehand.
bool bitmapCutShort(const QByteArray& header, qint64 fileSize, QFile& file)
{
    if (header.size() < 26 || !header.startsWith("BM"))
        return false;
    const quint32 infoSize = little(header, 14, 4);
    qint64 width = 0;
    qint64 height = 0;
    quint32 bits = 0;
    if (infoSize == 12) {  // the OS/2 header: 16-bit sizes, no compression
        width = little(header, 18, 2);
        height = little(header, 20, 2);
        bits = little(header, 24, 2);
    } else if (infoSize >= 40 && header.size() >= 34) {
        const quint32 compression = little(header, 30, 4);
        if (compression == 1 || compression == 2) {  // RLE8, RLE4
            const qint64 start = little(header, 10, 4);
            const bool read = start < fileSize && file.seek(start);
            const bool ends = read && runLengthsEnd(file.read(fileSize - start), compression == 2);
            file.seek(0);
            return !ends;
        }
        if (compression != 0 && compression != 3 && compression != 6)  // RGB, BITFIELDS, ALPHABITFIELDS
            return false;
        // Negative heights are top-down rows; in 64 bits even INT32_MIN turns.
        width = std::abs(qint64(static_cast<qint32>(little(header, 18, 4))));
        height = std::abs(qint64(static_cast<qint32>(little(header, 22, 4))));
        bits = little(header, 28, 2);
    } else {
        return false;
    }
    // Below 2^31 pixels of at most 2^16 bits a row's bytes fit 64 bits; the
    // rows are counted by a division, which cannot overflow.
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const qint64 pixelBytes = fileSize - qint64(little(header, 10, 4));
    return pixelBytes < 0 || (rowBytes > 0 && pixelBytes / rowBytes < height);
}

// Whether the file of `size` bytes open as `descriptor` ends with JPEG's
// end-of-image marker, as a whole JPEG file does.
bool endsAsJpeg(int descriptor, qint64 size)
{
    unsigned char end[2] = {};
    return size >= 2 && pread(descriptor, end, 2, size - 2) == 2 && end[0] == 0xFF && end[1] == 0xD9;
}

// An unbuffered device writing to a file descriptor, which keeps the first
// error the system gives (disk full, file size limit) for the caller to name.
class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(int descriptor) : descriptor_(descriptor) { open(WriteOnly | Unbuffered); }
    int systemError() const { return error_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        for (qint64 done = 0; done < size && !error_;) {
            const ssize_t part = ::write(descriptor_, data + done, static_cast<size_t>(size - done));
            if (part > 0)
                done += part;
            else if (part < 0 && errno != EINTR)
                error_ = errno;
        }
        return error_ ? -1 : size;
    }

private:
    int descriptor_;
    int error_ = 0;
};

// Writes `image` as `format` to `descriptor`; the failure when it fell short.
std::optional<FileError> writePicture(int descriptor, const QImage& image, const char* format,
                                      const QString& fileName)
{
    // Qt's writer stores 32-bit pixels without alpha as 24 bits. The map is
    // written straight to the file, without a second copy.
    DescriptorDevice device(descriptor);
    const QuietImageLibraries quiet;
    QString reason;
    bool written = false;
    if (qstrcmp(format, "png") == 0) {
        written = writePng(device, image);
    } else {
        // Converted here on our own threads, which fall back to this one:
        // Qt's conversion waits for pool threads that the system may never start.
        QImage pixels = toRgb32(image);
        if (pixels.isNull())
            return FileError{FileFailure::outOfMemory, fileName};
        // A BMP header records a resolution, which a new QImage takes from the
        // screen, or 100 dpi without one (moon-develop): one value for every
        // map, so that the window's map and moon-develop's are the same bytes.
        pixels.setDotsPerMeterX(bmpDotsPerMeter);
        pixels.setDotsPerMeterY(bmpDotsPerMeter);
        QImageWriter writer(&device, format);
        written = writer.write(pixels);
        reason = writer.errorString();
    }
    if (written)
        return std::nullopt;
    if (!device.systemError())
        return FileError{FileFailure::cannotWrite, fileName, reason};
    return fileErrorOf(device.systemError(), fileName, FileFailure::cannotWrite);
}

// Why `fileName` must not be replaced: after symbolic links it is a folder or a
// device, pipe or socket (a link to a device would otherwise have the device
// node replaced by a regular file), or it is a symbolic link that leads to
// nothing or round in a loop, which the rename would replace by the map.
std::optional<FileError> replaceableError(const QString& fileName)
{
    const QByteArray bytes = fileNameBytes(fileName);
    struct stat status {};
    if (stat(bytes.constData(), &status) == 0)
        return S_ISREG(status.st_mode) ? std::nullopt
                                       : std::optional(FileError{S_ISDIR(status.st_mode) ? FileFailure::isFolder
                                                                                         : FileFailure::notRegularFile,
                                                                 fileName});
    const int error = errno;
    if (lstat(bytes.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return std::nullopt;
    if (error != ENOENT && error != ENOTDIR)
        return fileErrorOf(error, fileName, FileFailure::cannotOpen);
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = readlink(bytes.constData(), target.data(), target.size());
    target.resize(std::max<ssize_t>(length, 0));
    return FileError{FileFailure::danglingLink, fileName, fileNameFromBytes(target)};
}

// Puts the file `name` on disk; the failure, under `fileName`, when the
// system cannot. GDAL and cfitsio close their files without syncing them, and
// cfitsio writes a file of its own in the temporary's place, so the file is
// synced by its name.
std::optional<FileError> syncFile(const QByteArray& name, const QString& fileName)
{
    const int descriptor = open(name.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    const int failure = errno;
    if (descriptor >= 0)
        close(descriptor);
    return synced ? std::nullopt : std::optional(fileErrorOf(failure, fileName, FileFailure::cannotWrite));
}

// A temporary file's name beside `target`, made by mkostemp: the target's
// name and ".XXXXXX", its name cut short where that would be longer than a
// name may be.
QByteArray temporaryName(const QByteArray& target)
{
    constexpr qsizetype suffix = 7;
    const qsizetype name = target.size() - target.lastIndexOf('/') - 1;
    return target.left(target.size() - std::max<qsizetype>(0, name + suffix - NAME_MAX)) + ".XXXXXX";
}

// The folder of `target`, for a message.
QString folderOf(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return fileNameFromBytes(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash));
}

// Why no new file can be made in `folder` for `fileName`, from the errno of
// the attempt: the folder's permission, a folder missing on the way, or what
// else the system says.
FileError folderErrorOf(int error, const QString& fileName, const QString& folder)
{
    if (error == EACCES || error == EPERM || error == EROFS)
        return {FileFailure::folderNoPermission, fileName, folder};
    if (error == ENOENT || error == ENOTDIR)
        return {FileFailure::cannotCreate, fileName, QString::fromLocal8Bit(std::strerror(error))};
    return fileErrorOf(error, fileName, FileFailure::cannotCreate);
}

// Writes `image` as `format` to the empty temporary file `temporary`, open as
// `descriptor`, once `drawn` (when given) has its rows: a TIFF strip by strip,
// any other format whole; the file is not synced.
std::optional<FileError> writeTemporary(const Picture& image, const QString& fileName, const char* format,
                                        const std::optional<MapCrs>& crs,
                                        const std::vector<FitsKeyword>& fitsKeywords,
                                        const std::optional<RegisteredPhoto>& photo, int descriptor,
                                        const QByteArray& temporary, mode_t mode, const RowsDrawn* drawn)
{
    // GDAL and cfitsio write a TIFF and a FITS file by its name: GDAL over the
    // empty temporary file, cfitsio, which creates only new files, in its place.
    const bool tiff = qstrcmp(format, "tiff") == 0;
    const bool fits = qstrcmp(format, "fits") == 0;
    if (drawn && !tiff && !drawn->await(image.height()))
        return FileError{FileFailure::cannotWrite, fileName};
    std::optional<FileError> error =
        tiff || fits ? std::nullopt : writePicture(descriptor, image.image, format, fileName);
    if (tiff && !error)
        error = writeGeoTiff(image, temporary, fileName, crs, photo, drawn, descriptor);
    if (fits && !error && unlink(temporary.constData()) == 0) {
        error = writeFitsMap(image, temporary, fileName, fitsKeywords, photo);
        if (!error && chmod(temporary.constData(), mode) != 0)
            error = fileErrorOf(errno, fileName, FileFailure::cannotWrite);
    }
    return error;
}

// Writes `image` as `format` to a temporary file beside the target.
WrittenMapFile writePictureFile(const Picture& image, const QString& fileName, const char* format,
                                const std::optional<MapCrs>& crs, const std::vector<FitsKeyword>& fitsKeywords,
                                const std::optional<RegisteredPhoto>& photo, const RowsDrawn* drawn)
{
    if (fileName.isEmpty())
        return FileError{FileFailure::noName, fileName};
    if (std::optional<FileError> error = replaceableError(fileName))
        return *error;
    // The file a symbolic link leads to is replaced, the link kept.
    QByteArray target = fileNameBytes(fileName);
    char resolved[PATH_MAX];
    struct stat existing {};
    const bool exists = realpath(target.constData(), resolved) && stat(resolved, &existing) == 0;
    if (exists)
        target = resolved;

    // Until it is renamed over the target, an interrupted program removes it.
    QByteArray temporary = temporaryName(target);
    int descriptor = -1;
    UnfinishedFile unfinished = UnfinishedFile::create(temporary, descriptor);
    if (descriptor < 0)
        return folderErrorOf(errno, fileName, folderOf(target));
    // The permissions of the file replaced, or those a new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    const mode_t mode = exists ? existing.st_mode & 07777 : 0666 & ~mask;
    fchmod(descriptor, mode);

    std::optional<FileError> error;
    try {
        error = writeTemporary(image, fileName, format, crs, fitsKeywords, photo, descriptor, temporary, mode, drawn);
    } catch (const std::bad_alloc&) {
        // Whatever the writers could not allocate, on this thread or a helper.
        error = FileError{FileFailure::outOfMemory, fileName};
    }
    if (close(descriptor) != 0 && !error)
        error = fileErrorOf(errno, fileName, FileFailure::cannotWrite);
    if (error) {
        unlink(temporary.constData());
        return *error;
    }
    return {std::move(temporary), std::move(target), fileName, std::move(unfinished)};
}

// The writer's name for the format `fileName` ends with; null for none.
const char* mapFormat(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"bmp")
        return "bmp";
    if (suffix == u"png")
        return "png";
    if (suffix == u"tif" || suffix == u"tiff")
        return "tiff";
    if (suffix == u"fits" || suffix == u"fit")
        return "fits";
    return nullptr;
}

}  // namespace

LoadedPicture loadPicture(const QString& fileName, PictureDepth depth, Picture spare)
{
    QImage spareImage = std::move(spare.image);
    spare = Picture();
    const ReadableFile opened = openForReading(fileName);
    if (opened.error)
        return {QImage(), opened.error};
    QFile file;
    file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (file.peek(sizeof fitsSignature - 1) == fitsSignature) {
        spareImage = QImage();
        return loadFitsPicture(fileName, opened.descriptor, opened.size, qint64(allocationLimitMB) << 20, depth);
    }
    if (bitmapCutShort(file.peek(64), opened.size, file))
        return {QImage(), FileError{FileFailure::cutShort, fileName}};

    QImageReader::setAllocationLimit(allocationLimitMB);
    const QuietImageLibraries quiet;
    QImage image = readPlainGreyTiff(opened.descriptor, opened.size, std::move(spareImage));
    if (image.isNull()) {
        QImageReader reader(&file);
        reader.setDecideFormatFromContent(true);
        // Qt's reader refuses a picture beyond its allocation limit only as
        // "Unable to read image data"; the header tells it first.
        if (const QSize size = reader.size(); size.isValid() && reader.imageFormat() != QImage::Format_Invalid) {
            const qint64 lineBytes = (qint64(size.width()) * QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel()
                                      + 31) / 32 * 4;
            if (lineBytes * size.height() > qint64(allocationLimitMB) << 20)
                return {QImage(), FileError{FileFailure::tooLarge, fileName,
                                            QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()),
                                            allocationLimitMB}};
        }
        errno = 0;
        if (!reader.read(&image)) {
            // The reader does not say when it could not allocate the picture or
            // its decoder's buffers; the allocation's errno does.
            return {QImage(), errno == ENOMEM ? FileError{FileFailure::outOfMemory, fileName}
                                              : FileError{FileFailure::notAPicture, fileName, reader.errorString()}};
        }
        // libjpeg fills what is missing with grey and only warns, also when
        // the data end early at a marker: a file that still ends with the
        // end-of-image marker is whole, and damaged instead.
        if (quiet.logged(QLatin1StringView("premature end")))
            return {QImage(), FileError{endsAsJpeg(opened.descriptor, opened.size) ? FileFailure::damaged
                                                                                  : FileFailure::cutShort,
                                        fileName}};
    }

    image = depth == PictureDepth::rgb32 ? toRgb32(image) : inMapDepth(image);
    if (image.isNull())
        return {QImage(), FileError{FileFailure::outOfMemory, fileName}};
    return {image, std::nullopt};
}

void printToStandardError(QByteArrayView text)
{
    QuietImageLibraries::withTerminal([&](int descriptor) {
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t part = ::write(descriptor, text.data() + done, std::size_t(text.size() - done));
            if (part > 0)
                done += part;
            else if (part < 0 && errno != EINTR)
                return;
        }
    });
}

bool standardErrorIsTerminal()
{
    return QuietImageLibraries::withTerminal([](int descriptor) { return isatty(descriptor) == 1; });
}

namespace {

// Whether the file starts as a FITS file does; false when it cannot be read.
bool startsAsFits(const QString& fileName)
{
    const ReadableFile opened = openForReading(fileName);
    if (opened.error)
        return false;
    QFile file;
    file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return file.peek(sizeof fitsSignature - 1) == fitsSignature;
}

}  // namespace

LoadedPhotograph loadPhotograph(const QString& fileName)
{
    LoadedPicture own = loadPicture(fileName, PictureDepth::own);
    if (own.error)
        return {{}, {}, own.error};
    // A FITS photograph is stretched for the screen as it is read, between the
    // levels its header declares or its values span; any other is shown as
    // toRgb32 shows the picture Qt read, whose samples `own` keeps.
    if (startsAsFits(fileName)) {
        LoadedPicture shown = loadPicture(fileName);
        if (shown.error)
            return {{}, {}, shown.error};
        return {std::move(own), std::move(shown.image), std::nullopt};
    }
    QImage shown = toRgb32(own.image);
    if (shown.isNull())
        return {{}, {}, FileError{FileFailure::outOfMemory, fileName}};
    const bool same = own.image.format() == QImage::Format_RGB32;  // which toRgb32 leaves as it is
    return {std::move(own), std::move(shown), std::nullopt, same};
}

std::optional<FileError> saveMap(const Picture& image, const QString& fileName, const std::optional<MapCrs>& crs,
                                 const std::vector<FitsKeyword>& fitsKeywords,
                                 const std::optional<RegisteredPhoto>& photo, const RowsDrawn* drawn)
{
    return landMapFile(writeMapFile(image, fileName, crs, fitsKeywords, photo, drawn));
}

WrittenMapFile::WrittenMapFile(FileError error) : error_(std::move(error)) {}

WrittenMapFile::WrittenMapFile(QByteArray temporary, QByteArray target, QString fileName, UnfinishedFile unfinished)
    : temporary_(std::move(temporary)), target_(std::move(target)), fileName_(std::move(fileName)),
      unfinished_(std::move(unfinished))
{
}

WrittenMapFile::WrittenMapFile(WrittenMapFile&& other) noexcept
    : error_(std::move(other.error_)), temporary_(std::exchange(other.temporary_, {})),
      target_(std::move(other.target_)), fileName_(std::move(other.fileName_)),
      unfinished_(std::move(other.unfinished_))
{
}

WrittenMapFile::~WrittenMapFile()
{
    if (!temporary_.isEmpty())
        unlink(temporary_.constData());
}

WrittenMapFile writeMapFile(const Picture& image, const QString& fileName, const std::optional<MapCrs>& crs,
                            const std::vector<FitsKeyword>& fitsKeywords,
                            const std::optional<RegisteredPhoto>& photo, const RowsDrawn* drawn)
{
    const char* format = mapFormat(fileName);
    if (!format)
        return FileError{FileFailure::unknownFormat, fileName};
    if (image.holdsFloats() && !mapHoldsPixels(fileName, image))
        return FileError{FileFailure::floatsNotHeld, fileName};
    if (std::optional<FileError> error = mapSizeError(fileName, image.width(), image.height()))
        return *error;
    return writePictureFile(image, fileName, format, crs, fitsKeywords, photo, drawn);
}

std::optional<FileError> landMapFile(WrittenMapFile file)
{
    if (file.error_)
        return file.error_;
    // On disk before the rename, so that a crash leaves the old file or the new one.
    std::optional<FileError> error = syncFile(file.temporary_, file.fileName_);
    if (!error && rename(file.temporary_.constData(), file.target_.constData()) != 0)
        error = fileErrorOf(errno, file.fileName_, FileFailure::cannotWrite);
    if (!error)
        file.temporary_.clear();  // now the target: kept
    return error;
}

bool writtenByGdal(const QString& fileName)
{
    const char* format = mapFormat(fileName);
    return format && qstrcmp(format, "tiff") == 0;
}

bool mapHoldsPixels(const QString& fileName, const Picture& picture)
{
    const char* format = mapFormat(fileName);
    if (!format || picture.isNull())
        return true;
    const QImage::Format kind = picture.image.format();
    const bool eightBit = !picture.holdsFloats() && kind != QImage::Format_Grayscale16 && kind != QImage::Format_RGBX64
                          && kind != QImage::Format_RGBA64 && kind != QImage::Format_RGBA64_Premultiplied;
    if (qstrcmp(format, "bmp") == 0)
        return eightBit;
    return qstrcmp(format, "png") != 0 || !picture.holdsFloats();
}

bool isMapFormatName(const QString& fileName)
{
    const char* format = mapFormat(fileName);
    return format && qstrcmp(format, "fits") != 0;
}

std::optional<FileError> mapTargetError(const QString& fileName, bool replaceProtected)
{
    if (!mapFormat(fileName))
        return FileError{FileFailure::unknownFormat, fileName};
    return fileTargetError(fileName, replaceProtected);
}

std::optional<FileError> fileTargetError(const QString& fileName, bool replaceProtected)
{
    if (std::optional<FileError> error = replaceableError(fileName))
        return error;
    if (!replaceProtected && isWriteProtected(fileName))
        return FileError{FileFailure::writeProtected, fileName};
    // The folder the map goes into, as savePicture finds it, must take a new file.
    const QByteArray name = fileNameBytes(fileName);
    char resolved[PATH_MAX];
    const QString folder = folderOf(realpath(name.constData(), resolved) ? QByteArray(resolved) : name);
    if (access(fileNameBytes(folder).constData(), W_OK | X_OK) == 0)
        return std::nullopt;
    return folderErrorOf(errno, fileName, folder);
}

std::optional<FileError> mapSizeError(const QString& fileName, int width, int height)
{
    const char* format = mapFormat(fileName);
    if (!format || qstrcmp(format, "bmp") != 0)
        return std::nullopt;
    // 24-bit rows padded to 4 bytes, after the file and information headers.
    constexpr qint64 headers = 14 + 40;
    const qint64 bytes = headers + (qint64(width) * 24 + 31) / 32 * 4 * height;
    if (bytes <= std::numeric_limits<qint32>::max())
        return std::nullopt;
    return FileError{FileFailure::formatLimit, fileName, QStringLiteral("%1 x %2").arg(width).arg(height), 2048};
}

Raster rasterOf(QImage& image)
{
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / 4};
}

ConstRaster rasterOf(const QImage& image)
{
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
            image.bytesPerLine() / 4};
}

}  // namespace moon
