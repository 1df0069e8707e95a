// The registration found with no clicks: the disc from its lit limb, the
// Sun's direction on the photo from the lit side and the terminator, and the
// rotation and handedness from matching the photograph's detail against the
// albedo map drawn for the view centre, over every rotation of both
// handednesses.
#pragma once

#include "grey_raster.h"
#include "limb.h"
#include "registration.h"

#include <cstdint>
#include <optional>

namespace moon {

// Where the light comes from on the photograph.
struct SunOnPhoto {
    double direction = 0.0;   // radians counter-clockwise from photo x (y up): the lit limb's middle
    double phaseAngle = 0.0;  // radians, Sun - Moon - observer: 0 full, pi new
    // False near full Moon, where the light is nearly even over the disc and
    // its direction is not to be told from the photograph.
    bool directionKnown = false;
};

// One rotation and handedness and how well the photograph matches there.
struct RotationCandidate {
    double rotation = 0.0;  // radians, as Registration's
    bool mirrored = false;
    double match = 0.0;     // correlation of the photograph's detail with the albedo's there, -1..1
};

// What is known of the rotation beforehand: a session's frames share the
// camera's orientation on the sky, so a frame solved before tells where the
// next one's rotation should be.
struct RotationPrior {
    double rotation = 0.0;
    bool mirrored = false;
    double tolerance = 0.0;  // radians: the candidate within this of it is taken over one beyond
};

struct AutoSearchRequest {
    // The subsolar point of the photograph's time: the rotation then follows
    // from the Sun's direction on the photo, and only rotations near it are
    // searched.
    std::optional<SelenoPosition> sun;
    std::optional<bool> mirrored;  // only this handedness searched
    std::optional<RotationPrior> prior;
    // The camera the registration found is refined under, and the
    // refraction's squeeze on the disc's axes when the time gives one
    // (align.h), turned onto the photo by the rotation found; without one,
    // Squeezing::fitted fits it to the limb and the match.
    Camera camera{};
    std::optional<Squeeze> discSqueeze{};
    Squeezing squeezing = Squeezing::given;
    // The threads the search and the refinement run on, the caller's among
    // them: the result is the same on any number.
    int threads = 1;
};

struct AutoSearch {
    Registration registration;  // centre and scale from the limb, rotation and handedness from the match
    LimbFit limb;
    LimbStart limbStart;  // where the limb's search started, for finding the limb again
    SunOnPhoto sun;
    RotationCandidate best;
    std::optional<RotationCandidate> runnerUp;  // the best match at another rotation or handedness
    bool tiedToSun = false;    // rotations searched near the one the Sun's direction gives only
    bool chosenByPrior = false;  // of two nearly equal rotations, the prior's taken
};

enum class AutoFailure {
    noDisc,       // no lit limb to be found (see the limb's failure)
    overexposed,  // most of the lit disc at the brightest level: no detail left to match
    secondDisc,   // much light beyond the disc: a second Moon, or not one disc at all
    ambiguous,    // two rotations match nearly equally well
    poorMatch,    // no rotation matches the Moon's detail
    // The disc of the edge and the disc of the match, refined from it, lie
    // too far apart for either to be trusted.
    edgeAndMatchDisagree,
};

struct AutoSearchResult {
    std::optional<AutoSearch> search;
    AutoFailure failure = AutoFailure::noDisc;  // when empty
    LimbFailure limbFailure = LimbFailure::noLimb;  // with noDisc
    RotationCandidate best;                     // with ambiguous and poorMatch
    std::optional<RotationCandidate> runnerUp;  // with ambiguous
    bool sunGiven = false;                      // with ambiguous: the search knew the subsolar point
    bool sunShown = false;                      // with ambiguous: the photo shows the Sun's direction
    std::optional<LimbFit> limb;                // the disc found, once the search got as far as matching
};

// The Sun's direction on the photo and the phase angle as the light about the
// disc `limb` shows them: the lit side of its limb and where the terminator
// crosses the line toward it.
SunOnPhoto findSunOnPhoto(const GreyRaster& photo, std::int16_t flipHeight, const LimbFit& limb, int threads = 1);

// `photo` rows from the top, photo y = flipHeight - row; `albedo` an
// equirectangular map of the whole Moon (grey_raster.h).
AutoSearchResult searchRegistration(const GreyRaster& photo, std::int16_t flipHeight, ViewCentre view,
                                    const GreyRaster& albedo, const AutoSearchRequest& request = {});

// The turn from `b` to `a`, in -pi..pi.
double rotationDifference(double a, double b);

}  // namespace moon
