// The registration moon-develop reports in its --json "registration" object.
#pragma once

#include "camera.h"
#include "degree.h"
#include "registration.h"

#include <QJsonObject>

namespace moon {

inline Registration registrationOf(const QJsonObject& json)
{
    return {json["scale"].toDouble(), json["rotationRad"].toDouble(), json["centreX"].toDouble(),
            json["centreY"].toDouble(), json["mirrored"].toBool()};
}

// The camera of the "registration" object: perspective from its distance
// when it names one, squeezed as it says.
inline Camera cameraOf(const QJsonObject& json)
{
    const QJsonObject camera = json["camera"].toObject();
    Camera seen;
    if (camera["distanceMoonRadii"].isDouble())
        seen.distance = camera["distanceMoonRadii"].toDouble();
    seen.squeeze = {camera["squeeze"].toDouble(), camera["squeezeDirectionDeg"].toDouble() * radPerDeg};
    return seen;
}

}  // namespace moon
