// A close-up registered with no clicks: a field of a few hundred kilometres
// that shows no limb, found by matching the photograph against the albedo
// map lit as at its time, over every rotation and position about a rough
// centre, at about the scale its optics give.
#pragma once

#include "grey_raster.h"
#include "registration.h"

#include <cstdint>
#include <optional>

namespace moon {

struct CloseUpRequest {
    ViewCentre view;
    SelenoPosition sun;   // the subsolar point of the photograph's time: the reference is lit from it
    SelenoPosition near;  // roughly what the photograph shows: its middle within about half the field
    double scale = 0.0;   // photo pixels per Moon radius, as a scale hint to within a tenth or so
    std::optional<bool> mirrored;  // only this handedness searched
};

// One pose of the photograph on the Moon.
struct CloseUpCandidate {
    Registration registration;
    SelenoPosition middle;  // what the photograph's middle shows
    double match = 0.0;     // correlation of the photograph with the lit albedo there, -1..1
};

struct CloseUpFit {
    CloseUpCandidate best;
    std::optional<CloseUpCandidate> runnerUp;  // the best pose at another rotation, handedness or place
    // Correlation of the photograph's detail (its shading removed) with the
    // albedo's at the best pose, -1..1: what tells a match from the light's
    // slope alone.
    double detail = 0.0;
    // The jackknife's error, RMS photo pixels over the frame: how far the
    // pose moves when each quarter of the photograph is left out in turn,
    // refitted at half the finest level's resolution.
    double errorEstimate = 0.0;
};

enum class CloseUpFailure {
    fieldWiderThanMoon,       // at the scale hint the frame's longer side spans more than the Moon's diameter
    fieldWithinAlbedoPixel,   // at the scale hint the whole frame lies within one pixel of the albedo map
    nearOffDisc,  // the rough centre is not on the hemisphere seen from the view centre
    featureless,  // too little light or contrast on the photograph to match anything
    poorMatch,    // no pose matches the lit albedo well enough
    ambiguous,    // two poses match nearly equally well
    uncertain,    // the halves of the photograph place it too differently
};

struct CloseUpResult {
    std::optional<CloseUpFit> fit;
    CloseUpFailure failure = CloseUpFailure::poorMatch;  // when empty
    CloseUpCandidate best;                     // with poorMatch and ambiguous
    std::optional<CloseUpCandidate> runnerUp;  // with ambiguous
    double errorEstimate = 0.0;                // with uncertain
    // With fieldWiderThanMoon and fieldWithinAlbedoPixel: the frame's longer
    // side in pixels, a pixel's span at the scale hint and the span the side
    // may not pass, in Moon radii.
    int fieldPixels = 0;
    double pixelSpan = 0.0;
    double fieldLimit = 0.0;
};

// `photo` rows from the top, photo y = flipHeight - row; `albedo` an
// equirectangular map of the whole Moon (grey_raster.h). The parallel camera.
CloseUpResult findCloseUp(const GreyRaster& photo, std::int16_t flipHeight, const GreyRaster& albedo,
                          const CloseUpRequest& request);

}  // namespace moon
