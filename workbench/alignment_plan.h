// What a fit of the registration is asked, read from the boxes' texts: the
// view centre, and each reference point where it lies on the photo with the
// selenographic position its texts give. The window's refinement and
// moon-develop's fits plan it alike.
#pragma once

#include "align.h"
#include "camera_choice.h"
#include "develop.h"

#include <QString>

#include <span>

namespace moon {

// A reference point: its photo position (x to the right, y upward) and the
// texts of its longitude and latitude, in degrees.
struct ReferenceTexts {
    PhotoPosition photo;
    QString lon;
    QString lat;
};

struct AlignmentPlan {
    ViewCentre view;
    AlignRequest request;
};

// The view centre of `texts`, and `options` with its points those of
// `points` in their order and the camera of `camera` (its distance, its
// squeeze and whether the squeeze is fitted); every text read with
// readNumber, times degToRad.
AlignmentPlan planAlignment(const DevelopTexts& texts, std::span<const ReferenceTexts> points, AlignRequest options,
                            const CameraChoice& camera, double degToRad);

// The threads a fit runs on, of `wanted`: the caller's alone under a limit
// on the process's memory (memoryIsLimited), as the map writer then starts
// none. Each helper that allocates gets a malloc arena of its own, 64 MB of
// address space reserved apiece, which under the limit is the room the map
// needs; the fit's result is the same on any number of threads.
int fitThreads(int wanted);

}  // namespace moon
