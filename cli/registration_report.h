// A registration as moon-develop's reports give it: in JSON, and as text
// after "registration: ".
#pragma once

#include "align.h"
#include "camera_choice.h"
#include "registration.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace moon {

// With an alignment, how it was fitted as well: its method, the points'
// residuals, the edge's and the match's figures.
// With a camera choice, the camera and where its numbers came from.
QJsonObject registrationJson(const Registration& registration, const std::optional<Alignment>& alignment = {},
                             const std::optional<CameraChoice>& camera = {});
QString registrationText(const Registration& registration, const std::optional<Alignment>& alignment = {},
                         const std::optional<CameraChoice>& camera = {});

// A registration read with --registration.
bool registeredFromFile(const std::optional<CameraChoice>& camera);

}  // namespace moon
