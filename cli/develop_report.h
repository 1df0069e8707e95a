// What moon-develop prints on stdout for a map it wrote or skipped: text, or
// with --json one JSON object a line.
#pragma once

#include "develop_plan.h"
#include "map_projection.h"
#include "options.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace moon {

// The layer --labels wrote beside the map, and the copy --labels-burn drew them into.
struct LabelsWritten {
    QString file;
    int count = 0;
    bool projected = false;  // in the map's coordinate system, else in its pixels
    QString burnt;
};

// The map written from the photo's plan, its registration and, with --labels,
// the labels beside it; in JSON, for a session's frame registered with no
// clicks, what is said of its camera roll (undefined for any other).
void printReport(const DevelopCommand& command, const PlannedPhoto& photo, const MapLayout& layout,
                 const std::optional<LabelsWritten>& labels, const QJsonValue& cameraRoll);

// With --skip-existing: a map that is already there, reported and left alone.
void printSkipped(const DevelopCommand& command);

}  // namespace moon
