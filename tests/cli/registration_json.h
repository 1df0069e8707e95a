// The registration moon-develop reports in its --json "registration" object.
#pragma once

#include "registration.h"

#include <QJsonObject>

namespace moon {

inline Registration registrationOf(const QJsonObject& json)
{
    return {json["scale"].toDouble(), json["rotationRad"].toDouble(), json["centreX"].toDouble(),
            json["centreY"].toDouble(), json["mirrored"].toBool()};
}

}  // namespace moon
