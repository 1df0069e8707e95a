// A photo's develop plan made from a command's clicks and texts: from its two
// clicks, a fit over more points, the disc's edge or the albedo map, or a
// registration file.
#pragma once

#include "align.h"
#include "options.h"
#include "picture_files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace moon {

// A photo loaded and its develop plan made from a command's clicks and texts,
// or why it cannot be (the image may be loaded even then).
struct PlannedPhoto {
    Picture image;
    std::optional<DevelopPlan> plan;
    QString error;
    std::optional<Alignment> alignment;  // when not registered from the two clicks alone
    std::optional<CameraChoice> camera;  // with the alignment: where its camera's numbers came from
    QStringList warnings{};              // with a plan: why it may not be the photo's (plausibility.h)
};
// The photo in the depth asked for, and its plan.
PlannedPhoto loadAndPlan(const DevelopCommand& command, PictureDepth depth = PictureDepth::rgb32);
// The plan of the command's photo, already loaded (or why it could not be).
PlannedPhoto planPhoto(const DevelopCommand& command, LoadedPicture photo);

// The map of a command's --map-size, --map-centre, --projection and
// --map-scale, at `photoScale` without --map-scale; or, as the message says,
// the one range a width and a height can have: 0 (one pixel) to 32764.
struct CommandMapLayout {
    std::optional<MapLayout> layout;
    QString error;
};
CommandMapLayout commandMapLayout(const DevelopCommand& command, double photoScale);

}  // namespace moon
