// moon-develop run as a hostile user runs it: each case builds its files, runs
// the real binary and expects an exit status, one line on standard error that
// says what is wrong, and every file in the folder exactly as it was.
#include "bitmap_bytes.h"
#include "develop_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <grp.h>
#include <functional>
#include <map>
#include <sys/mount.h>
#include <sys/resource.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace moon {
namespace {

// The child as the unprivileged user nobody when the test runs as root, whom
// no permission stops.
void becomeNobody()
{
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
        std::_Exit(126);
}

// moon-develop in `folder`; with `addressSpace` the child may map only that
// many bytes; `asNobody`, it runs as nobody.
Outcome developIn(const QString& folder, const QStringList& arguments, rlim_t addressSpace = 0, bool asNobody = false)
{
    const auto setup = [addressSpace, asNobody] {
        if (addressSpace) {
            const rlimit bytes{addressSpace, addressSpace};
            setrlimit(RLIMIT_AS, &bytes);
        }
        if (asNobody)
            becomeNobody();
    };
    return runDevelop(arguments, addressSpace || asNobody ? std::function<void()>(setup) : std::function<void()>(),
                      folder);
}

// What stands in a folder: each entry's kind and, for files, its bytes, for
// links their target.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status {};
        lstat(QFile::encodeName(path).constData(), &status);
        QByteArray& entry = entries[QDir(folder).relativeFilePath(path)];
        entry = QByteArray::number(status.st_mode & S_IFMT) + ':';
        if (S_ISLNK(status.st_mode))
            entry += QFile::encodeName(QFileInfo(path).symLinkTarget());
        else if (S_ISREG(status.st_mode)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                entry += file.readAll();
        }
    }
    return entries;
}

// The names of the entries that differ between two snapshots, for a failure's message.
std::string differingEntries(const std::map<QString, QByteArray>& found, const std::map<QString, QByteArray>& expected)
{
    std::string names;
    for (const auto& [name, bytes] : found)
        if (const auto other = expected.find(name); other == expected.end() || other->second != bytes)
            names += name.toStdString() + (other == expected.end() ? " (not expected) " : " (other bytes) ");
    for (const auto& [name, bytes] : expected)
        if (!found.contains(name))
            names += name.toStdString() + " (missing) ";
    return names;
}

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The western part of a disc of the north-up sample's geometry (centre 600,
// 500 with y up, radius 500), patterned, on a black sky: the clicks below fall
// on it and give that disc.
QImage photo()
{
    QImage photo(700, 1000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, std::hypot(x - 600, 999 - y - 500) <= 500
                                     ? qRgb(64 + (x * 7) % 192, 64 + (y * 5) % 192, 64 + (x ^ y) % 192)
                                     : qRgb(0, 0, 0));
    return photo;
}

void writePhoto(const QString& fileName, const char* format = "BMP")
{
    ASSERT_TRUE(photo().save(fileName, format));
}

// `photo` in `format`, cut to `share` of its bytes.
void writeCutPhoto(const QString& fileName, const char* format, double share)
{
    writePhoto(fileName, format);
    QFile file(fileName);
    ASSERT_TRUE(file.resize(static_cast<qint64>(file.size() * share)));
}

// FITS header cards, each `KEYWORD = value`, and END, in one 2880-byte block.
QByteArray fitsHeader(const QStringList& cards)
{
    QByteArray header;
    for (const QString& card : cards)
        header += card.toLatin1().leftJustified(80, ' ');
    return (header + QByteArray("END").leftJustified(80, ' ')).leftJustified(2880, ' ');
}

// The signature, header and an empty data chunk of a PNG of 8-bit RGB: what
// Qt's reader reads of any PNG before its pixels.
QByteArray pngHeader(quint32 width, quint32 height)
{
    const auto big32 = [](quint32 value) {
        QByteArray bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char(value >> shift);
        return bytes;
    };
    const auto chunk = [&](const QByteArray& typeAndData) {
        const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size())));
        return big32(quint32(typeAndData.size() - 4)) + typeAndData + big32(crc);
    };
    // Depth 8, RGB, deflate, no filter, not interlaced.
    const QByteArray header = "IHDR" + big32(width) + big32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk(header) + chunk("IDAT");
}

const QStringList clicks{"--click1", "494,856", "--click2", "557,930"};

struct HostileCase {
    const char* what;
    std::function<void(const QDir&)> prepare;  // beyond p.bmp, which every case has
    QStringList arguments;
    int exitCode;
    const char* message;  // a part of the one line on standard error
    rlim_t addressSpace = 0;
    bool asNobody = false;  // the folder and its files readable by all
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, isRefusedInOneLineAndLeavesEveryFileAsItWas)
{
    const HostileCase& c = GetParam();
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    c.prepare(QDir(folder.path()));
    const auto before = snapshot(folder.path());

    if (c.asNobody) {
        ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    }
    const Outcome outcome = developIn(folder.path(), c.arguments, c.addressSpace, c.asNobody);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(c.message))) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
    EXPECT_TRUE(snapshot(folder.path()) == before);
}

const auto nothing = [](const QDir&) {};

void link(const QDir& d, const char* target, const char* name)
{
    ASSERT_EQ(symlink(target, QFile::encodeName(d.filePath(name)).constData()), 0);
}

void pipe(const QDir& d, const char* name)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(d.filePath(name)).constData(), 0600), 0);
}

const QString longName = QString(300, 'm') + ".bmp";

const HostileCase hostileCases[] = {
    {"map_over_its_photo", nothing, QStringList{"p.bmp", "p.bmp"} + clicks, 1, "never written over its photo"},
    {"map_through_a_link_to_its_photo", [](const QDir& d) { link(d, "p.bmp", "link.bmp"); },
     QStringList{"p.bmp", "link.bmp"} + clicks, 1, "never written over its photo"},
    {"map_over_its_photo_by_another_path", [](const QDir& d) { d.mkdir("sub"); },
     QStringList{"p.bmp", "sub/../p.bmp"} + clicks, 1, "never written over its photo"},
    {"map_over_a_hard_link_to_its_photo",
     [](const QDir& d) { ASSERT_EQ(::link(QFile::encodeName(d.filePath("p.bmp")).constData(),
                                          QFile::encodeName(d.filePath("hard.bmp")).constData()), 0); },
     QStringList{"p.bmp", "hard.bmp"} + clicks, 1, "never written over its photo"},
    {"map_through_a_link_to_a_pipe",
     [](const QDir& d) {
         pipe(d, "pipe");
         link(d, "pipe", "map.bmp");
     },
     QStringList{"p.bmp", "map.bmp"} + clicks, 1, "is not a regular file"},
    {"map_over_a_folder", [](const QDir& d) { d.mkdir("map.bmp"); }, QStringList{"p.bmp", "map.bmp"} + clicks, 1,
     "is a folder"},
    {"map_into_a_missing_folder", nothing, QStringList{"p.bmp", "maps/map.bmp"} + clicks, 1, "Cannot create"},
    // As cp refuses: nothing written through a link that leads nowhere (the
    // link would be lost), a file its owner made read-only kept unless --force.
    {"map_through_a_dangling_link", [](const QDir& d) { link(d, "night/map.png", "latest.png"); },
     QStringList{"p.bmp", "latest.png"} + clicks, 1, "latest.png is a symbolic link to night/map.png, which does not exist"},
    {"map_over_a_write_protected_file",
     [](const QDir& d) {
         writeFile(d.filePath("map.bmp"), "the map of last night");
         ASSERT_TRUE(QFile::setPermissions(d.filePath("map.bmp"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
     },
     QStringList{"p.bmp", "map.bmp"} + clicks, 1, "map.bmp is write-protected; it is not replaced. (--force replaces it)"},
    {"mosaic_over_a_write_protected_file",
     [](const QDir& d) {
         writeFile(d.filePath("night.csv"), "p.bmp,,494,856,557,930\n");
         writeFile(d.filePath("m.png"), "the mosaic of last night");
         ASSERT_TRUE(QFile::setPermissions(d.filePath("m.png"), QFile::ReadOwner));
     },
     {"--batch", "night.csv", "--mosaic", "m.png"}, 1, "m.png is write-protected"},
    // A line refused for a typo still names a photo that no output replaces.
    {"mosaic_over_a_refused_lines_photo",
     [](const QDir& d) {
         writePhoto(d.filePath("q.bmp"));
         writeFile(d.filePath("night.csv"), "q.bmp,mq.png,99999,172,673,98\np.bmp,,494,856,557,930\n");
     },
     {"--batch", "night.csv", "--mosaic", "q.bmp"}, 1, "q.bmp is the photo of line 1; it is not replaced"},
    // A header's names are the columns' names: one it does not know is refused.
    {"session_header_naming_an_unknown_column",
     [](const QDir& d) {
         writeFile(d.filePath("night.csv"), "photo,output,click1col,click1row,click2col,click2row,viewlongitude\n"
                                            "p.bmp,m.bmp,494,856,557,930,6.3\n");
     },
     {"--batch", "night.csv"}, 1, "night.csv, line 1: the header names an unknown column \"viewlongitude\""},
    {"session_header_naming_a_column_twice",
     [](const QDir& d) {
         writeFile(d.filePath("night.csv"), "photo,output,click1col,click1row,click2col,click1row\n"
                                            "p.bmp,m.bmp,494,856,557,930\n");
     },
     {"--batch", "night.csv"}, 1, "the header names the column click1row twice"},
    {"session_header_without_a_click_column",
     [](const QDir& d) {
         writeFile(d.filePath("night.csv"), "photo,output,click1col,click1row,click2col\np.bmp,m.bmp,494,856,557\n");
     },
     {"--batch", "night.csv"}, 1, "the header names no column click2row"},
    // Hangs and memory: refused before any blocking open or large allocation.
    {"photo_is_a_named_pipe", [](const QDir& d) { pipe(d, "photo.bmp"); },
     QStringList{"photo.bmp", "map.bmp"} + clicks, 1, "is not a regular file"},
    {"session_file_is_a_named_pipe", [](const QDir& d) { pipe(d, "night.csv"); }, {"--batch", "night.csv"}, 1,
     "is not a regular file"},
    {"fits_row_beyond_the_allocation_limit",
     [](const QDir& d) {
         writeFile(d.filePath("row.fits"), fitsHeader({"SIMPLE  =                    T", "BITPIX  =                    8",
                                                      "NAXIS   =                    2", "NAXIS1  =            500000000",
                                                      "NAXIS2  =                    1"})
                                               + QByteArray(100000, '\x40'));
     },
     QStringList{"row.fits", "map.bmp"} + clicks, 1, "500000000 x 1 pixels are too many", rlim_t(1) << 30},
    {"png_beyond_the_allocation_limit",
     [](const QDir& d) { writeFile(d.filePath("huge.png"), pngHeader(24000, 24000)); },
     QStringList{"huge.png", "map.bmp"} + clicks, 1, "huge.png: 24000 x 24000 pixels are too many; the limit is 2048 MiB"},
    {"fits_row_longer_than_the_file",
     [](const QDir& d) {
         writeFile(d.filePath("row.fits"), fitsHeader({"SIMPLE  =                    T", "BITPIX  =                    8",
                                                      "NAXIS   =                    2", "NAXIS1  =            100000000",
                                                      "NAXIS2  =                    1"})
                                               + QByteArray(100000, '\x40'));
     },
     QStringList{"row.fits", "map.bmp"} + clicks, 1, "is cut short", rlim_t(1) << 30},
    // A close-up's scale hint far beyond any photograph's, or overflowing.
    {"close_up_wider_than_the_moon", nothing,
     {"p.bmp", "map.bmp", "--auto", "--near", "10,20", "--photo-scale", "1e308", "--time", "2026-12-20T02:00:00Z"}, 1,
     "at 1e+308 km per pixel the photograph's 1000 pixels across span more than the Moon's diameter of 3475 km"},
    {"close_up_within_an_albedo_pixel", nothing,
     {"p.bmp", "map.bmp", "--auto", "--near", "10,20", "--photo-scale", "1e-300", "--time", "2026-12-20T02:00:00Z"}, 1,
     "at 1e-300 km per pixel the photograph's 1000 pixels across lie within one pixel of the albedo map (5.33 km)"},
    {"huge_map_to_an_unknown_format", nothing,
     QStringList{"p.bmp", "map.jpg", "--map-size", "32763,32763"} + clicks, 1, "unknown format; end the name with .bmp, .png, .tif, .tiff, .fits or .fit"},
    // Wrong success: refused instead of a black or meaningless map.
    {"site_of_infinite_longitude", nothing, {"--print-view-centre", "--time", "2026-12-20T02:00:00Z", "--site", "1e999,0"},
     2, "--site"},
    {"site_of_infinite_height", nothing, {"--print-view-centre", "--time", "2026-12-20T02:00:00Z", "--site", "0,0,1e400"},
     2, "--site"},
    {"bmp_with_one_percent_of_its_pixels", [](const QDir& d) { writeCutPhoto(d.filePath("cut.bmp"), "BMP", 0.01); },
     QStringList{"cut.bmp", "map.bmp"} + clicks, 1, "is cut short"},
    {"jpeg_cut_in_half", [](const QDir& d) { writeCutPhoto(d.filePath("cut.jpg"), "JPEG", 0.5); },
     QStringList{"cut.jpg", "map.bmp"} + clicks, 1, "is cut short"},
    {"rle8_bmp_cut_in_half",
     [](const QDir& d) {
         const QByteArray bitmap = bitmap_bytes::rle8Bitmap(200, 100);
         writeFile(d.filePath("cut.bmp"), bitmap.left(bitmap.size() / 2));
     },
     QStringList{"cut.bmp", "map.bmp"} + clicks, 1, "cut.bmp is cut short"},
    {"fits_of_bzero_given_twice",
     [](const QDir& d) {
         writeFile(d.filePath("twice.fits"), fitsHeader({"SIMPLE  =                    T", "BITPIX  =                   16",
                                                        "NAXIS   =                    2", "NAXIS1  =                  700",
                                                        "NAXIS2  =                 1000", "BZERO   =                32768",
                                                        "BZERO   =                    0"})
                                                 + QByteArray(700 * 1000 * 2, '\x40').leftJustified(1402560, '\0'));
     },
     QStringList{"twice.fits", "map.png"} + clicks, 1, "twice.fits gives BZERO twice"},
    {"png_cut_in_half", [](const QDir& d) { writeCutPhoto(d.filePath("cut.png"), "PNG", 0.5); },
     QStringList{"cut.png", "map.bmp"} + clicks, 1, "cannot be read as a picture"},
    {"tiff_cut_in_half", [](const QDir& d) { writeCutPhoto(d.filePath("cut.tif"), "TIFF", 0.5); },
     QStringList{"cut.tif", "map.bmp"} + clicks, 1, "cannot be read as a picture"},
    {"click_far_outside_the_photo", nothing, {"p.bmp", "map.bmp", "--click1", "5000,856", "--click2", "557,930"}, 1,
     "click 1 at 5000,856 lies outside the photo of 700 x 1000 pixels"},
    {"map_centre_of_1e308", nothing, QStringList{"p.bmp", "map.bmp", "--map-centre", "1e308,1e308"} + clicks, 2,
     "--map-centre: expected a longitude"},
    {"reference_of_1e308", nothing, QStringList{"p.bmp", "map.bmp", "--ref1", "1e308,1e308"} + clicks, 2,
     "--ref1: expected a longitude"},
    // The command's other files: read only when regular, never written over the photo.
    {"saved_registration_is_a_named_pipe", [](const QDir& d) { pipe(d, "p.json"); },
     QStringList{"p.bmp", "map.bmp", "--registration", "p.json"}, 1, "--registration p.json: cannot read it (p.json is not a regular file"},
    {"crater_catalogue_is_a_named_pipe", [](const QDir& d) { pipe(d, "craters.csv"); },
     QStringList{"p.bmp", "map.bmp", "--catalogue", "craters.csv", "--ref1", "Tycho"} + clicks, 2,
     "the crater catalogue craters.csv cannot be read"},
    {"registration_saved_over_its_photo", nothing,
     QStringList{"p.bmp", "map.bmp", "--save-registration", "./p.bmp"} + clicks, 1,
     "--save-registration ./p.bmp is the photo p.bmp itself; it is not replaced"},
    // The files written beside the map take names of their own.
    {"labels_drawn_over_their_photo",
     [](const QDir& d) { ASSERT_TRUE(QFile::copy(d.filePath("p.bmp"), d.filePath("m-labels.png"))); },
     QStringList{"m-labels.png", "m.png", "--labels", "--labels-burn"} + clicks, 1,
     "--labels-burn m-labels.png is the photo m-labels.png itself; it is not replaced"},
    {"label_layer_over_its_photo", [](const QDir& d) { ASSERT_TRUE(QFile::copy(d.filePath("p.bmp"), d.filePath("m.geojson"))); },
     QStringList{"m.geojson", "m.png", "--labels"} + clicks, 1, "--labels m.geojson is the photo m.geojson itself"},
    {"registration_saved_over_its_map", nothing, QStringList{"p.bmp", "map.bmp", "--save-registration", "map.bmp"} + clicks,
     1, "--save-registration map.bmp is map.bmp, which the command writes too; give each file a name of its own"},
    {"registration_saved_over_the_label_layer", nothing,
     QStringList{"p.bmp", "map.bmp", "--labels", "--save-registration", "./map.geojson"} + clicks, 1,
     "--save-registration ./map.geojson is map.geojson, which the command writes too"},
    // Nor over a file the command reads, nor where it cannot go: told before the map is made.
    {"registration_saved_over_the_catalogue",
     [](const QDir& d) { writeFile(d.filePath("cat.csv"), "name,lon,lat,diameter_km,kind\nTycho,-11.2,-43.3,85,crater\n"); },
     QStringList{"p.bmp", "map.bmp", "--catalogue", "cat.csv", "--ref1", "Tycho", "--save-registration", "cat.csv"}
         + clicks,
     1, "--save-registration cat.csv is the file --catalogue reads; it is not replaced"},
    {"registration_saved_over_the_one_read", [](const QDir& d) { writeFile(d.filePath("r.json"), "{}"); },
     {"p.bmp", "map.bmp", "--registration", "r.json", "--save-registration", "./r.json"}, 1,
     "--save-registration ./r.json is the file --registration reads; it is not replaced"},
    {"registration_saved_into_a_missing_folder", nothing,
     QStringList{"p.bmp", "map.bmp", "--save-registration", "saved/r.json"} + clicks, 1, "Cannot create saved/r.json"},
    {"registration_saved_over_a_write_protected_file",
     [](const QDir& d) {
         writeFile(d.filePath("r.json"), "last night's");
         ASSERT_TRUE(QFile::setPermissions(d.filePath("r.json"), QFile::ReadOwner));
     },
     QStringList{"p.bmp", "map.bmp", "--save-registration", "r.json"} + clicks, 1,
     "r.json is write-protected; it is not replaced. (--force replaces it)"},
    {"label_layer_over_the_catalogue", [](const QDir& d) { writeFile(d.filePath("map.geojson"), "name,lon,lat\n"); },
     QStringList{"p.bmp", "map.png", "--labels", "--catalogue", "map.geojson"} + clicks, 1,
     "--labels map.geojson is the file --catalogue reads; it is not replaced"},
    // Names that lead nowhere say why.
    {"photo_in_a_loop_of_links", [](const QDir& d) { link(d, "loop.bmp", "loop.bmp"); },
     QStringList{"loop.bmp", "map.bmp"} + clicks, 1, "symbolic links lead round in a loop"},
    {"photo_name_too_long", nothing, QStringList{longName, "map.bmp"} + clicks, 1, "the name is longer than the system allows"},
    {"jpeg_complete_but_damaged",
     [](const QDir& d) {
         // Half its data, then the end-of-image marker: whole as a file, its picture broken off.
         writeCutPhoto(d.filePath("damaged.jpg"), "JPEG", 0.5);
         QFile file(d.filePath("damaged.jpg"));
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write("\xff\xd9");
     },
     QStringList{"damaged.jpg", "map.bmp"} + clicks, 1, "damaged.jpg is damaged"},
    {"map_into_a_read_only_folder",
     [](const QDir& d) {
         d.mkdir("ro");
         ASSERT_EQ(chmod(QFile::encodeName(d.filePath("ro")).constData(), 0555), 0);
     },
     QStringList{"p.bmp", "ro/map.bmp"} + clicks, 1, "the folder ro takes no new file", 0, true},
    {"bmp_beyond_its_format_limit", nothing, QStringList{"p.bmp", "map.bmp", "--map-size", "27000,27000"} + clicks,
     1, "27001 x 27001 pixels are more than its format holds (files below 2048 MiB)"},
    // The folder is looked at before any photo is read: the line's missing
    // photo would otherwise be reported too.
    {"mosaic_into_a_missing_folder", [](const QDir& d) { writeFile(d.filePath("s.csv"), "absent.bmp,,494,856,557,930\n"); },
     {"--batch", "s.csv", "--mosaic", "maps/m.png"}, 1, "Cannot create maps/m.png"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, testing::ValuesIn(hostileCases));

// ---- the session file ----

struct SessionCase {
    const char* what;
    const char* csv;          // beside p.bmp and q.bmp, photos of one geometry, and a folder sub
    const char* refusals;     // a pattern of each refused line's message, "|" between them; "" for none
    QStringList written;      // the maps expected afterwards, beside the photos and the CSV
};
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.what; }

class SessionCheck : public testing::TestWithParam<SessionCase> {};

TEST_P(SessionCheck, developsTheSoundLinesAndRefusesTheOthersBeforeAnyMapIsWritten)
{
    const SessionCase& c = GetParam();
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    writePhoto(folder.filePath("q.bmp"));
    writeFile(folder.filePath("night.csv"), c.csv);
    QDir(folder.path()).mkdir("sub");
    pipe(QDir(folder.filePath("sub")), "pipe");
    const QByteArray photoP = snapshot(folder.path())["p.bmp"];
    const QByteArray photoQ = snapshot(folder.path())["q.bmp"];

    const Outcome outcome = developIn(folder.path(), {"--batch", "night.csv", "--map-size", "60,60"});
    EXPECT_EQ(outcome.exitCode, c.refusals[0] ? 1 : 0) << outcome.err.toStdString();
    for (const QString& refusal : QString::fromUtf8(c.refusals).split('|', Qt::SkipEmptyParts))
        EXPECT_TRUE(outcome.err.contains(QRegularExpression(refusal))) << refusal.toStdString() << "\n"
                                                                       << outcome.err.toStdString();
    auto after = snapshot(folder.path());
    EXPECT_EQ(after["p.bmp"], photoP);
    EXPECT_EQ(after["q.bmp"], photoQ);
    QStringList names;
    for (const auto& [name, entry] : after)
        if (!name.startsWith("sub") && name != "p.bmp" && name != "q.bmp" && name != "night.csv")
            names.append(name);
    EXPECT_EQ(names, c.written);
}

const SessionCase sessionCases[] = {
    {"output_is_a_later_lines_photo", "p.bmp,q.bmp,494,856,557,930\nq.bmp,mq.bmp,494,856,557,930\n",
     "line 1: the output q.bmp is the photo of line 2;", {"mq.bmp"}},
    {"output_is_an_earlier_lines_photo", "p.bmp,mp.bmp,494,856,557,930\nq.bmp,./p.bmp,494,856,557,930\n",
     "line 2: the output \\./p.bmp is the photo of line 1;", {"mp.bmp"}},
    {"output_is_a_refused_lines_photo", "q.bmp,mq.png,99999,172,673,98\np.bmp,q.bmp,494,856,557,930\n",
     "line 1: click1col: expected a pixel position|line 2: the output q.bmp is the photo of line 1;", {}},
    {"output_is_the_photo_of_a_line_of_too_few_fields", "p.bmp,mp.bmp,494,856,557,930\nq.bmp,mq.bmp\n"
     "p.bmp,q.bmp,494,856,557,930\n",
     "line 2: expected 6 to 16 fields|line 3: the output q.bmp is the photo of line 2;", {"mp.bmp"}},
    {"output_is_its_own_photo", "p.bmp,p.bmp,494,856,557,930\nq.bmp,mq.bmp,494,856,557,930\n",
     "line 1: the output p.bmp is the photo of line 1;", {"mq.bmp"}},
    {"two_lines_one_output",
     "photo,output,click1col,click1row,click2col,click2row\np.bmp,m.bmp,494,856,557,930\n"
     "q.bmp,mq.bmp,494,856,557,930\nq.bmp,sub/../m.bmp,494,856,557,930\n",
     "line 2: the output m.bmp is also the output of line 4;"
     "|line 4: the output sub/\\.\\./m.bmp is also the output of line 2;",
     {"mq.bmp"}},
    // Refused before any folder is made for them.
    {"two_lines_one_output_in_a_new_folder",
     "p.bmp,new/m.bmp,494,856,557,930\nq.bmp,new/./m.bmp,494,856,557,930\n",
     "line 1: the output new/m.bmp is also the output of line 2;"
     "|line 2: the output new/\\./m.bmp is also the output of line 1;",
     {}},
    {"a_line_naming_a_pipe", "sub/pipe,m.bmp,494,856,557,930\nq.bmp,mq.bmp,494,856,557,930\n",
     "line 1: .*is not a regular file", {"mq.bmp"}},
    // A close-up's rough centre needs the command's scale.
    {"a_close_up_rough_centre_without_a_scale",
     "photo,output,click1col,click1row,click2col,click2row,near\np.bmp,mp.bmp,494,856,557,930,Copernicus\n"
     "q.bmp,mq.bmp,494,856,557,930,\n",
     "line 2: near: a close-up needs its scale: give --photo-scale, or --focal-length and --pixel-size", {"mq.bmp"}},
    {"a_click_of_1e400", "p.bmp,mp.bmp,1e400,856,557,930\nq.bmp,mq.bmp,494,856,557,930\n",
     "line 1: click1col: expected a pixel position from 0 to 32767, got \"1e400\"", {"mq.bmp"}},
    {"a_line_without_clicks", "p.bmp,mp.bmp,,,,\nq.bmp,mq.bmp,494,856,557,930\n",
     "line 1: the line gives no clicks; give them, or --auto to register the photo without", {"mq.bmp"}},
    {"a_latitude_beyond_the_pole", "p.bmp,mp.bmp,494,856,557,930,,,,,,,,,0,91\n",
     "line 1: mapcentrelat: expected a latitude", {}},
    {"empty_file", "", "night.csv holds no line to develop", {}},
    {"only_a_header", "photo,output,click1col,click1row,click2col,click2row\n", "night.csv holds no line to develop", {}},
    {"an_unclosed_quote", "\"p.bmp,mp.bmp,494,856,557,930\n", "line 1: a quoted field is not closed", {}},
    // Sound sessions: every ending of lines, and quoted fields as RFC 4180 writes them.
    {"lines_ended_by_cr_alone", "photo,output,click1col,click1row,click2col,click2row\rp.bmp,mp.bmp,494,856,557,930\r"
                                "q.bmp,mq.bmp,494,856,557,930", "", {"mp.bmp", "mq.bmp"}},
    {"lines_ended_by_cr_lf", "p.bmp,mp.bmp,494,856,557,930\r\nq.bmp,mq.bmp,494,856,557,930\r\n", "",
     {"mp.bmp", "mq.bmp"}},
    {"quoted_fields", "\"p.bmp\",\"m,\"\"1\"\".bmp\",494,\"856\",557,930\n", "", {"m,\"1\".bmp"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SessionCheck, testing::ValuesIn(sessionCases));

// However many lines share one output, each line's message names a few of
// the others and counts the rest.
TEST(SessionOutputs, manyLinesOfOneOutputAreRefusedInShortMessages)
{
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    QByteArray csv;
    for (int n = 0; n < 3000; ++n)
        csv += "p.bmp,m.bmp,494,856,557,930\n";
    writeFile(folder.filePath("night.csv"), csv);
    const Outcome outcome = developIn(folder.path(), {"--batch", "night.csv", "--map-size", "60,60"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err.count('\n'), 3001);
    EXPECT_LT(outcome.err.size(), 3001 * 120) << outcome.err.left(1000).toStdString();
    EXPECT_TRUE(outcome.err.contains("line 3000: the output m.bmp is also the output of line 1, 2, 3, 4, 5 and 2994 more;"))
        << outcome.err.right(1000).toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"night.csv", "p.bmp"}));
}

// Files that are no session's list of photos, refused as a whole in one
// line: one far beyond any session (before it is read, rather than taking
// gigabytes a line at a time), and binary files.
struct SessionFileCase {
    const char* name;
    QByteArray bytes;
    qint64 size;  // the file's size, zeros after the bytes
    const char* refusal;
};

void PrintTo(const SessionFileCase& c, std::ostream* os) { *os << c.name; }

class SessionFile : public testing::TestWithParam<SessionFileCase> {};

TEST_P(SessionFile, isRefusedAsAWholeAndNothingIsWritten)
{
    const SessionFileCase& c = GetParam();
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    QFile csv(folder.filePath("night.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(c.bytes);
    ASSERT_TRUE(csv.resize(std::max(c.size, qint64(c.bytes.size()))));
    csv.close();
    const Outcome outcome = developIn(folder.path(), {"--batch", "night.csv", "--map-size", "60,60"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.contains(c.refusal)) << outcome.err.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"night.csv", "p.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionFile,
    testing::Values(
        SessionFileCase{"larger_than_any_session", "p.bmp,m.bmp,494,856,557,930\n", (4 << 20) + 1,
                        "night.csv is larger than 4 MiB"},
        SessionFileCase{"a_picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), 4096,
                        "night.csv is not a text file"},
        SessionFileCase{"a_nul_ending_a_line", QByteArray("p.bmp,m.bmp,494,856,557,930\0\n", 29), 0,
                        "night.csv is not a text file"}));

// The entries of `folder` as the bytes of their names.
QList<QByteArray> entryBytes(const QString& folder)
{
    QList<QByteArray> names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    while (dirent* entry = dir ? readdir(dir) : nullptr)
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names.append(entry->d_name);
    if (dir)
        closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DevelopNames, keepNamesThatAreNotUtf8AsTheirBytes)
{
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    // Latin-1 names, as an old camera or a copy from another system leaves them.
    ASSERT_EQ(rename(QFile::encodeName(folder.filePath("p.bmp")).constData(),
                     (QFile::encodeName(folder.path()) + "/p\xe9.bmp").constData()), 0);
    const QString script = QStringLiteral("exec \"$0\" \"$(printf 'p\\351.bmp')\" \"$(printf 'm\\377.bmp')\" "
                                          "--map-size 60,60 ") + clicks.join(' ');
    const Outcome outcome = runProgram("/bin/sh", {"-c", script, QStringLiteral(MOON_DEVELOP_BINARY)}, folder.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(entryBytes(folder.path()), (QList<QByteArray>{"m\xff.bmp", "p\xe9.bmp"}));
    // Qt decodes these names to other bytes and so cannot remove them: the
    // folder is emptied by the names' own bytes before it goes.
    for (const QByteArray& name : entryBytes(folder.path()))
        unlink((QFile::encodeName(folder.path()) + '/' + name).constData());
}

// The wait status of `program` with `arguments`, run in `folder`.
int waitStatus(const QString& program, const QStringList& arguments, const QString& folder)
{
    std::vector<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray where = QFile::encodeName(folder);
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        if (chdir(where.constData()) == 0)
            execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

struct InterruptCase {
    const char* what;
    int signal;
    QStringList arguments;  // in a folder of p.bmp, the maps m.* of last night and sessions night.csv, tiffs.csv
    int fsync = 1;           // the signal comes at this put on disk
    QStringList finished{};  // the maps put on disk before it, each whole
};
void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.what; }

class InterruptedWrite : public testing::TestWithParam<InterruptCase> {};

// The map `name` of p.bmp, as the program writes it in a folder of its own.
QByteArray developedAlone(const QString& name)
{
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    developIn(folder.path(), QStringList{"p.bmp", name} + clicks + QStringList{"--map-size", "200,200"});
    return snapshot(folder.path())[name];
}

// The signal comes when the program puts a file on disk (the first time,
// unless said): the map's temporary, whole, before its rename over the old
// map. The program ends by that signal, and the folder is as it was, but for
// the maps finished before: no temporary, the old map kept.
TEST_P(InterruptedWrite, removesTheTemporaryAndEndsByTheSignal)
{
    const InterruptCase& c = GetParam();
    const QString strace = QStringLiteral(MOON_STRACE_BINARY);
    if (!QFileInfo(strace).isExecutable())
        GTEST_SKIP() << "strace is not installed; the interrupted write is left untested";
    QTemporaryDir folder;
    if (waitStatus(strace, {"-o", "/dev/null", "/bin/true"}, folder.path()) != 0)
        GTEST_SKIP() << "strace cannot trace a program here; the interrupted write is left untested";
    writePhoto(folder.filePath("p.bmp"));
    for (const char* map : {"m.bmp", "m.png", "m.tif", "m.fits"})
        writeFile(folder.filePath(map), "the map of last night");
    writeFile(folder.filePath("night.csv"), "p.bmp,m.bmp,494,856,557,930\np.bmp,new.png,494,856,557,930\n");
    writeFile(folder.filePath("tiffs.csv"),
              "p.bmp,m.tif,494,856,557,930\np.bmp,new.tif,494,856,557,930\np.bmp,m.png,494,856,557,930\n");
    auto expected = snapshot(folder.path());
    for (const QString& map : c.finished)
        expected[map] = developedAlone(map);

    const int status = waitStatus(
        strace, QStringList{"-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                            QStringLiteral("inject=fsync:signal=%1:when=%2").arg(c.signal).arg(c.fsync),
                            MOON_DEVELOP_BINARY}
                    + c.arguments + QStringList{"--map-size", "200,200"},
        folder.path());
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "wait status " << status;
    const auto found = snapshot(folder.path());
    EXPECT_TRUE(found == expected) << differingEntries(found, expected);
}

const InterruptCase interruptCases[] = {
    {"bmp_by_ctrl_c", SIGINT, QStringList{"p.bmp", "m.bmp"} + clicks},
    {"png_by_kill", SIGTERM, QStringList{"p.bmp", "m.png"} + clicks},
    {"tiff_by_kill", SIGTERM, QStringList{"p.bmp", "m.tif"} + clicks},
    {"fits_by_a_closed_terminal", SIGHUP, QStringList{"p.bmp", "m.fits"} + clicks},
    // The session's first map is there and skipped; the second is interrupted.
    {"session_skipping_existing_maps", SIGINT, {"--batch", "night.csv", "--skip-existing"}},
    // The first map is written while the second is unfolded, the second while
    // the third is: the first is there whole, the others not at all.
    {"session_at_its_second_map", SIGTERM, {"--batch", "tiffs.csv"}, 2, {"m.tif"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedWrite, testing::ValuesIn(interruptCases));

// A float photo whose finite pixels are all 0 and the others infinite (1e300
// in 32 bits): the registration's check stretches a range of no span without
// dividing by it, and the map is written.
TEST(FloatPhoto, ofOneFiniteValueBesideInfinitiesDevelops)
{
    QTemporaryDir folder;
    QByteArray row;
    for (int x = 0; x < 700; ++x)
        row += x < 350 ? QByteArray(4, '\0') : QByteArray("\x7f\x80\0\0", 4);
    writeFile(folder.filePath("flat.fits"),
              fitsHeader({"SIMPLE  =                    T", "BITPIX  =                  -32",
                          "NAXIS   =                    2", "NAXIS1  =                  700",
                          "NAXIS2  =                 1000"})
                  + row.repeated(1000) + QByteArray(2880 - 700 * 1000 * 4 % 2880, '\0'));
    const Outcome outcome =
        developIn(folder.path(), QStringList{"flat.fits", "map.tif", "--map-size", "60,60"} + clicks);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, QString());
    EXPECT_TRUE(QFileInfo(folder.filePath("map.tif")).isFile());
}

TEST(DevelopForce, replacesAWriteProtectedMapAndKeepsItsPermissions)
{
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    writeFile(folder.filePath("map.bmp"), "the map of last night");
    ASSERT_EQ(chmod(QFile::encodeName(folder.filePath("map.bmp")).constData(), 0444), 0);
    const Outcome outcome = developIn(folder.path(), QStringList{"p.bmp", "map.bmp", "--force", "--map-size", "60,60"} + clicks);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(QImage(folder.filePath("map.bmp")).size(), QSize(61, 61));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(folder.filePath("map.bmp")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

// A session whose header names its columns in another order, or leaves some
// out, develops the maps the same line in the positional form gives.
TEST(SessionHeader, takesEveryColumnByItsName)
{
    struct Case {
        const char* named;       // a header and a line
        const char* positional;  // the same line without a header
    };
    const Case cases[] = {
        // By position 6.3,-6.8 would be reference 1's longitude and latitude.
        {"photo,output,click1col,click1row,click2col,click2row,viewlon,viewlat\np.bmp,m.bmp,494,856,557,930,6.3,-6.8\n",
         "p.bmp,m.bmp,494,856,557,930,,,,,6.3,-6.8\n"},
        {"photo,output,click2col,click2row,click1col,click1row\np.bmp,m.bmp,557,930,494,856\n",
         "p.bmp,m.bmp,494,856,557,930\n"},
        {"Photo,MAPH,output,mapw,click1col,click1row,click2col,click2row,time\n"
         "p.bmp,50,m.bmp,70,494,856,557,930\n",
         "p.bmp,m.bmp,494,856,557,930,,,,,,,70,50\n"},
        {"photo,output,click1col,click1row,click2col,click2row,pointlon,pointlat,pointcol,pointrow\n"
         "p.bmp,m.bmp,494,856,557,930,-11.36,-43.31,489.63,798.51\n",
         "p.bmp,m.bmp,494,856,557,930,,,,,,,,,,,489.63,798.51,-11.36,-43.31\n"},
    };
    for (const Case& c : cases) {
        std::map<QString, QByteArray> maps;
        QString reports[2];
        for (int form = 0; form < 2; ++form) {
            QTemporaryDir folder;
            writePhoto(folder.filePath("p.bmp"));
            writeFile(folder.filePath("night.csv"), form == 0 ? c.named : c.positional);
            const Outcome outcome = developIn(folder.path(), {"--batch", "night.csv", "--map-size", "60,60"});
            EXPECT_EQ(outcome.exitCode, 0) << c.named << outcome.err.toStdString();
            reports[form] = outcome.out;
            maps[form == 0 ? "named" : "positional"] = snapshot(folder.path())["m.bmp"];
        }
        EXPECT_FALSE(maps["named"].isEmpty()) << c.named;
        EXPECT_EQ(maps["named"], maps["positional"]) << c.named;
        EXPECT_EQ(reports[0], reports[1]) << c.named;
    }
}

// A map's name may be as long as the system allows: its temporary name,
// beside it until the rename, is cut short to fit.
TEST(DevelopNames, takeOutputNamesUpToTheLongestTheSystemAllows)
{
    for (const int length : {249, 252, 255}) {
        QTemporaryDir folder;
        writePhoto(folder.filePath("p.bmp"));
        const QString name = QString(length - 4, 'm') + ".bmp";
        const Outcome outcome = developIn(folder.path(), QStringList{"p.bmp", name, "--map-size", "60,60"} + clicks);
        EXPECT_EQ(outcome.exitCode, 0) << length << ": " << outcome.err.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{name, "p.bmp"})) << length;
    }
}

// moon-develop in the language of the user's locale, Japanese or English: its
// option errors, the lines of a session's report, the failures of the layers
// below and --help. Each case expects one line of `stream` in each language.
TEST(DevelopLanguage, isTheLocales)
{
    struct Case {
        QStringList arguments;
        QString Outcome::*stream;
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {QStringList{"absent.bmp", "m.bmp"} + clicks, &Outcome::err, "moon-develop: 「absent.bmp」が見つかりません。",
         "moon-develop: absent.bmp was not found."},
        {{"--bogus"}, &Outcome::err, "moon-develop: --bogus というオプションはありません。詳しくは --help を参照してください",
         "moon-develop: unknown option --bogus (see --help)"},
        {{"--threads", "0", "p.bmp", "m.bmp"}, &Outcome::err,
         "moon-develop: --threads: スレッド数を 1 から 1024 の整数で指定してください（指定：\"0\"）。詳しくは --help を参照してください",
         "moon-develop: --threads: expected a whole number of threads from 1 to 1024, got \"0\" (see --help)"},
        {{"--ref1", "400,0", "p.bmp", "m.bmp"}, &Outcome::err,
         "moon-develop: --ref1: 経度を -360 から 360 の度数で指定してください（指定：\"400\"）。詳しくは --help を参照してください",
         "moon-develop: --ref1: expected a longitude in degrees from -360 to 360, got \"400\" (see --help)"},
        {{"--batch", "s.csv", "--map-size", "60,60"}, &Outcome::out, "展開図: 61 x 61 画素を「m.bmp」に書き出しました",
         "map: 61 x 61 pixels written to m.bmp"},
        {{"--batch", "s.csv", "--map-size", "60,60"}, &Outcome::err, "  3 行目: 欄は 6 から 16 個、さらに点ごとに 4 個必要です（2 個あります）",
         "  line 3: expected 6 to 16 fields, then four for each further point, got 2"},
        {{"--help"}, &Outcome::out, "使い方: moon-develop PHOTO OUT.bmp --click1 COL,ROW --click2 COL,ROW [オプション]",
         "Usage: moon-develop PHOTO OUT.bmp --click1 COL,ROW --click2 COL,ROW [options]"},
    };
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    QFile session(folder.filePath("s.csv"));
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    session.write("photo,output,click1col,click1row,click2col,click2row\np.bmp,m.bmp,494,856,557,930\np.bmp,n.bmp\n");
    session.close();
    const QByteArray testLocale = qgetenv("LC_ALL");
    for (const Case& c : cases) {
        for (const auto& [locale, line] : {std::pair("ja_JP.UTF-8", c.japanese), std::pair("C.UTF-8", c.english),
                                           std::pair("en_GB.UTF-8", c.english)}) {
            qputenv("LC_ALL", locale);  // the program's environment is the test's
            const Outcome outcome = runDevelop(c.arguments, {}, folder.path());
            EXPECT_TRUE((outcome.*c.stream).split('\n').contains(QString::fromUtf8(line)))
                << locale << " " << c.arguments.join(' ').toStdString() << ":\n" << (outcome.*c.stream).toStdString();
        }
    }
    qputenv("LC_ALL", testLocale);
}

// Registrations that cannot be the photo's are developed, with a warning that says why.
TEST(DevelopWarnings, nameARegistrationThatDoesNotFitThePhoto)
{
    struct Case {
        QStringList clicks;
        const char* warning;  // empty for none
    };
    const Case cases[] = {
        {clicks, ""},
        // The window's Y given as rows from the top.
        {{"--click1", "494,143", "--click2", "557,69"}, "% of the photo's bright pixels lie outside the disc"},
        {{"--click1", "20,20", "--click2", "557,930"}, ": click 1 falls on a dark pixel (20,20)"},
    };
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    for (const Case& c : cases) {
        // The photo is looked at on several threads, to the same words on one.
        QString onOneThread;
        for (const char* threads : {"1", "7"}) {
            const Outcome outcome = developIn(
                folder.path(), QStringList{"p.bmp", "m.bmp", "--map-size", "60,60", "--threads", threads} + c.clicks);
            EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
            if (c.warning[0])
                EXPECT_TRUE(outcome.err.startsWith("moon-develop: warning: p.bmp: ") && outcome.err.contains(c.warning))
                    << outcome.err.toStdString();
            else
                EXPECT_EQ(outcome.err, QString());
            if (onOneThread.isNull())
                onOneThread = outcome.err;
            else
                EXPECT_EQ(outcome.err, onOneThread) << threads << " threads";
        }
    }
}

// Sets `key` of the registration saved in `fileName` to `value`, as a hand edits it.
void editSavedRegistration(const QString& fileName, const char* key, double value)
{
    QFile saved(fileName);
    ASSERT_TRUE(saved.open(QIODevice::ReadWrite));
    QJsonObject registration = QJsonDocument::fromJson(saved.readAll()).object();
    registration[QLatin1String(key)] = value;
    ASSERT_TRUE(saved.resize(0));
    saved.write(QJsonDocument(registration).toJson());
}

// A saved registration edited to a scale no photograph shows is developed with
// the warning naming the file as the disc's source, its radius in a few figures.
TEST(DevelopWarnings, nameTheRegistrationFilesDiscInAFewFigures)
{
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    const QStringList map{"p.bmp", "m.bmp", "--map-size", "60,60"};
    ASSERT_EQ(developIn(folder.path(), map + clicks + QStringList{"--save-registration", "r.json"}).exitCode, 0);
    editSavedRegistration(folder.filePath("r.json"), "scale", 1e300);
    const Outcome outcome = developIn(folder.path(), map + QStringList{"--registration", "r.json"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.contains("comes near the limb of the disc the registration file gives (centre 601,500 "
                                     "with y up, radius 1e+300 pixels)"))
        << outcome.err.toStdString();
    EXPECT_LT(outcome.err.size(), 300) << outcome.err.toStdString();
}

// A saved registration whose disc misses the photo's Moon asks whether the
// file belongs to the photo, not about clicks the run was not given; in the
// user's language.
TEST(DevelopWarnings, askWhetherARegistrationFileThatDoesNotFitIsThePhotos)
{
    QTemporaryDir folder;
    writePhoto(folder.filePath("p.bmp"));
    const QStringList map{"p.bmp", "m.bmp", "--map-size", "60,60"};
    // Clicks given as rows from the bottom, their registration saved.
    ASSERT_EQ(developIn(folder.path(), map + QStringList{"--click1", "494,143", "--click2", "557,69",
                                                         "--save-registration", "r.json"})
                  .exitCode,
              0);
    const QByteArray testLocale = qgetenv("LC_ALL");
    for (const auto& [locale, question] :
         {std::pair("C.UTF-8", "was the registration file saved from another photo, or from one of another size?"),
          std::pair("ja_JP.UTF-8", "位置合わせファイルは別の写真、または大きさの違う写真から保存されたものではありませんか？")}) {
        qputenv("LC_ALL", locale);  // the program's environment is the test's
        const Outcome outcome = developIn(folder.path(), map + QStringList{"--registration", "r.json"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(QString::fromUtf8(question))) << locale << ":\n" << outcome.err.toStdString();
        EXPECT_FALSE(outcome.err.contains("--xy1")) << locale << ":\n" << outcome.err.toStdString();
    }
    qputenv("LC_ALL", testLocale);
    // A centre edited to lie 1e300 radii away asks the same.
    editSavedRegistration(folder.filePath("r.json"), "centreX", 1e308);
    const Outcome far = developIn(folder.path(), map + QStringList{"--registration", "r.json"});
    EXPECT_EQ(far.exitCode, 0) << far.err.toStdString();
    EXPECT_TRUE(far.err.contains("100% of the photo's bright pixels lie outside the disc the registration file gives "
                                 "(centre 1e+308,"))
        << far.err.toStdString();
}

// Qt's image conversion hands a large picture to pool threads and waits for
// them; where no thread can be started (a limit on processes) it would wait
// for ever. A BMP map of a grey photo, converted to 24 bits, is written all
// the same. The limit binds only a user without privileges: as root the
// child becomes nobody.
TEST(DevelopWithoutThreads, writesABmpMapOnTheCallingThread)
{
    QTemporaryDir folder;
    ASSERT_TRUE(photo().convertToFormat(QImage::Format_Grayscale8).save(folder.filePath("grey.png")));
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const auto oneProcess = [] {
        const rlimit processes{1, 1};
        setrlimit(RLIMIT_NPROC, &processes);
        becomeNobody();
    };
    const Outcome outcome =
        runDevelop(QStringList{"grey.png", "map.bmp", "--map-size", "700,700"} + clicks, oneProcess, folder.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(QImage(folder.filePath("map.bmp")).size(), QSize(701, 701));
}

// However little memory the run is given, it develops the map or says that
// memory ran short, in one line with exit status 1, and leaves nothing behind:
// wherever the allocation fails (reading the photo, its levels for the limb,
// the map, a writer on its helper threads, GDAL's libraries).
TEST(DevelopShortOfMemory, saysSoInOneLineAndLeavesNothingBehind)
{
    QTemporaryDir folder;
    for (const char* photo : {"moon-north-up.bmp", "moon-south-up.bmp"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOON_SAMPLES_DIR "/") + photo, folder.filePath(photo)));
    writeFile(folder.filePath("s.csv"), "moon-north-up.bmp,,494,856,557,930\nmoon-south-up.bmp,,730,172,673,98\n");
    const auto before = snapshot(folder.path());
    const QStringList limb{"moon-north-up.bmp", "--limb", "--click1", "494,856", "--map-size", "1600,1600"};
    const std::pair<const char*, QStringList> runs[] = {
        {"m.png", QStringList{limb[0], "m.png"} + limb.mid(1)},
        {"m.tif", QStringList{limb[0], "m.tif"} + limb.mid(1)},
        {"m.bmp", QStringList{limb[0], "m.bmp"} + limb.mid(1)},
        {"m.fits", QStringList{limb[0], "m.fits"} + limb.mid(1)},
        // The exposure survey and the compositor.
        {"mosaic.png", {"--batch", "s.csv", "--mosaic", "mosaic.png", "--map-size", "1000,1000"}},
    };
    int short_ = 0;
    for (const auto& [map, arguments] : runs) {
        // From too little for the program's own libraries up to enough for the map.
        bool written = false;
        for (rlim_t megabytes = 72; !written && megabytes <= 1024; megabytes += 32) {
            const Outcome outcome = developIn(folder.path(), arguments, megabytes << 20);
            const std::string run = std::string(map) + " in " + std::to_string(megabytes) + " MB: ";
            written = outcome.exitCode == 0;
            if (written || (outcome.exitCode == 127 && outcome.err.contains("error while loading shared libraries")))
                continue;
            ++short_;
            EXPECT_EQ(outcome.exitCode, 1) << run << outcome.err.toStdString();
            EXPECT_TRUE(outcome.err.contains("ot enough memory")) << run << outcome.err.toStdString();
            EXPECT_EQ(outcome.err.count('\n'), 1) << run << outcome.err.toStdString();
            EXPECT_TRUE(snapshot(folder.path()) == before) << run;
        }
        EXPECT_TRUE(written) << map;
        QFile::remove(folder.filePath(map));
    }
    EXPECT_GT(short_, 0);
}

// A tmpfs of 1 MiB, mounted for the test where the machine lets it.
class SmallDisk : public testing::Test {
protected:
    void SetUp() override
    {
        if (mount("tmpfs", QFile::encodeName(disk.path()).constData(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno)
                         << "); the full disk is left untested";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            umount(QFile::encodeName(disk.path()).constData());
    }
    QTemporaryDir disk;
    bool mounted = false;
};

TEST_F(SmallDisk, fullDiskIsNamedAndTheOldMapKept)
{
    QTemporaryDir photos;
    writePhoto(photos.filePath("p.bmp"));
    // Qt's writer, GDAL's and cfitsio's (a PNG of this map fits the disk).
    for (const char* name : {"map.bmp", "map.tif", "map.fits"}) {
        writeFile(disk.filePath(name), "the map of last night");
        // Rows of 18 KB, larger than the writer's buffer, 1.8 MB in all.
        const Outcome outcome = developIn(photos.path(), QStringList{"p.bmp", disk.filePath(name), "--map-size",
                                                                      "6000,100"} + clicks);
        EXPECT_EQ(outcome.exitCode, 1) << name;
        EXPECT_TRUE(outcome.err.contains("the disk is full")) << outcome.err.toStdString();
        EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
        auto after = snapshot(disk.path());
        EXPECT_EQ(after.size(), 1u) << name;
        EXPECT_EQ(after[name], QByteArray::number(S_IFREG) + ":the map of last night");
        QFile::remove(disk.filePath(name));
    }
}

// The disk filled but for the page a small map takes: the label layer or the
// saved registration beside it finds no room, and is told, not left empty.
TEST_F(SmallDisk, fileBesideTheMapOnAFullDiskIsToldAndNotLeftEmpty)
{
    QTemporaryDir photos;
    writePhoto(photos.filePath("p.bmp"));
    QFile fill(disk.filePath("fill"));
    ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
    ASSERT_EQ(fill.write(QByteArray((256 - 1) * 4096, '\0')), (256 - 1) * 4096);
    fill.close();
    const QString labels = disk.filePath("m.geojson");
    const QString saved = disk.filePath("m.json");
    const struct {
        QStringList options;
        QString file;
        QString told;
    } cases[] = {
        {{"--labels"}, labels, "--labels: Cannot write " + labels + ": the disk is full; the map was written"},
        {{"--save-registration", saved}, saved, "--save-registration " + saved + ": cannot write it ("},
    };
    for (const auto& c : cases) {
        const Outcome outcome = developIn(photos.path(), QStringList{"p.bmp", disk.filePath("m.png"), "--map-size",
                                                                      "20,20"} + c.options + clicks);
        EXPECT_EQ(outcome.exitCode, 1) << c.file.toStdString();
        EXPECT_TRUE(outcome.err.contains(c.told)) << outcome.err.toStdString();
        EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.file)) << c.file.toStdString();
        QFile::remove(disk.filePath("m.png"));
    }
}

TEST_F(SmallDisk, coverageOnAFullDiskSaysTheMosaicIsWritten)
{
    QTemporaryDir photos;
    writePhoto(photos.filePath("p.bmp"));
    writeFile(photos.filePath("s.csv"), "p.bmp,,494,856,557,930\n");
    // 1.2 MB of coverage.
    const Outcome outcome = developIn(photos.path(), {"--batch", "s.csv", "--mosaic", "m.png", "--coverage",
                                                      disk.filePath("c.bmp"), "--map-size", "999,399"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.err.contains("the mosaic is written to m.png, but not its coverage: ")
                && outcome.err.contains("the disk is full"))
        << outcome.err.toStdString();
    EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
    EXPECT_EQ(QImage(photos.filePath("m.png")).size(), QSize(1000, 400));
    EXPECT_TRUE(snapshot(disk.path()).empty());
}

}  // namespace
}  // namespace moon
