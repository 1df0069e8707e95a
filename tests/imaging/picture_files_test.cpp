#include "bitmap_bytes.h"
#include "fits_cards.h"
#include "picture_files.h"
#include "registration.h"
#include "rgb32.h"
#include "unfold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMetaEnum>
#include <QTemporaryDir>

#include <fitsio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <random>
#include <set>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// Formats print as their names (Format_RGB32), not their numbers.
QT_BEGIN_NAMESPACE
inline void PrintTo(QImage::Format format, std::ostream* os)
{
    *os << QMetaEnum::fromType<QImage::Format>().valueToKey(format);
}
QT_END_NAMESPACE

namespace moon {
namespace {

QImage patternImage(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255));
    return image.convertToFormat(format);
}

QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using fits_cards::fitsHeader;

// A failure as a test message: its code and details.
std::string shown(const std::optional<FileError>& error)
{
    if (!error)
        return "no error";
    return "failure " + std::to_string(int(error->failure)) + " of " + error->fileName.toStdString() + " ("
           + error->detail.toStdString() + ")";
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Writes a FITS file through cfitsio: an image of `bitpix` (cfitsio's *_IMG
// codes) and `axes`, its values in file order, first row first. With
// `emptyPrimary` the image goes into an extension after a primary without axes.
// `keys` are numeric header keywords such as DATAMIN.
struct FitsKey {
    const char* name;
    double value;
};
void writeFits(const QString& fileName, int bitpix, std::vector<long> axes, std::vector<double> values,
               std::vector<FitsKey> keys = {}, bool emptyPrimary = false)
{
    int status = 0;
    fitsfile* file = nullptr;
    fits_create_diskfile(&file, QFile::encodeName(fileName).constData(), &status);
    if (emptyPrimary)
        fits_create_img(file, BYTE_IMG, 0, nullptr, &status);
    fits_create_img(file, bitpix, static_cast<int>(axes.size()), axes.data(), &status);
    for (FitsKey& key : keys)
        fits_write_key(file, TDOUBLE, key.name, &key.value, nullptr, &status);
    std::vector<long> first(axes.size(), 1);
    fits_write_pix(file, TDOUBLE, first.data(), static_cast<LONGLONG>(values.size()), values.data(), &status);
    fits_close_file(file, &status);
    ASSERT_EQ(status, 0) << "cfitsio status " << status;
}

// Permission checks do not stop root, so a child that must meet them runs as nobody.
void becomeNobodyIfRoot()
{
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        std::_Exit(2);
}

// Lets this process write files of at most `bytes` bytes, the way a full disk
// refuses the rest; a write beyond fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

class PictureFiles : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// ---- loading ----

struct ContentCase {
    const char* format;
    const char* fileName;  // named as another format
    bool lossless;
    QImage::Format source = QImage::Format_RGB32;  // the pixels written
};
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.format << " as " << c.fileName; }

class LoadByContent : public PictureFiles, public testing::WithParamInterface<ContentCase> {};

TEST_P(LoadByContent, readsThePictureWhateverItsNameSays)
{
    const QImage pattern = patternImage(64, 48, GetParam().source);
    const QString fileName = path(GetParam().fileName);
    ASSERT_TRUE(QImageWriter(fileName, GetParam().format).write(pattern));
    EXPECT_EQ(QImageReader(fileName).read().depth(), pattern.depth());  // 16-bit files stay 16-bit

    const LoadedPicture loaded = loadPicture(fileName);
    ASSERT_FALSE(loaded.image.isNull()) << shown(loaded.error);
    EXPECT_FALSE(loaded.error);
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(loaded.image.size(), pattern.size());
    if (GetParam().lossless) {
        EXPECT_EQ(loaded.image, toRgb32(pattern));  // 16-bit pictures stretched to their range
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadByContent, testing::Values(
    ContentCase{"png", "crater.jpg", true},
    ContentCase{"bmp", "crater.png", true},
    ContentCase{"tiff", "crater.bmp", true},
    ContentCase{"jpeg", "crater.tif", false},
    ContentCase{"png", "grey16.png", true, QImage::Format_Grayscale16},
    ContentCase{"tiff", "grey16.tif", true, QImage::Format_Grayscale16}));

QRgb grey(int level)
{
    return qRgb(level, level, level);
}

// The levels 0, 51, ..., 255 as pixel values a + b k of any type, first row at the bottom.
std::vector<double> sixSteps(double a, double b)
{
    std::vector<double> values;
    for (int k = 0; k < 6; ++k)
        values.push_back(a + b * k);
    return values;
}
const std::vector<QRgb> sixGreys = {grey(153), grey(204), grey(255), grey(0), grey(51), grey(102)};

struct FitsCase {
    const char* what;
    const char* fileName;
    int bitpix;
    std::vector<long> axes;
    std::vector<double> values;  // file order
    std::vector<FitsKey> keys;
    bool emptyPrimary;
    std::vector<QRgb> expected;  // the picture's pixels, top row first
};
void PrintTo(const FitsCase& c, std::ostream* os) { *os << c.what; }

class LoadFits : public PictureFiles, public testing::WithParamInterface<FitsCase> {};

TEST_P(LoadFits, stretchesTheFirstImageOntoEightBits)
{
    const FitsCase& c = GetParam();
    const QString fileName = path(c.fileName);
    writeFits(fileName, c.bitpix, c.axes, c.values, c.keys, c.emptyPrimary);

    const LoadedPicture loaded = loadPicture(fileName);
    ASSERT_FALSE(loaded.image.isNull()) << shown(loaded.error);
    EXPECT_FALSE(loaded.error);
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGB32);
    ASSERT_EQ(loaded.image.size(), QSize(c.axes[0], c.axes[1]));
    std::vector<QRgb> pixels;
    for (int y = 0; y < loaded.image.height(); ++y)
        for (int x = 0; x < loaded.image.width(); ++x)
            pixels.push_back(loaded.image.pixel(x, y));
    EXPECT_EQ(pixels, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadFits, testing::Values(
    FitsCase{"8-bit", "moon.fits", BYTE_IMG, {3, 2}, sixSteps(0, 51), {}, false, sixGreys},
    FitsCase{"signed 8-bit", "moon.fit", SBYTE_IMG, {3, 2}, sixSteps(-128, 51), {}, false, sixGreys},
    FitsCase{"unsigned 16-bit", "moon.fts", USHORT_IMG, {3, 2}, sixSteps(1000, 11000), {}, false, sixGreys},
    FitsCase{"32-bit", "moon.png", LONG_IMG, {3, 2}, sixSteps(-100000, 40000), {}, false, sixGreys},
    FitsCase{"32-bit float", "moon", FLOAT_IMG, {3, 2}, sixSteps(0, 0.2), {}, false, sixGreys},
    FitsCase{"64-bit float", "moon [1].FITS", DOUBLE_IMG, {3, 2}, sixSteps(-1e10, 3e9), {}, false, sixGreys},
    FitsCase{"one plane", "plane.fits", SHORT_IMG, {3, 2, 1}, sixSteps(0, 2), {}, false, sixGreys},
    FitsCase{"of five planes the first", "cube.fits", SHORT_IMG, {3, 2, 5},
             [] {
                 std::vector<double> values = sixSteps(0, 2);
                 values.resize(30, 1000);
                 return values;
             }(), {}, false, sixGreys},
    FitsCase{"red green and blue planes", "colour.fits", BYTE_IMG, {2, 1, 3}, {0, 255, 255, 0, 51, 102}, {},
             false, {qRgb(0, 255, 51), qRgb(255, 0, 102)}},
    FitsCase{"image extension after an empty primary", "extension.fits", SHORT_IMG, {3, 2}, sixSteps(5, 1), {},
             true, sixGreys},
    FitsCase{"DATAMIN and DATAMAX clamp", "range.fits", BYTE_IMG, {3, 2}, sixSteps(0, 10),
             {{"DATAMIN", 10}, {"DATAMAX", 40}}, false,
             {grey(170), grey(255), grey(255), grey(0), grey(0), grey(85)}},
    FitsCase{"NaN black and out of the range", "nan.fits", FLOAT_IMG, {3, 2}, {nan, 1, 2, 3, 4, 6}, {}, false,
             {grey(102), grey(153), grey(255), grey(0), grey(0), grey(51)}},
    FitsCase{"constant mid-grey", "flat.fits", SHORT_IMG, {3, 2}, std::vector<double>(6, 7), {}, false,
             std::vector<QRgb>(6, grey(128))},
    // The span from -1e308 to 1e308 overflows a double; cfitsio reads IEEE
    // infinities as undefined, so they are black as NaN is.
    FitsCase{"the extremes of a double", "wide.fits", DOUBLE_IMG, {3, 2},
             {-1e308, 0, 1e308, -std::numeric_limits<double>::infinity(), 5e307, std::numeric_limits<double>::infinity()},
             {}, false, {grey(0), grey(191), grey(0), grey(0), grey(128), grey(255)}}));

// The same grey photograph as PNG and as FITS (rows bottom first) loads to the
// same image and develops to the same map.
TEST_F(PictureFiles, fitsAndPngOfOnePhotoGiveOneMap)
{
    QImage photo(120, 100, QImage::Format_Grayscale8);
    std::vector<double> values;
    for (int row = 0; row < photo.height(); ++row) {
        for (int x = 0; x < photo.width(); ++x) {
            const int level = row == 0 ? x * 255 / (photo.width() - 1) : ((x * 7) ^ (row * 5)) & 255;
            photo.scanLine(photo.height() - 1 - row)[x] = static_cast<uchar>(level);
            values.push_back(level);
        }
    }
    ASSERT_TRUE(photo.save(path("moon.png")));
    writeFits(path("moon.fits"), BYTE_IMG, {photo.width(), photo.height()}, values);

    const LoadedPicture png = loadPicture(path("moon.png"));
    const LoadedPicture fits = loadPicture(path("moon.fits"));
    ASSERT_FALSE(fits.image.isNull()) << shown(fits.error);
    EXPECT_EQ(fits.image, png.image);

    constexpr double degree = std::numbers::pi / 180;
    const ViewCentre view{6.3 * degree, -6.8 * degree};
    const RegistrationResult fitted = fitRegistration({{49, 14}, {-13.9 * degree, -52.0 * degree}},
                                                      {{56, 7}, {-6.1 * degree, -66.2 * degree}}, view);
    ASSERT_TRUE(fitted.registration);
    const MapLayout params{Projection::sinusoidal, {-10 * degree, -57 * degree}, fitted.registration->scale, 60, 80};
    QImage maps[2];
    for (int i = 0; i < 2; ++i) {
        maps[i] = QImage(61, 81, QImage::Format_RGB32);
        unfold({{*fitted.registration, view, 99}, params, rasterOf((i == 0 ? png : fits).image), rasterOf(maps[i]), {}});
    }
    EXPECT_EQ(maps[0], maps[1]);
    std::set<QRgb> levels;  // the photo's pattern, not a blank
    for (int y = 0; y < maps[0].height(); ++y)
        for (int x = 0; x < maps[0].width(); ++x)
            levels.insert(maps[0].pixel(x, y));
    EXPECT_GT(levels.size(), 10u);
}

TEST_F(PictureFiles, loadsAnEightThousandBySixThousandPhoto)
{
    const QString fileName = path("large.bmp");
    {
        QImage large(8000, 6000, QImage::Format_RGB32);
        large.fill(qRgb(90, 90, 90));
        ASSERT_TRUE(large.save(fileName));
    }
    const LoadedPicture loaded = loadPicture(fileName);
    ASSERT_FALSE(loaded.image.isNull()) << shown(loaded.error);
    EXPECT_EQ(loaded.image.size(), QSize(8000, 6000));
    EXPECT_EQ(loaded.image.pixel(7999, 5999), qRgb(90, 90, 90));
}

struct LoadFailureCase {
    const char* what;
    QString (*prepare)(const QDir& dir);  // the name to load, after making what it names
    FileFailure failure;
};
void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.what; }

class LoadFailure : public PictureFiles, public testing::WithParamInterface<LoadFailureCase> {};

TEST_P(LoadFailure, givesAnEmptyImageAndSaysWhy)
{
    const QString fileName = GetParam().prepare(QDir(dir.path()));
    const LoadedPicture loaded = loadPicture(fileName);
    EXPECT_TRUE(loaded.image.isNull());
    ASSERT_TRUE(loaded.error);
    EXPECT_EQ(loaded.error->failure, GetParam().failure) << shown(loaded.error);
    EXPECT_EQ(loaded.error->fileName, fileName);
}

INSTANTIATE_TEST_SUITE_P(Causes, LoadFailure, testing::Values(
    LoadFailureCase{"empty name", [](const QDir&) { return QString(); }, FileFailure::noName},
    LoadFailureCase{"missing file", [](const QDir& d) { return d.filePath("absent.png"); }, FileFailure::notFound},
    LoadFailureCase{"directory", [](const QDir& d) {
        d.mkdir("photos");
        return d.filePath("photos");
    }, FileFailure::isFolder},
    LoadFailureCase{"text file", [](const QDir& d) {
        writeFile(d.filePath("notes.png"), "Tycho at 23:10, seeing 3/5\n");
        return d.filePath("notes.png");
    }, FileFailure::notAPicture},
    LoadFailureCase{"truncated picture", [](const QDir& d) {
        patternImage(64, 48).save(d.filePath("whole.png"));
        const QByteArray png = contents(d.filePath("whole.png"));
        writeFile(d.filePath("cut.png"), png.left(png.size() / 2));
        return d.filePath("cut.png");
    }, FileFailure::notAPicture},
    LoadFailureCase{"truncated FITS", [](const QDir& d) {
        writeFits(d.filePath("whole.fits"), SHORT_IMG, {64, 48}, std::vector<double>(64 * 48, 9));
        writeFile(d.filePath("cut.fits"), contents(d.filePath("whole.fits")).left(2880 + 3000));
        return d.filePath("cut.fits");
    }, FileFailure::cutShort},
    LoadFailureCase{"FITS header of nonsense", [](const QDir& d) {
        writeFile(d.filePath("bad.fits"), (QByteArray("SIMPLE  =                    T") + "moonlight").leftJustified(2880, 'x'));
        return d.filePath("bad.fits");
    }, FileFailure::fitsUnreadable},
    LoadFailureCase{"FITS axis of size 0", [](const QDir& d) {
        writeFile(d.filePath("zero.fits"), fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "8"}, {"NAXIS", "2"},
                                                       {"NAXIS1", "0"}, {"NAXIS2", "10"}}));
        return d.filePath("zero.fits");
    }, FileFailure::fitsEmptyAxis},
    LoadFailureCase{"FITS of four axes", [](const QDir& d) {
        writeFile(d.filePath("four.fits"), fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "8"}, {"NAXIS", "4"},
                                                       {"NAXIS1", "2"}, {"NAXIS2", "2"}, {"NAXIS3", "2"},
                                                       {"NAXIS4", "2"}}) + QByteArray(2880, '\0'));
        return d.filePath("four.fits");
    }, FileFailure::fitsAxisCount},
    LoadFailureCase{"FITS without an image", [](const QDir& d) {
        writeFile(d.filePath("none.fits"), fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "8"}, {"NAXIS", "0"}}));
        return d.filePath("none.fits");
    }, FileFailure::fitsNoImage},
    LoadFailureCase{"BMP header of the most rows and columns there are", [](const QDir& d) {
        // 2^31 - 1 columns of 32 bits and -2^31 rows (top-down), no pixels.
        QByteArray header("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xff\xff\xff\x7f\0\0\0\x80\x01\0\x20\0", 30);
        writeFile(d.filePath("huge.bmp"), header.leftJustified(54, '\0'));
        return d.filePath("huge.bmp");
    }, FileFailure::cutShort},
    // Run-length coded rows end with a code of their own: without it the file is cut.
    LoadFailureCase{"RLE8 BMP cut in half", [](const QDir& d) {
        const QByteArray bitmap = bitmap_bytes::rle8Bitmap(200, 100);
        writeFile(d.filePath("cut.bmp"), bitmap.left(bitmap.size() / 2));
        return d.filePath("cut.bmp");
    }, FileFailure::cutShort},
    LoadFailureCase{"RLE8 BMP without its end-of-bitmap code", [](const QDir& d) {
        writeFile(d.filePath("cut.bmp"), bitmap_bytes::rle8Bitmap(200, 100).chopped(2));
        return d.filePath("cut.bmp");
    }, FileFailure::cutShort},
    // cfitsio tells the type from the first and scales by the last.
    LoadFailureCase{"FITS of BZERO given twice", [](const QDir& d) {
        writeFile(d.filePath("twice.fits"), fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "16"}, {"NAXIS", "2"},
                                                        {"NAXIS1", "4"}, {"NAXIS2", "4"}, {"BZERO", "32768"},
                                                        {"BZERO", "0"}}) + QByteArray(2880, '\x40'));
        return d.filePath("twice.fits");
    }, FileFailure::fitsRepeatedKeyword},
    LoadFailureCase{"FITS of BLANK given twice", [](const QDir& d) {
        writeFile(d.filePath("twice.fits"), fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "8"}, {"NAXIS", "2"},
                                                        {"NAXIS1", "4"}, {"NAXIS2", "4"}, {"BLANK", "0"},
                                                        {"BSCALE", "2"}, {"BLANK", "7"}}) + QByteArray(2880, '\x40'));
        return d.filePath("twice.fits");
    }, FileFailure::fitsRepeatedKeyword},
    LoadFailureCase{"FITS header of a billion pixels", [](const QDir& d) {
        writeFile(d.filePath("huge.fits"), fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "16"}, {"NAXIS", "2"},
                                                       {"NAXIS1", "40000"}, {"NAXIS2", "40000"}}));
        return d.filePath("huge.fits");
    }, FileFailure::tooLarge}));

TEST_F(PictureFiles, runLengthCodedBmpLoadsWhole)
{
    writeFile(path("rle.bmp"), bitmap_bytes::rle8Bitmap(200, 100));
    const LoadedPicture loaded = loadPicture(path("rle.bmp"));
    ASSERT_FALSE(loaded.image.isNull()) << shown(loaded.error);
    EXPECT_EQ(loaded.image.size(), QSize(200, 100));
    // The bottom row comes first in the file.
    EXPECT_EQ(loaded.image.pixel(0, 99), qRgb(40, 40, 40));
    EXPECT_EQ(loaded.image.pixel(199, 99), qRgb(200, 200, 200));
    EXPECT_EQ(loaded.image.pixel(199, 0), qRgb(249, 249, 249));
}

// The files that once broke a reader, mutated: a byte changed here and there,
// or the file cut anywhere. Each loads or is refused with a reason, in every
// depth; under the sanitizers (scripts/sanitize.sh) no read strays and no
// value is converted out of its range.
TEST_F(PictureFiles, mutatedSeedsLoadOrAreRefused)
{
    QByteArray flatBesideInfinities;
    for (int i = 0; i < 32 * 24; ++i)
        flatBesideInfinities += i % 2 ? QByteArray("\x7f\x80\0\0", 4) : QByteArray(4, '\0');
    const QByteArray seeds[] = {
        bitmap_bytes::rle8Bitmap(64, 48),
        fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "16"}, {"NAXIS", "2"}, {"NAXIS1", "32"}, {"NAXIS2", "24"},
                    {"BZERO", "32768"}, {"BSCALE", "1"}, {"BLANK", "-32768"}})
            + QByteArray(2880, '\x40'),
        fitsHeader({{"SIMPLE", "T"}, {"BITPIX", "-32"}, {"NAXIS", "2"}, {"NAXIS1", "32"}, {"NAXIS2", "24"}})
            + flatBesideInfinities.leftJustified(2 * 2880, '\0'),
    };
    std::mt19937 random(20261220);
    int loaded = 0;
    int refused = 0;
    for (const QByteArray& seed : seeds) {
        for (int n = 0; n < 150; ++n) {
            QByteArray mutant = seed;
            if (n % 3 == 0) {
                mutant.truncate(std::uniform_int_distribution<qsizetype>(0, seed.size() - 1)(random));
            } else {
                for (int change = 0; change < 1 + n % 8; ++change)
                    mutant[std::uniform_int_distribution<qsizetype>(0, seed.size() - 1)(random)] =
                        char(std::uniform_int_distribution<int>(0, 255)(random));
            }
            writeFile(path("mutant"), mutant);
            for (const PictureDepth depth : {PictureDepth::rgb32, PictureDepth::wholeLevels, PictureDepth::own}) {
                const LoadedPicture picture = loadPicture(path("mutant"), depth);
                EXPECT_EQ(picture.isNull(), bool(picture.error)) << n << ": " << shown(picture.error);
                ++(picture.error ? refused : loaded);
            }
        }
    }
    // Both ways out are taken: the mutants are neither all sound nor all broken.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(PictureFiles, fileWithoutReadPermissionIsRefused)
{
    const QString fileName = path("locked.png");
    ASSERT_TRUE(patternImage(8, 8).save(fileName));
    QFile::setPermissions(fileName, {});
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ExeGroup);

    EXPECT_EXIT(
        {
            becomeNobodyIfRoot();
            const LoadedPicture loaded = loadPicture(fileName);
            std::_Exit(loaded.error && loaded.error->failure == FileFailure::noPermission ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// ---- saving ----

class SaveBitmap : public PictureFiles, public testing::WithParamInterface<QImage::Format> {};

TEST_P(SaveBitmap, writesA24BitBmpWithTheSamePixels)
{
    const QImage source = patternImage(37, 21, GetParam());  // odd width: padded BMP rows
    const QString fileName = path("map.bmp");
    ASSERT_EQ(shown(saveMap(source, fileName)), "no error");

    const QByteArray bytes = contents(fileName);
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    const auto little16 = [&](int at) { return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8; };
    EXPECT_EQ(little16(18), 37);  // width
    EXPECT_EQ(little16(22), 21);  // height
    EXPECT_EQ(little16(28), 24);  // bits per pixel

    EXPECT_EQ(loadPicture(fileName).image, source.convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(SourceFormats, SaveBitmap, testing::Values(
    QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_Indexed8));

// The resolution of the image (a new one takes the screen's) never reaches the
// file: one map gives one BMP, the window's and moon-develop's alike.
TEST_F(PictureFiles, bmpRecordsOneResolutionWhateverTheImageCarried)
{
    QByteArray first;
    for (const int dotsPerMeter : {3780, 3937, 2835}) {
        QImage source = patternImage(37, 21, QImage::Format_RGB32);
        source.setDotsPerMeterX(dotsPerMeter);
        source.setDotsPerMeterY(dotsPerMeter);
        const QString fileName = path("map.bmp");
        ASSERT_EQ(shown(saveMap(source, fileName)), "no error");
        const QByteArray bytes = contents(fileName);
        ASSERT_GE(bytes.size(), 54);
        const auto little32 = [&](int at) {
            return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8
                   | quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
        };
        EXPECT_EQ(little32(38), 3780u) << dotsPerMeter;  // horizontal pixels per metre
        EXPECT_EQ(little32(42), 3780u) << dotsPerMeter;  // vertical
        if (first.isEmpty())
            first = bytes;
        EXPECT_EQ(bytes, first) << dotsPerMeter;
    }
}

struct MapFormatCase {
    const char* fileName;
    const char* format;  // what the file holds
};
void PrintTo(const MapFormatCase& c, std::ostream* os) { *os << c.fileName; }

class SaveMap : public PictureFiles, public testing::WithParamInterface<MapFormatCase> {};

TEST_P(SaveMap, writesTheFormatTheNameEndsWith)
{
    const QImage source = patternImage(37, 21);
    const QString fileName = path(GetParam().fileName);
    ASSERT_EQ(shown(saveMap(source, fileName)), "no error");

    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray(GetParam().format));
    EXPECT_EQ(loadPicture(fileName).image, source);
}

INSTANTIATE_TEST_SUITE_P(Extensions, SaveMap, testing::Values(
    MapFormatCase{"map.bmp", "bmp"}, MapFormatCase{"MAP.PNG", "png"}, MapFormatCase{"map.tif", "tiff"},
    MapFormatCase{"map.Tiff", "tiff"}));

// Maps of every depth written as PNG and TIFF and read back by Qt's own
// readers: the same format, every level exact. Tall enough for many bands of
// rows and several rounds of them.
struct MapDepthCase {
    const char* fileName;
    QImage::Format format;
};
void PrintTo(const MapDepthCase& c, std::ostream* os) { *os << c.fileName; }

class SaveMapDepth : public PictureFiles, public testing::WithParamInterface<MapDepthCase> {};

TEST_P(SaveMapDepth, keepsTheDepthAndEveryLevel)
{
    QImage source(203, 1301, GetParam().format);
    std::mt19937 random(5);
    for (int y = 0; y < source.height(); ++y) {
        uchar* line = source.scanLine(y);
        for (int x = 0; x < source.bytesPerLine(); ++x)
            line[x] = static_cast<uchar>(y < 600 ? random() : (x / 7 + y) & 0xF0);  // noise, then smooth
    }
    for (int y = 0; y < source.height(); ++y) {  // opaque, as the colour formats hold it
        for (int x = 0; x < source.width(); ++x) {
            if (source.format() == QImage::Format_RGB32)
                reinterpret_cast<QRgb*>(source.scanLine(y))[x] |= 0xFF000000u;
            else if (source.format() == QImage::Format_RGBX64)
                reinterpret_cast<quint16*>(source.scanLine(y))[4 * x + 3] = 0xFFFF;
        }
    }
    const QString fileName = path(GetParam().fileName);
    ASSERT_EQ(shown(saveMap(source, fileName)), "no error");
    QImage read = QImageReader(fileName).read();
    ASSERT_FALSE(read.isNull());
    if (source.format() == QImage::Format_RGB32)
        read = read.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(read.format(), source.format());
    EXPECT_EQ(read, source);
}

INSTANTIATE_TEST_SUITE_P(Depths, SaveMapDepth, testing::Values(
    MapDepthCase{"colour8.png", QImage::Format_RGB32}, MapDepthCase{"grey8.png", QImage::Format_Grayscale8},
    MapDepthCase{"grey16.png", QImage::Format_Grayscale16}, MapDepthCase{"colour16.png", QImage::Format_RGBX64},
    MapDepthCase{"colour8.tif", QImage::Format_RGB32}, MapDepthCase{"grey8.tif", QImage::Format_Grayscale8},
    MapDepthCase{"grey16.tif", QImage::Format_Grayscale16}, MapDepthCase{"colour16.tif", QImage::Format_RGBX64}));

// Float samples go into TIFF and FITS maps; a BMP or PNG, which cannot hold
// them, is refused and what stood there is left as it was.
TEST_F(PictureFiles, floatMapsGoIntoTiffAndFitsOnly)
{
    const Picture map(FloatPicture{3, 2, 1, {0.5f, -1e6f, 2.25f, 3.0f, std::nanf(""), 1e-7f}, 0.0, 1.0});
    for (const char* name : {"map.png", "map.bmp"}) {
        writeFile(path(name), "the map of last night");
        const std::optional<FileError> error = saveMap(map, path(name));
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(error->failure, FileFailure::floatsNotHeld) << name;
        EXPECT_EQ(contents(path(name)), "the map of last night") << name;
    }
    for (const char* name : {"map.tif", "map.fits"})
        EXPECT_EQ(shown(saveMap(map, path(name))), "no error") << name;
}

struct SaveFailureCase {
    const char* what;
    QString (*prepare)(const QDir& dir);  // the target, after making what stands there
    bool diskFull;                        // only 1000 bytes fit
    FileFailure failure;
    QImage::Format format = QImage::Format_RGB32;  // of the map saved
};
void PrintTo(const SaveFailureCase& c, std::ostream* os) { *os << c.what; }

class SaveFailure : public PictureFiles, public testing::WithParamInterface<SaveFailureCase> {};

TEST_P(SaveFailure, leavesWhatStoodThereAndSaysWhy)
{
    const QString target = GetParam().prepare(QDir(dir.path()));
    const QStringList entriesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray before = contents(target);

    const QImage map = patternImage(640, 480, GetParam().format);  // over 1000 bytes even as PNG
    std::optional<FileError> error;
    if (GetParam().diskFull) {
        const FileSizeLimit limit(1000);
        error = saveMap(map, target);
    } else {
        error = saveMap(map, target);
    }

    ASSERT_TRUE(error);
    EXPECT_EQ(error->failure, GetParam().failure) << shown(error);
    EXPECT_EQ(error->fileName, target);
    EXPECT_EQ(contents(target), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(Causes, SaveFailure, testing::Values(
    SaveFailureCase{"missing folder", [](const QDir& d) { return d.filePath("maps/map.bmp"); },
                    false, FileFailure::cannotCreate},
    SaveFailureCase{"folder in the way", [](const QDir& d) {
        d.mkdir("map.bmp");
        return d.filePath("map.bmp");
    }, false, FileFailure::isFolder},
    SaveFailureCase{"disk full", [](const QDir& d) {
        writeFile(d.filePath("map.bmp"), "the map of last night");
        return d.filePath("map.bmp");
    }, true, FileFailure::fileSizeLimit},
    SaveFailureCase{"png on a full disk", [](const QDir& d) {
        writeFile(d.filePath("map.png"), "the map of last night");
        return d.filePath("map.png");
    }, true, FileFailure::fileSizeLimit},
    SaveFailureCase{"tiff on a full disk", [](const QDir& d) {
        writeFile(d.filePath("map.tiff"), "the map of last night");
        return d.filePath("map.tiff");
    }, true, FileFailure::fileSizeLimit},
    SaveFailureCase{"grey tiff on a full disk", [](const QDir& d) {
        writeFile(d.filePath("map.tif"), "the map of last night");
        return d.filePath("map.tif");
    }, true, FileFailure::fileSizeLimit, QImage::Format_Grayscale16},
    SaveFailureCase{"fits on a full disk", [](const QDir& d) {
        writeFile(d.filePath("map.fits"), "the map of last night");
        return d.filePath("map.fits");
    }, true, FileFailure::fileSizeLimit},
    SaveFailureCase{"unknown extension", [](const QDir& d) {
        writeFile(d.filePath("map.jpg"), "the map of last night");
        return d.filePath("map.jpg");
    }, false, FileFailure::unknownFormat}));

TEST_F(PictureFiles, folderWithoutWritePermissionKeepsTheExistingMap)
{
    const QString target = path("map.bmp");
    writeFile(target, "the map of last night");
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(dir.path(), readOnly);

    EXPECT_EXIT(
        {
            becomeNobodyIfRoot();
            const std::optional<FileError> error = saveMap(patternImage(64, 48), target);
            std::_Exit(error && error->failure == FileFailure::folderNoPermission && error->detail == dir.path() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner);
    EXPECT_EQ(contents(target), QByteArray("the map of last night"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"map.bmp"});
}

// A map written but not landed stands beside the file it replaces, which
// keeps what it held; landed, it is the map saveMap writes, and dropped
// unlanded it leaves nothing, in every format the halves write.
TEST_F(PictureFiles, writtenMapReplacesItsTargetOnlyOnceLanded)
{
    for (const char* name : {"map.bmp", "map.png", "map.tif", "map.fits"}) {
        const QString target = path(name);
        const QString whole = path(QStringLiteral("whole-") + name);
        ASSERT_FALSE(saveMap(patternImage(64, 48), whole).has_value());
        for (const bool landed : {false, true}) {
            writeFile(target, "the map of last night");
            {
                WrittenMapFile written = writeMapFile(patternImage(64, 48), target);
                ASSERT_FALSE(written.error().has_value()) << name;
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << name;  // the temporary beside
                EXPECT_EQ(contents(target), QByteArray("the map of last night")) << name;
                if (landed) {
                    EXPECT_FALSE(landMapFile(std::move(written)).has_value()) << name;
                }
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << name;
            EXPECT_EQ(contents(target), landed ? contents(whole) : QByteArray("the map of last night")) << name;
        }
        QFile::remove(target);
        QFile::remove(whole);
    }
}

// ---- rasters ----

TEST(RasterOf, seesAndChangesTheImagePixels)
{
    QImage image = patternImage(5, 3);
    rasterOf(image).pixels[2 * rasterOf(image).stride + 4] = 0xFF123456u;
    EXPECT_EQ(image.pixel(4, 2), 0xFF123456u);

    const QImage& constImage = image;
    const ConstRaster raster = rasterOf(constImage);
    EXPECT_EQ(raster.width, 5);
    EXPECT_EQ(raster.height, 3);
    for (const auto& [x, y] : {std::pair{0, 0}, {4, 0}, {1, 2}, {4, 2}})
        EXPECT_EQ(readPixel(raster, x, y), image.pixel(x, y)) << x << ',' << y;
}

}  // namespace
}  // namespace moon
