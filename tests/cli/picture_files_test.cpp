#include "picture_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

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
};
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.format << " as " << c.fileName; }

class LoadByContent : public PictureFiles, public testing::WithParamInterface<ContentCase> {};

TEST_P(LoadByContent, readsThePictureWhateverItsNameSays)
{
    const QImage pattern = patternImage(64, 48);
    const QString fileName = path(GetParam().fileName);
    ASSERT_TRUE(QImageWriter(fileName, GetParam().format).write(pattern));

    const LoadedPicture loaded = loadPicture(fileName);
    ASSERT_FALSE(loaded.image.isNull()) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.isEmpty());
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(loaded.image.size(), pattern.size());
    if (GetParam().lossless) {
        EXPECT_EQ(loaded.image, pattern);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadByContent, testing::Values(
    ContentCase{"png", "crater.jpg", true},
    ContentCase{"bmp", "crater.png", true},
    ContentCase{"tiff", "crater.bmp", true},
    ContentCase{"jpeg", "crater.tif", false}));

TEST_F(PictureFiles, loadsAnEightThousandBySixThousandPhoto)
{
    const QString fileName = path("large.bmp");
    {
        QImage large(8000, 6000, QImage::Format_RGB32);
        large.fill(qRgb(90, 90, 90));
        ASSERT_TRUE(large.save(fileName));
    }
    const LoadedPicture loaded = loadPicture(fileName);
    ASSERT_FALSE(loaded.image.isNull()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.image.size(), QSize(8000, 6000));
    EXPECT_EQ(loaded.image.pixel(7999, 5999), qRgb(90, 90, 90));
}

struct LoadFailureCase {
    const char* what;
    QString (*prepare)(const QDir& dir);  // the name to load, after making what it names
    const char* reason;
};
void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.what; }

class LoadFailure : public PictureFiles, public testing::WithParamInterface<LoadFailureCase> {};

TEST_P(LoadFailure, givesAnEmptyImageAndSaysWhy)
{
    const QString fileName = GetParam().prepare(QDir(dir.path()));
    const LoadedPicture loaded = loadPicture(fileName);
    EXPECT_TRUE(loaded.image.isNull());
    EXPECT_TRUE(loaded.error.contains(QString::fromUtf8(GetParam().reason))) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.contains(fileName)) << loaded.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Causes, LoadFailure, testing::Values(
    LoadFailureCase{"empty name", [](const QDir&) { return QString(); }, "指定されていません"},
    LoadFailureCase{"missing file", [](const QDir& d) { return d.filePath("absent.png"); }, "見つかりません"},
    LoadFailureCase{"directory", [](const QDir& d) {
        d.mkdir("photos");
        return d.filePath("photos");
    }, "フォルダー"},
    LoadFailureCase{"text file", [](const QDir& d) {
        writeFile(d.filePath("notes.png"), "Tycho at 23:10, seeing 3/5\n");
        return d.filePath("notes.png");
    }, "画像として読めません"},
    LoadFailureCase{"truncated picture", [](const QDir& d) {
        patternImage(64, 48).save(d.filePath("whole.png"));
        const QByteArray png = contents(d.filePath("whole.png"));
        writeFile(d.filePath("cut.png"), png.left(png.size() / 2));
        return d.filePath("cut.png");
    }, "画像として読めません"}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) {
        return QString::fromUtf8(info.param.what).replace(' ', '_').toStdString();
    });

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
            std::fputs(loaded.error.toUtf8().constData(), stderr);
            std::_Exit(loaded.image.isNull() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "locked.png.*読む権限がありません");
}

// ---- saving ----

class SaveBitmap : public PictureFiles, public testing::WithParamInterface<QImage::Format> {};

TEST_P(SaveBitmap, writesA24BitBmpWithTheSamePixels)
{
    const QImage source = patternImage(37, 21, GetParam());  // odd width: padded BMP rows
    const QString fileName = path("map.bmp");
    ASSERT_EQ(saveBitmap(source, fileName), QString());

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

struct SaveFailureCase {
    const char* what;
    QString (*prepare)(const QDir& dir);  // the target, after making what stands there
    bool diskFull;                        // only 1000 bytes fit
    const char* reason;
};
void PrintTo(const SaveFailureCase& c, std::ostream* os) { *os << c.what; }

class SaveFailure : public PictureFiles, public testing::WithParamInterface<SaveFailureCase> {};

TEST_P(SaveFailure, leavesWhatStoodThereAndSaysWhy)
{
    const QString target = GetParam().prepare(QDir(dir.path()));
    const QStringList entriesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray before = contents(target);

    QString error;
    if (GetParam().diskFull) {
        const FileSizeLimit limit(1000);
        error = saveBitmap(patternImage(64, 48), target);
    } else {
        error = saveBitmap(patternImage(64, 48), target);
    }

    EXPECT_TRUE(error.contains(target)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << error.toStdString();
    EXPECT_EQ(contents(target), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(Causes, SaveFailure, testing::Values(
    SaveFailureCase{"missing folder", [](const QDir& d) { return d.filePath("maps/map.bmp"); },
                    false, "作成できません"},
    SaveFailureCase{"folder in the way", [](const QDir& d) {
        d.mkdir("map.bmp");
        return d.filePath("map.bmp");
    }, false, "作成できません"},
    SaveFailureCase{"disk full", [](const QDir& d) {
        writeFile(d.filePath("map.bmp"), "the map of last night");
        return d.filePath("map.bmp");
    }, true, "書き込めません"}),
    [](const testing::TestParamInfo<SaveFailureCase>& info) {
        return QString::fromUtf8(info.param.what).replace(' ', '_').toStdString();
    });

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
            const QString error = saveBitmap(patternImage(64, 48), target);
            std::fputs(error.toUtf8().constData(), stderr);
            std::_Exit(error.isEmpty() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "map.bmp.*書き込む権限がありません");
    QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner);
    EXPECT_EQ(contents(target), QByteArray("the map of last night"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"map.bmp"});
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
