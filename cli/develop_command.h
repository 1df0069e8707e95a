// moon-develop's work: load each photo, register it (from its two clicks, or by
// a fit over more points, the disc's edge or the albedo map), unfold the map
// and save it, reporting on stdout and each failure on stderr.
#pragma once

#include "align.h"
#include "options.h"
#include "picture_files.h"

#include <QImage>
#include <QJsonObject>

namespace moon {

// Returns the process exit code: 0 when every map was written (or the view
// centre printed), 1 otherwise.
int runDevelop(const DevelopCommand& command);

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

// A registration as the reports give it: in JSON, and as text after "registration: ".
// With an alignment, how it was fitted as well: its method, the points'
// residuals, the edge's and the match's figures.
// With a camera choice, the camera and where its numbers came from.
QJsonObject registrationJson(const Registration& registration, const std::optional<Alignment>& alignment = {},
                             const std::optional<CameraChoice>& camera = {});

// A FITS map's world coordinates and the map's projection, centre and scale.
std::vector<FitsKeyword> mapKeywords(const MapLayout& layout);
QString registrationText(const Registration& registration, const std::optional<Alignment>& alignment = {},
                         const std::optional<CameraChoice>& camera = {});

// The map of a command's --map-size and --map-centre, or, as the message
// says, the one range a width and a height can have: 0 (one pixel) to 32764.
struct CommandMapParams {
    std::optional<UnfoldParams> params;
    QString error;
};
CommandMapParams commandMapParams(const DevelopTexts& texts);

// Why a map cannot be written where asked, as mapTargetError says, with the
// option that replaces a write-protected file.
QString targetProblem(const FileError& error);

// Writes "moon-develop: " and the message on stderr; returns the exit code 1.
int fail(const QString& message);
// What a failed allocation anywhere in a run says.
QString notEnoughMemory();
// Writes "moon-develop: warning: " and the message on stderr.
void warn(const QString& message);

}  // namespace moon
