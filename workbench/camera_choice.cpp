#include "camera_choice.h"

#include "degree.h"
#include "refraction.h"
#include "translations.h"

#include <cmath>
#include <numbers>

namespace moon {

CameraChoice chooseCamera(std::optional<CameraModel> model, const std::optional<ApparentMoon>& moon, bool site)
{
    CameraChoice choice;
    choice.model = model.value_or(CameraModel::perspective);
    if (choice.model == CameraModel::parallel)
        return choice;
    // With no squeeze from the altitude, the fits look for one.
    choice.squeezing = Squeezing::fitted;
    if (!moon) {
        choice.camera.distance = meanMoonDistance;
        return choice;
    }
    choice.camera.distance = moon->distanceKm / moonRadiusKm;
    choice.distanceFrom = site ? DistanceSource::topocentric : DistanceSource::ephemeris;
    if (std::isnan(moon->altitudeDeg))
        return choice;
    choice.altitudeDeg = moon->altitudeDeg;
    if (!(moon->altitudeDeg > 0.0)) {
        choice.squeezeFrom = SqueezeSource::belowHorizon;
        return choice;
    }
    // The zenith lies at the parallactic angle q from the celestial north,
    // the Moon's north at P, both through east; on the disc, whose x axis
    // (increasing longitude) points to the sky's west, a position angle a
    // lies at 90 degrees + (a - P) from disc x.
    const double direction = std::numbers::pi / 2 + (moon->parallacticAngleDeg - moon->axisPositionAngleDeg) * radPerDeg;
    choice.discSqueeze = Squeeze{refractionSqueeze(moon->altitudeDeg), direction};
    choice.squeezeFrom = SqueezeSource::refraction;
    choice.squeezing = Squeezing::given;
    return choice;
}

void takeFittedCamera(CameraChoice& choice, const Camera& camera, const std::optional<FittedSqueeze>& fit,
                      bool toMatch)
{
    choice.camera = camera;
    if (!fit)
        return;
    choice.squeezeFit = SqueezeFitNote{*fit, toMatch};
    if (fit->told())
        choice.squeezeFrom = SqueezeSource::fitted;
}

const char* cameraModelName(CameraModel model)
{
    return model == CameraModel::parallel ? "parallel" : "perspective";
}

std::optional<CameraModel> cameraModelNamed(const QString& name)
{
    for (const CameraModel model : {CameraModel::perspective, CameraModel::parallel})
        if (name == QLatin1String(cameraModelName(model)))
            return model;
    return std::nullopt;
}

namespace {

const char* distanceSourceName(DistanceSource source)
{
    switch (source) {
    case DistanceSource::ephemeris:
        return "ephemeris";
    case DistanceSource::topocentric:
        return "topocentric ephemeris";
    case DistanceSource::file:
        return "registration file";
    case DistanceSource::mean:
        break;
    }
    return "mean distance";
}

const char* squeezeSourceName(SqueezeSource source)
{
    switch (source) {
    case SqueezeSource::refraction:
        return "refraction";
    case SqueezeSource::belowHorizon:
        return "below horizon";
    case SqueezeSource::file:
        return "registration file";
    case SqueezeSource::fitted:
        return "fitted";
    case SqueezeSource::none:
        break;
    }
    return "none";
}

}  // namespace

namespace {

// A parallel camera is squeezed only as a registration file holds it: only
// then do its reports name a squeeze.
bool parallelSqueezed(const CameraChoice& choice)
{
    return choice.camera.squeeze.fraction > 0 || choice.squeezeFit;
}

}  // namespace

QJsonObject cameraJson(const CameraChoice& choice)
{
    const Camera& used = choice.camera;
    QJsonObject json{{"model", cameraModelName(choice.model)}};
    if (choice.model == CameraModel::parallel && !parallelSqueezed(choice))
        return json;
    if (choice.model != CameraModel::parallel) {
        json["distanceMoonRadii"] = used.distance ? QJsonValue(*used.distance) : QJsonValue();
        json["distanceSource"] = distanceSourceName(choice.distanceFrom);
    }
    json["squeeze"] = used.squeeze.fraction;
    json["squeezeDirectionDeg"] = used.squeeze.direction / radPerDeg;
    json["squeezeSource"] = squeezeSourceName(choice.squeezeFrom);
    const bool altitude = choice.squeezeFrom == SqueezeSource::refraction || choice.squeezeFrom == SqueezeSource::belowHorizon;
    json["altitudeDeg"] = altitude ? QJsonValue(choice.altitudeDeg) : QJsonValue();
    if (const std::optional<SqueezeFitNote>& note = choice.squeezeFit)
        json["squeezeFit"] = QJsonObject{{"fittedTo", note->toMatch ? "match" : "limb"},
                                         {"squeeze", note->fit.squeeze.fraction},
                                         {"squeezeDirectionDeg", note->fit.squeeze.direction / radPerDeg},
                                         {"shorteningPx", note->fit.shortening},
                                         {"uncertaintyPx", note->fit.uncertainty},
                                         {"told", note->fit.told()}};
    return json;
}

std::optional<CameraChoice> cameraFromJson(const QJsonObject& json)
{
    const std::optional<CameraModel> model = cameraModelNamed(json["model"].toString());
    if (!model)
        return std::nullopt;
    CameraChoice choice;
    choice.model = *model;
    choice.distanceFrom = DistanceSource::file;
    choice.squeezeFrom = SqueezeSource::file;
    const bool squeezed = json.contains(QLatin1String("squeeze"));
    if (*model == CameraModel::parallel && !squeezed)
        return choice;
    for (const char* key : {"squeeze", "squeezeDirectionDeg"})
        if (!json[QLatin1String(key)].isDouble())
            return std::nullopt;
    choice.camera.squeeze = {json["squeeze"].toDouble(), json["squeezeDirectionDeg"].toDouble() * radPerDeg};
    if (*model == CameraModel::parallel)
        return choice;
    if (!json["distanceMoonRadii"].isDouble())
        return std::nullopt;
    choice.camera.distance = json["distanceMoonRadii"].toDouble();
    return choice;
}

QString cameraText(const CameraChoice& choice)
{
    const Camera& used = choice.camera;
    const bool parallel = choice.model == CameraModel::parallel || !used.distance;
    if (parallel && !parallelSqueezed(choice))
        return tr("camera: parallel projection");
    QString text = parallel ? tr("camera: parallel projection")
                            : tr("camera: perspective from %1 Moon radii (%2)")
                                  .arg(QString::number(*used.distance, 'f', 2),
                                       choice.distanceFrom == DistanceSource::mean ? tr("the mean distance")
                                       : choice.distanceFrom == DistanceSource::topocentric
                                           ? tr("the ephemeris, from the site")
                                       : choice.distanceFrom == DistanceSource::file ? tr("the registration file")
                                                                                     : tr("the ephemeris"));
    // A squeeze fitted, kept or not: its shortening at the limb and the error of that.
    const auto fitted = [&](const SqueezeFitNote& note, const QString& told) {
        return told.arg(note.toMatch ? tr("the match") : tr("the limb"),
                        QString::number(note.fit.shortening, 'f', 2), QString::number(note.fit.uncertainty, 'f', 2));
    };
    // A squeeze's direction is an axis: told between 0 and 180 degrees.
    const QString axis = QString::number(std::remainder(used.squeeze.direction / radPerDeg - 90.0, 180.0) + 90.0, 'f', 1);
    QString noneTold;
    if (choice.squeezeFit && choice.squeezeFrom != SqueezeSource::fitted)
        noneTold = fitted(*choice.squeezeFit, tr("; %1 tells none (%2 px at the limb, give or take %3)"));
    switch (choice.squeezeFrom) {
    case SqueezeSource::fitted:
        return text + tr(", squeezed %1 % along %2 deg")
                          .arg(QString::number(100 * used.squeeze.fraction, 'f', 3),
                               axis)
               + fitted(*choice.squeezeFit, tr(", fitted to %1 (%2 px at the limb, give or take %3)"));
    case SqueezeSource::file:
        return text + tr(", squeezed %1 % along %2 deg")
                          .arg(QString::number(100 * used.squeeze.fraction, 'f', 3),
                               axis);
    case SqueezeSource::refraction:
        return text + tr(", squeezed %1 % along %2 deg by refraction at %3 deg altitude")
                          .arg(QString::number(100 * used.squeeze.fraction, 'f', 3),
                               axis,
                               QString::number(choice.altitudeDeg, 'f', 1));
    case SqueezeSource::belowHorizon:
        return text + tr(", no squeeze: the Moon is below the horizon at that time") + noneTold;
    case SqueezeSource::none:
        break;
    }
    return text + tr(", no squeeze (no --site)") + noneTold;
}

}  // namespace moon
