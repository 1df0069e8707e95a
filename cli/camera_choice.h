// The camera a fitted registration assumes, and where each of its numbers
// comes from: the distance from the ephemeris of the photo's time (seen from
// the site, when given) or the Moon's mean distance, the refraction's squeeze
// from the Moon's altitude over the site.
#pragma once

#include "apparent_moon.h"
#include "camera.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace moon {

enum class CameraModel { perspective, parallel };

enum class DistanceSource { mean, ephemeris, topocentric };
enum class SqueezeSource {
    none,         // no site, so no altitude: no squeeze
    belowHorizon, // the ephemeris puts the Moon below the site's horizon
    refraction,   // from the altitude, Saemundsson's refraction
};

struct CameraChoice {
    CameraModel model = CameraModel::parallel;
    Camera camera;  // the distance; the squeeze's direction on the photo follows from the fit
    DistanceSource distanceFrom = DistanceSource::mean;
    // The squeeze on the disc's axes (align.h), with the altitude it is for.
    std::optional<Squeeze> discSqueeze;
    SqueezeSource squeezeFrom = SqueezeSource::none;
    double altitudeDeg = 0.0;
};

// The camera for `model` (perspective unless given) with the apparent Moon of
// the photo's time when there is one; `site` says whether it was seen from a
// site.
CameraChoice chooseCamera(std::optional<CameraModel> model, const std::optional<ApparentMoon>& moon, bool site);

// The camera as the reports give it: `used`, the camera the fit ended with
// (its squeeze turned onto the photo), and where its numbers came from.
QJsonObject cameraJson(const CameraChoice& choice, const Camera& used);
QString cameraText(const CameraChoice& choice, const Camera& used);

// The model's name on the command line and in the reports; empty for another word.
const char* cameraModelName(CameraModel model);
std::optional<CameraModel> cameraModelNamed(const QString& name);

}  // namespace moon
