// The command line of moon-develop, read into what develop needs: the photo, the
// output, the two clicks, the box texts (the window's texts at start unless
// given), how the map is drawn and how the run reports.
#pragma once

#include "apparent_moon.h"
#include "auto_registration.h"
#include "crater_catalogue.h"
#include "camera_choice.h"
#include "develop.h"
#include "session_time.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace moon {

// A reference point beyond the two clicks: where it lies in the photo and the
// texts of its longitude and latitude.
struct ReferenceClick {
    Click click;
    QString lon;
    QString lat;
};

// A position given by a feature's name: the option or field that gave it,
// the catalogue's feature and the longitude's text it set (none for a point).
struct NamedPlace {
    QString field;
    Crater crater;
    QString DevelopTexts::*lonText = nullptr;
};

// How the camera was carried through a session: turning with the sky, or
// upright to the horizon; or which of the two, as the frames' rotations say.
enum class Mount { equatorial, altAzimuth, fromFrames };

struct DevelopCommand {
    QString photo;
    QString output;
    Click click1;
    Click click2;
    int clicks = 2;  // how many of click1 and click2 were given, in that order
    // The clicks were given as the window's X,Y (--xy1, --xy2): y upward from
    // the photo's bottom row, as the window's boxes show a position.
    bool windowXY = false;
    // How the registration is fitted when not from the two clicks alone: over
    // these points as well by least squares, mirror-reversed, from the disc's
    // edge, refined against the albedo map (read from `albedo`, or the one
    // installed beside the program).
    std::vector<ReferenceClick> points;
    bool mirrored = false;
    bool limb = false;
    bool refine = false;
    // No clicks: the disc, rotation and handedness found on the photo, then
    // refined; with `rotationPrior`, a session's frames solved before.
    bool automatic = false;
    std::optional<RotationPrior> rotationPrior;
    Mount mount = Mount::equatorial;  // how a session's frames turn (camera_roll.h)
    // A close-up with no limb (--near, --photo-scale): found about this
    // rough centre (the texts of its longitude and latitude) at about this
    // many kilometres per photo pixel, or at the scale of this focal length
    // and pixel size at the Moon's distance then (--focal-length,
    // --pixel-size).
    QString nearLon, nearLat;
    std::optional<double> photoScaleKm;
    std::optional<double> focalLengthMm;
    std::optional<double> pixelSizeUm;
    // The camera the fits assume (--camera): perspective unless given.
    std::optional<CameraModel> camera;
    QString albedo;
    // Develop with the registration saved in this file instead of fitting one
    // (--registration); save the registration used to this one
    // (--save-registration).
    QString registrationFile;
    QString saveRegistration;
    QString catalogue;               // the crater catalogue names are looked up in; the installed one when empty
    std::vector<NamedPlace> names;   // the positions given by name, in the order given
    // --labels: the catalogue's features of at least this diameter beside the
    // map as a layer (MAP.geojson); with labelsBurned also drawn into a copy.
    std::optional<double> labelsMinDiameterKm;
    bool labelsBurned = false;
    // --measure: pairs of photo positions (as --click1 gives one) whose
    // distance on the Moon, and with `time` the height of what casts a shadow
    // from the first to the second, are printed; no map is made.
    std::vector<std::pair<Click, Click>> measures;
    DevelopTexts texts;
    // The map's projection (--projection), and its map pixels per Moon radius
    // (--map-scale) in place of the photo's own scale.
    Projection projection = Projection::sinusoidal;
    std::optional<double> mapScale;
    UnfoldOptions mapOptions;
    int threads = 1;  // every core unless given
    bool progress = false;
    bool skipExisting = false;  // leave maps that exist already as they are
    bool force = false;         // replace write-protected maps too
    bool timings = false;       // how long loading, unfolding and writing took, on stderr
    bool json = false;
    // The view centre of an instant, seen from the centre of the Earth or from a
    // site, in place of the view-centre texts.
    std::optional<UtcTime> time;
    TimeSource timeSource = TimeSource::command;  // what gave `time`
    std::optional<ObserverSite> site;
    // --view-centre was given: a session's photographs' EXIF times do not
    // replace it.
    bool viewCentreGiven = false;
    // The subsolar point of `time`, or of a session line's own time, for --limb
    // and the mosaic.
    std::optional<SelenoPosition> sun;
    // The position angle of the Moon's axis then, radians: with it a
    // session's camera roll is told apart from the Moon's own turn on the sky.
    std::optional<double> axisAngle;
    // The apparent Moon of that time, for the camera's distance and the
    // refraction's squeeze.
    std::optional<ApparentMoon> moon;
    bool printViewCentre = false;  // print the apparent Moon of `time` only
    QString batchFile;             // develop every line of this CSV file instead
    QString mosaic;                // with batchFile: one map of every line's photo, written here
    QString coverage;              // with mosaic: which photo counts most at each pixel, written here
    bool noMatch = false;          // with mosaic: keep every photo's own levels

    // Anything but the window's two-click registration asked for.
    bool fitsRegistration() const
    {
        return !points.empty() || mirrored || limb || refine || automatic || camera == CameraModel::perspective;
    }
    // The view centre and the Sun of the Moon at an instant (--time, or a
    // session line's time), in place of the view-centre texts.
    void takeApparentMoon(const ApparentMoon& moon);
};

// Either help or the version was asked for, or a command, or an error naming
// the culprit.
struct ParsedArguments {
    bool help = false;
    bool version = false;
    std::optional<DevelopCommand> command;
    QString error;
};

// Reads the arguments after the program name. Options take their value as the
// next argument or after "=", so negative numbers work both ways
// ("--ref1 -13.9,-52.0", "--ref1=-13.9,-52.0"). Every number must be a whole
// decimal number; the boxes then receive its text unchanged.
ParsedArguments parseDevelopArguments(const QStringList& arguments);

// True for a decimal number as the boxes take it: sign, digits, fraction, exponent.
bool isDecimalNumber(const QString& text);

// True for a text that stands for a feature's name where a position may be
// given: one holding a letter ("Tycho", "8 Homeward"); a mistyped number
// ("12;-5") is not.
bool isFeatureName(const QString& text);

// Puts the position of the feature `name` into `lon` and `lat`, as the
// catalogue gives it, and notes it in command.names as given by `field`;
// otherwise says why it cannot, after the field's name. `lonText` names
// `lon` among the command's texts, when it is one of them.
QString placeByName(const QString& field, const QString& name, QString& lon, QString& lat, DevelopCommand& command,
                    QString DevelopTexts::*lonText = nullptr);

// The rough centre of a close-up, "LON,LAT" or a feature's name, into
// command.nearLon and nearLat, or what is wrong with it; a name stands in
// nearLon, nearLat empty, until placeByName places it.
QString readNear(const QString& value, DevelopCommand& command);

// What a number given to moon-develop stands for. The window's boxes read any
// text (as readNumber says); the command refuses what cannot be meant: a
// longitude beyond -360..360 or a latitude beyond -90..90 degrees, a click
// beyond the 16-bit pixel positions of a photo, anything infinite.
enum class Coordinate { longitude, latitude, pixel, size };

// Why `text` is not a number of that kind, in words to follow an option's or a
// field's name; empty when it is one.
QString coordinateProblem(const QString& text, Coordinate kind);

// The smallest diameter --labels takes when given no value, in kilometres.
inline constexpr double defaultLabelDiameterKm = 20.0;

// `items` as alternatives in the user's language: "a, b or c".
QString alternatives(const QStringList& items);

QString developUsage();

}  // namespace moon
