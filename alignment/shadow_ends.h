// A shadow's two ends found on a photograph to a fraction of a pixel: where
// the shadow ends on the ground beyond what casts it, and the edge that
// casts it, both along the Sun's direction.
#pragma once

#include "grey_raster.h"
#include "registration.h"

#include <cstdint>
#include <optional>

namespace moon {

struct ShadowEnds {
    PhotoPosition tip;     // where the shadow ends (photo x, y up)
    PhotoPosition caster;  // the edge that casts it
    // Standard errors of both along the Sun's direction, pixels: the
    // profile's scatter about the fitted model, and half a pixel for what
    // the model leaves out.
    double tipError = 0.0;
    double casterError = 0.0;
    double blur = 0.0;  // the edges' Gaussian sigma, pixels
};

enum class ShadowFailure {
    offPhoto,      // the profile leaves the picture
    notSunward,    // what casts the shadow does not lie toward the Sun from its end
    noShadow,      // no dark stretch between two lit sides
    tooShort,      // a shadow shorter than twice the edges' blur, whose ends cannot be told apart
};

struct ShadowEndsResult {
    std::optional<ShadowEnds> ends;
    ShadowFailure failure = ShadowFailure::noShadow;  // when empty
};

// The shadow's ends near `tip` and `caster` (photo x, y up; rows from the top
// of `photo` are flipHeight - y) on the line through `tip` along `sunward`,
// the direction toward the Sun on the photo (radians counter-clockwise from
// x, y up). The level along the line, averaged over three pixels across it,
// is fitted by least squares (Levenberg-Marquardt) with a flat shadow
// between two lit sides, both blurred by one Gaussian whose sigma the fit
// finds (seeing and the pixels' area): beyond the tip a step up to the lit
// ground and the ground's slope; toward the Sun a step up to the lit slope
// of what casts the shadow. The edges are the steps, whatever the levels
// beside them, so they are not pulled by a lit side brighter or dimmer
// toward the edge as a threshold of the level is. On a rounded crest, whose
// shading falls to nothing at grazing incidence over a pixel or two before
// the shadow, the step stands halfway up that rise, toward the Sun of where
// the ray grazes the crest: a profile cannot tell such a rise from a ragged
// rim's edges averaged across it, whose middle is the edge. A shadow is a
// stretch darker than half the lit level two pixels out from either edge
// (where the light of a rounded crest rising from nothing has risen), each
// lit side standing out from the scatter, and at least twice the blur long;
// positions given closer than twice the blur with no such stretch between
// them are too short as well (the blur fills the shadow in). The edges are
// looked for within three pixels of where the positions given project onto
// the line.
ShadowEndsResult findShadowEnds(const GreyRaster& photo, std::int16_t flipHeight, PhotoPosition tip,
                                PhotoPosition caster, double sunward);

}  // namespace moon
