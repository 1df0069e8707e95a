// The camera a fitted registration assumes, and where each of its numbers
// comes from: the distance from the ephemeris of the photo's time (seen from
// the site, when given) or the Moon's mean distance, the refraction's squeeze
// from the Moon's altitude over the site.
#pragma once

#include "apparent_moon.h"
#include "camera.h"
#include "squeeze_fit.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace moon {

enum class CameraModel { perspective, parallel };

enum class DistanceSource { mean, ephemeris, topocentric, file };
enum class SqueezeSource {
    none,         // no site, so no altitude: no squeeze
    belowHorizon, // the ephemeris puts the Moon below the site's horizon
    refraction,   // from the altitude, Saemundsson's refraction
    file,         // a saved registration's
    fitted,       // fitted to the limb's shape or to the match
};

// A squeeze fitted where none was given, told or not, and what it was fitted to.
struct SqueezeFitNote {
    FittedSqueeze fit;
    bool toMatch = false;  // the match's; otherwise the limb's
};

struct CameraChoice {
    CameraModel model = CameraModel::parallel;
    // The distance; once fitted, the camera the fit ended with, its squeeze
    // turned onto the photo.
    Camera camera;
    DistanceSource distanceFrom = DistanceSource::mean;
    // The squeeze on the disc's axes (align.h), with the altitude it is for.
    std::optional<Squeeze> discSqueeze;
    SqueezeSource squeezeFrom = SqueezeSource::none;
    double altitudeDeg = 0.0;
    // In perspective with no squeeze given, the fits fit one.
    Squeezing squeezing = Squeezing::given;
    std::optional<SqueezeFitNote> squeezeFit;
};

// The camera the fit ended with: its squeeze and, when it fitted one, the
// fit, the squeeze's source "fitted" when the photograph told one.
void takeFittedCamera(CameraChoice& choice, const Camera& camera, const std::optional<FittedSqueeze>& fit,
                      bool toMatch);

// The camera for `model` (perspective unless given) with the apparent Moon of
// the photo's time when there is one; `site` says whether it was seen from a
// site.
CameraChoice chooseCamera(std::optional<CameraModel> model, const std::optional<ApparentMoon>& moon, bool site);

// The camera as the reports give it, and where its numbers came from.
QJsonObject cameraJson(const CameraChoice& choice);
QString cameraText(const CameraChoice& choice);

// The camera of a saved registration (cameraJson's object), or empty when it is
// not one; its numbers are not checked beyond being numbers.
std::optional<CameraChoice> cameraFromJson(const QJsonObject& json);

// The model's name on the command line and in the reports; empty for another word.
const char* cameraModelName(CameraModel model);
std::optional<CameraModel> cameraModelNamed(const QString& name);

}  // namespace moon
