// The words for every failure the layers below return as values, one
// function per kind, used by the window and moon-develop alike: English
// sources through tr(), in the run's one language.
#pragma once

#include "align.h"
#include "apparent_moon.h"
#include "catalogue_file.h"
#include "develop.h"
#include "file_error.h"
#include "picture.h"
#include "registration.h"

#include <QString>

namespace moon {

QString describe(const FileError& error);
QString describe(RegistrationFailure failure);
// Why a fit beyond two clicks failed: the bad point (numbered from 1, the
// clicks first), the edge or the match; `mirrored`, the handedness asked for.
QString describe(const AlignResult& result, bool mirrored);
QString describe(MapSetupFailure failure);
// Why the crater catalogue `file` could not be read, naming the file.
QString describe(const CatalogueFileResult& result, const QString& file);
// Why the clicks on `photo`, `photoHeight` pixels tall, cannot be developed.
QString describe(ClickFailure failure, const QString& photo, int photoHeight);
// Why the map `mapName` cannot keep the samples of the photograph `photoName`,
// which `map` has: a BMP holds 8 bits a channel, a PNG no floating-point
// values. Empty when it can.
QString mapDepthRefusal(const QString& mapName, const QString& photoName, const Picture& map);
// A photograph cannot have been taken with the Moon below the site's horizon:
// most likely a local time given as UTC, or a site's longitude of the wrong
// sign. The warning then, else empty (also for the geocentric view).
QString moonBelowHorizon(const ApparentMoon& moon);
// Why no view centre can be computed for the time and site given.
QString describe(EphemerisFailure failure);
// How a registration was fitted, as the reports name it: from points, the
// limb, or refined by the match.
QString describe(AlignMethod method);

}  // namespace moon
