#include "map_projection.h"
#include "options.h"
#include "translations.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>
#include <vector>

namespace moon {
namespace {

// What --help says of a projection beside its name; a projection without a
// row here is listed by its name alone.
struct ProjectionLabel {
    const char* name;   // the projection's own name
    const char* label;  // English, translated when shown
};

constexpr ProjectionLabel projectionLabels[] = {
    {"sinusoidal", QT_TRANSLATE_NOOP("moon", "equal-area, as the window draws it")},
    {"orthographic", QT_TRANSLATE_NOOP("moon", "the region seen from straight above its centre")},
    {"equirectangular", QT_TRANSLATE_NOOP("moon", "simple cylindrical")},
    {"stereographic", QT_TRANSLATE_NOOP("moon", "conformal, for the poles")},
};

// An option's text wrapped as the rest of the help is: lines of 80 columns
// at most, the first after the option's name, the others indented to column
// 26. Lines break at spaces and between the characters of Japanese text, two
// columns each, though never before its closing punctuation nor after its
// opening.
QString helpParagraph(const QString& option, const QString& text)
{
    constexpr int width = 80;
    const QString indent(25, QLatin1Char(' '));
    const auto wide = [](QChar c) { return c.unicode() >= 0x2E80; };
    const auto mayBreak = [&](QChar before, QChar after) {
        return (wide(before) || wide(after)) && !QStringLiteral("、。）」").contains(after)
               && !QStringLiteral("（「").contains(before);
    };
    const auto columns = [&](const QString& word) {
        return std::accumulate(word.begin(), word.end(), 0, [&](int sum, QChar c) { return sum + (wide(c) ? 2 : 1); });
    };
    // The text in words that no line breaks, each with whether a space led to it.
    std::vector<std::pair<QString, bool>> words;
    bool spaced = false;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(' ')) {
            spaced = true;
            continue;
        }
        if (words.empty() || spaced || mayBreak(text[i - 1], text[i]))
            words.emplace_back(QString(), spaced);
        words.back().first += text[i];
        spaced = false;
    }
    QString paragraph = (QStringLiteral("  ") + option).leftJustified(indent.size(), QLatin1Char(' '));
    int used = paragraph.size();
    bool lineStart = true;
    for (const auto& [word, space] : words) {
        const int needed = columns(word) + (space && !lineStart ? 1 : 0);
        if (!lineStart && used + needed > width) {
            paragraph += QLatin1Char('\n') + indent + word;
            used = indent.size() + columns(word);
        } else {
            paragraph += (space && !lineStart ? QStringLiteral(" ") : QString()) + word;
            used += needed;
        }
        lineStart = false;
    }
    return paragraph + QLatin1Char('\n');
}

// --projection's paragraph: every projection, with its label where it has one.
QString projectionOption()
{
    QStringList listed;
    for (Projection projection : projections) {
        const QString name = QLatin1String(projectionName(projection));
        const auto row = std::find_if(std::begin(projectionLabels), std::end(projectionLabels),
                                      [&](const ProjectionLabel& l) { return name == QLatin1String(l.name); });
        listed << (row == std::end(projectionLabels) ? name : tr("%1 (%2)").arg(name, tr(row->label)));
    }
    return helpParagraph(QStringLiteral("--projection NAME"),
                         tr("the map's projection about the map centre: %1 (%2)")
                             .arg(alternatives(listed), QLatin1String(projectionName(DevelopCommand{}.projection))));
}

}  // namespace

QString developUsage()
{
    // The man page is made from the English text (help2man runs in the C locale).
    return tr(
        "Usage: moon-develop PHOTO OUT.bmp --click1 COL,ROW --click2 COL,ROW [options]\n"
        "  or:  moon-develop --batch SESSION.csv [options]\n"
        "  or:  moon-develop --mosaic OUT --batch SESSION.csv [options]\n"
        "  or:  moon-develop --print-view-centre --time UTC [--site LON,LAT[,HEIGHT_M]]\n"
        "\n"
        "Unfolds the Moon's visible hemisphere in PHOTO into a sinusoidal (equal-area)\n"
        "map, north up, at the photo's scale, as the window's develop does, or into\n"
        "another projection (--projection). Two reference craters, clicked in the photo\n"
        "and of known selenographic position, fix the scale, rotation and disc centre.\n"
        "The map is written in the format OUT ends with: .bmp (24-bit), .png,\n"
        ".tif/.tiff, a GeoTIFF in the map's projection on the IAU 2015 Moon sphere, or\n"
        ".fits/.fit, bottom row first, with FITS WCS keywords on selenographic axes\n"
        "(SELN/SELT), the registration, the view centre and DATE-OBS from --time.\n"
        "PNG, TIFF and FITS maps keep the photo's depth and channels: a grey photo gives a\n"
        "grey map, a 16-bit one a 16-bit map (not to BMP), each pixel a photo pixel's\n"
        "value (nearest) or bilinear in that depth; a grid on a grey map is drawn in\n"
        "the grey of its colour. A FITS photo of floating-point or signed values gives\n"
        "a map of 32-bit floats (TIFF or FITS only), NaN where it shows no data.\n"
        "\n"
        "Registration and map (degrees unless said; defaults in brackets are the window's):\n"
        "  --click1 COL,ROW       where reference crater 1 lies in the photo: column from\n"
        "                         the left, row from the top, in pixels (required unless\n"
        "                         --point or --limb gives the registration)\n"
        "  --click2 COL,ROW       the same for reference crater 2 (likewise)\n"
        "  --xy1 X,Y              reference crater 1 as the window's boxes show it: X\n"
        "                         from the left, Y upward from the bottom row (in place\n"
        "                         of --click1; on a photo H pixels tall, ROW = H - 1 - Y)\n"
        "  --xy2 X,Y              the same for reference crater 2, in place of --click2\n"
        "  --ref1 LON,LAT         selenographic position of crater 1 (-13.9,-52.0)\n"
        "  --ref2 LON,LAT         selenographic position of crater 2 (-6.1,-66.2)\n"
        "  --view-centre LON,LAT  position at the centre of the disc, L0,B0 (6.3,-6.8)\n"
        "  --time UTC             take the view centre of this instant instead, rounded\n"
        "                         to 0.001 degree as the window's dialog writes it:\n"
        "                         2026-12-20T02:00:00Z, or the local time with its\n"
        "                         offset, 2026-12-20T11:00:00+09:00 (seconds may have a\n"
        "                         fraction); a warning when the Moon is below the\n"
        "                         horizon of --site then\n"
        "  --site LON,LAT[,HEIGHT_M]\n"
        "                         with --time (or the EXIF time --auto takes): the\n"
        "                         observer's place, degrees east and north and metres;\n"
        "                         without it the Earth's centre. An EXIF time or a\n"
        "                         session line's time with the Moon below its horizon\n"
        "                         is warned of (a camera's clock or time zone wrong)\n"
        "  --map-size W,H         map of W+1 x H+1 pixels (700,900)\n"
        "  --map-centre LON,LAT   position at the centre of the map (-10,-57)\n"
        "\n"
        "Registration beyond two clicks (the map is the two clicks' without these):\n"
        "  --point COL,ROW,LON,LAT\n"
        "                         a further reference point: where it lies in the\n"
        "                         photo, as --click1, and its selenographic position;\n"
        "                         repeatable. With --point the clicks and points are\n"
        "                         fitted by least squares (scale, rotation and a centre\n"
        "                         to a fraction of a pixel), two points at least; the\n"
        "                         report gives each point's residual and its residual\n"
        "                         when left out, and names a point that stands out\n"
        "  --mirrored             the photo is mirror-reversed (a star diagonal); with\n"
        "                         three points or more a photo of the other handedness\n"
        "                         is refused\n"
        "  --limb                 find the lit limb to a fraction of a pixel and take the\n"
        "                         disc's centre and radius (the scale) from it; the\n"
        "                         rotation comes from the clicks and points, one at least\n"
        "                         With --time only the half of the limb facing the Sun\n"
        "                         is used.\n"
        "  --refine               then match the photo against the albedo map drawn at\n"
        "                         the registration and adjust scale, rotation and centre\n"
        "                         to a fraction of a pixel; a photo that does not match\n"
        "                         (wrong view centre or reference, no Moon) is refused\n"
        "  --auto                 no clicks: find the disc from its lit limb, the Sun's\n"
        "                         direction from the lit side, the rotation and\n"
        "                         handedness by matching the photo against the albedo\n"
        "                         map over every rotation (with --time only near the\n"
        "                         one the Sun's direction gives; with --mirrored only\n"
        "                         mirror-reversed), then refine as --refine does; with no\n"
        "                         --time or --view-centre, the photo's EXIF time. A photo\n"
        "                         with no disc, an overexposed disc, light beyond the\n"
        "                         disc (two Moons), two rotations matching nearly as well\n"
        "                         or none matching is refused, and no map written. Not\n"
        "                         with --click1, --click2, --xy1, --xy2 or --point. With\n"
        "                         --batch: the lines with empty click fields; each\n"
        "                         frame's camera roll (rotation less the axis angle P of\n"
        "                         its time) chooses between two near-equal rotations of\n"
        "                         the next, and a frame whose roll differs by more than\n"
        "                         2 degrees is reported; a line without a time takes\n"
        "                         its photo's EXIF time, else --time\n"
        "  --mount KIND           with --batch --auto: equatorial (the default), the\n"
        "                         camera turning with the sky; or altaz, upright to the\n"
        "                         horizon, its roll then the rotation less P - q, the\n"
        "                         parallactic angle q at --site; or auto (with --site):\n"
        "                         the one of the two under which the frames' rolls\n"
        "                         scatter less, once they span 1 degree of q (until\n"
        "                         then, and all through a session too short for that,\n"
        "                         equatorial), reported with the frame that decides\n"
        "  --near LON,LAT         with --auto and --photo-scale: a close-up showing no limb,\n"
        "                         its middle roughly here (or a feature's name), matched\n"
        "                         against the albedo map lit as at --time (or the line's\n"
        "                         time, or the photo's EXIF time) over every rotation and\n"
        "                         place about it; refused without a time, or\n"
        "                         when featureless, ambiguous or matching too poorly;\n"
        "                         not with --mosaic, whose panels show other places\n"
        "  --photo-scale KM       with --near: kilometres per photo pixel at the disc\n"
        "                         centre, to a tenth or so; --mirrored for a mirror image\n"
        "  --focal-length MM, --pixel-size UM\n"
        "                         with --near, in place of --photo-scale: the scale is\n"
        "                         the pixel size over the focal length at the distance\n"
        "                         from the observer to --near at the photo's time\n"
        "  --albedo FILE          with --refine or --auto: the albedo map to match (the\n"
        "                         one installed with the program)\n"
        "  --camera MODEL         the camera every fit assumes: perspective (the default),\n"
        "                         a camera at the Moon's distance, from the ephemeris\n"
        "                         with --time (from the site with --site, which adds the\n"
        "                         refraction's squeeze at the Moon's altitude), else the\n"
        "                         mean distance; or parallel, the plain disc model\n"
        "  --save-registration FILE  write the registration used, as --json reports it,\n"
        "                         with its camera, view centre and the photo's size\n"
        "  --registration FILE    develop with a registration saved by\n"
        "                         --save-registration instead of fitting one (another\n"
        "                         channel or frame of the same framing and size)\n"
        "\n"
        "Drawing:\n")
        + projectionOption()
        + tr(
        "  --map-scale PX         map pixels per Moon radius (the photo's own: a map pixel\n"
        "                         spans what a photo pixel spans at the disc centre)\n"
        "  --far-side mirror|mask\n"
        "                         map pixels on the far hemisphere show the near-side\n"
        "                         pixel in front of them, as the window does (mirror),\n"
        "                         or black (mask), as do then the pixels beyond the\n"
        "                         projection's own domain (past a pole, or more than 180\n"
        "                         degrees of longitude from the central meridian)\n"
        "  --resample nearest|bilinear\n"
        "                         the nearest photo pixel, as the window does\n"
        "                         (nearest), or bilinear between the four around it\n"
        "  --grid DEG[,COLOUR]    draw parallels and meridians every DEG degrees, one\n"
        "                         pixel wide, in COLOUR: #RRGGBB or a name such as red\n"
        "                         (#FFFF00)\n"
        "  --threads N            rows and fits computed on N threads (every core);\n"
        "                         the registration and the map are the same for any N\n"
        "\n"
        "Crater names (the IAU's named lunar features, installed with the program):\n"
        "  --ref1 NAME            (and --ref2, --map-centre, --point COL,ROW,NAME) a\n"
        "                         feature's name in place of its LON,LAT: --ref1 Tycho,\n"
        "                         --point 490,799,\"Lambert A\" (case and accents\n"
        "                         forgiven; \"Lambert\" is Lambert, not Lambert A); in a\n"
        "                         session, a name in ref1lon, ref2lon, mapcentrelon or\n"
        "                         pointlon, its latitude's field empty. The report says\n"
        "                         which feature and where; a name the catalogue lacks\n"
        "                         is refused with up to five it may be\n"
        "  --catalogue FILE       look names up in FILE, a CSV of name,lon,lat,\n"
        "                         diameter_km,kind (the installed catalogue)\n"
        "\n"
        "Labels:\n"
        "  --labels [MIN_KM]      write the catalogue's features of at least MIN_KM km\n"
        "                         across (20) that lie on the map and on the photo's\n"
        "                         side of the Moon beside it, as MAP.geojson: points\n"
        "                         with name, kind, diameter_km, lon and lat, in the\n"
        "                         coordinate system of a TIFF or FITS map; a BMP or PNG\n"
        "                         map has none, and its labels lie in its pixels (x the\n"
        "                         column, y minus the row, from its top left corner)\n"
        "  --labels-burn          with --labels: also draw the names into a PNG copy of\n"
        "                         the map, MAP-labels.png, for a look without a GIS\n"
        "\n"
        "Measuring:\n"
        "  --measure COL1,ROW1,COL2,ROW2\n"
        "                         print the distance on the Moon (great circle, km)\n"
        "                         between two photo positions (as --click1 gives one)\n"
        "                         under the registration, with its error for half a\n"
        "                         pixel at each end; repeatable. With --time also the\n"
        "                         height of what casts a shadow from the first position\n"
        "                         to the second: h = R (cos e / cos(e + L/R) - 1), L the\n"
        "                         shadow's length, e the Sun's elevation at its end, R\n"
        "                         1737.4 km. The shadow's two ends are found on the photo\n"
        "                         within three pixels of the positions, along the Sun's\n"
        "                         direction through the second; where no shadow shows\n"
        "                         there, the positions as given count. Takes the PHOTO\n"
        "                         only and makes no map\n"
        "\n"
        "Sessions:\n"
        "  --batch FILE.csv       develop one photo per line of FILE.csv, whose fields\n"
        "                         are photo, output, click1col, click1row, click2col and\n"
        "                         click2row, optionally followed by ref1lon, ref1lat,\n"
        "                         ref2lon, ref2lat, viewlon, viewlat, mapw, maph,\n"
        "                         mapcentrelon and mapcentrelat, and by four fields for\n"
        "                         each further point: pointcol, pointrow, pointlon and\n"
        "                         pointlat. Empty or missing fields take the command\n"
        "                         line's values\n"
        "                         (or the defaults). A header line, whose first field is\n"
        "                         \"photo\", names the columns by those names in any\n"
        "                         order (a name it does not know refuses the file);\n"
        "                         lines starting with \"#\" are skipped;\n"
        "                         relative paths are taken from the CSV's folder. The\n"
        "                         file is read as RFC 4180 says: a field in double quotes\n"
        "                         may hold commas (\"raw/x,y.bmp\") and a quote written\n"
        "                         twice; lines may end in CR LF, LF or CR.\n"
        "                         A header that names a column \"time\" gives each line\n"
        "                         its own instant, as --time does (seen from --site): its\n"
        "                         view centre, in place of viewlon and viewlat, and in a\n"
        "                         mosaic its Sun. One named \"near\" gives a line with\n"
        "                         no clicks, under --auto with the close-up's scale, its\n"
        "                         rough centre as --near does (\"LON,LAT\" quoted, or a\n"
        "                         feature's name).\n"
        "                         Missing folders of the outputs are created.\n"
        "                         A failed line does not stop the others; the failures are\n"
        "                         listed at the end with their line numbers. The drawing\n"
        "                         options, --time, --site, --json and --progress apply to\n"
        "                         every line, and so do --skip-existing and --threads.\n"
        "\n"
        "Mosaics:\n"
        "  --mosaic OUT           with --batch: one map of every line's photo, each\n"
        "                         registered as --batch registers it (its clicks and\n"
        "                         points, --limb, --refine) from its own view centre,\n"
        "                         written to OUT (.bmp, .png, .tif or .fits), grey when\n"
        "                         every photo is, in 16 bits when one is; the lines'\n"
        "                         outputs and map fields are not used. --map-size,\n"
        "                         --map-centre, --projection, --map-scale, --grid and\n"
        "                         --resample shape the mosaic; its scale is the largest\n"
        "                         photo's unless --map-scale says. Each map pixel is the\n"
        "                         mean of the photos that show it on their near side,\n"
        "                         weighted by how face-on they see it (the cosine of the\n"
        "                         emission angle) and by the distance from their frame's\n"
        "                         edge, so that seams fade out; with --time or a time\n"
        "                         column only their sunlit sides count. Each photo is\n"
        "                         read twice, one at a time: to register and sample it,\n"
        "                         then to add it. A line that cannot be read or registered\n"
        "                         is named and left out (exit status 1); when no photo\n"
        "                         shows any of the map nothing is written.\n"
        "  --no-match             keep every photo's own levels; without it a gain and an\n"
        "                         offset for each photo, fitted by least squares on all\n"
        "                         overlaps at once, make the photos agree\n"
        "  --coverage FILE        also write which photo counts most at each pixel: red *\n"
        "                         256 + green its CSV line (0 where none), blue its\n"
        "                         emission angle in degrees\n"
        "\n"
        "Output:\n"
        "  --json                 report on stdout as JSON instead of text: the\n"
        "                         registration (scale in pixels per Moon radius, rotation\n"
        "                         in degrees and radians, centreX, centreY, mirrored,\n"
        "                         the method: clicks, points, limb, refined or auto; with a\n"
        "                         fit the points' residuals, their RMS, the edge's and\n"
        "                         the match's figures; with --auto what the search\n"
        "                         found), the view centre, the map and\n"
        "                         drawing options and the output file: JSON Lines, one\n"
        "                         compact object and a line feed per map\n"
        "  --progress             draw a progress bar on stderr, or, when stderr is not\n"
        "                         a terminal (a log file), write a line at each tenth;\n"
        "                         with --batch it also says which photograph of how\n"
        "                         many is being developed\n"
        "  --timings              say on stderr how long the photo took to load and\n"
        "                         register, the map to unfold and the file to write\n"
        "  --skip-existing        leave a map that exists already as it is and go on, so\n"
        "                         that an interrupted session resumes where it stopped\n"
        "                         (maps are only ever written whole)\n"
        "  --force                replace a map that is write-protected (made read-only\n"
        "                         by its owner), which is otherwise refused\n"
        "  --print-view-centre    with --time (and --site): print L0 and B0 in the Moon's\n"
        "                         mean Earth/polar axis frame, the position angle of\n"
        "                         the axis, the distance and the illuminated fraction,\n"
        "                         and develop nothing\n"
        "  --help                 show this text\n"
        "  --version              show the version\n"
        "\n"
        "Values may follow the option or an \"=\": --ref1 -13.9,-52.0 or --ref1=-13.9,-52.0\n"
        "\n"
        "Exit status: 0 when every map was written, 1 when a photo or map failed,\n"
        "2 for a command line that cannot be read.\n"
        "\n"
        "Examples:\n"
        "Run in a folder that holds samples/, the sample photographs: the repository's\n"
        "root, or a folder of your own into which the installed ones are copied by\n"
        "\n"
        "  cp -r /usr/share/moon-unfold/samples .\n"
        "\n"
        "  moon-develop samples/moon-north-up.bmp map.bmp --click1 494,856 --click2 557,930\n"
        "\n"
        "  moon-develop samples/moon-north-up.bmp map.bmp --xy1 494,143 --xy2 557,69 --progress\n"
        "\n"
        "  moon-develop samples/moon-south-up.bmp map.png --click1 730,172 --click2 673,98 --far-side mask --grid 10\n"
        "\n"
        "  moon-develop samples/moon-north-up.bmp map.tif --click1 494,856 --click2 557,930 --limb --refine\n"
        "\n"
        "  moon-develop samples/moon-south-up.bmp map.png --auto --json\n"
        "\n"
        "  moon-develop --batch samples/night.csv --resample bilinear --json > night.jsonl\n"
        "\n"
        "  moon-develop --mosaic night.png --batch samples/night.csv --map-size 1500,1400 --map-centre 0,0\n"
        "\n"
        "  moon-develop --print-view-centre --time 2026-12-20T21:00:00+09:00 --site 139.7,35.7,40\n");
}

}  // namespace moon
