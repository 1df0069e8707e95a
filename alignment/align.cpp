#include "align.h"

#include <algorithm>
#include <cmath>

namespace moon {
namespace {

// The Sun in the disc's frame from where the photograph shows it, when it
// shows it.
std::optional<SunInDisc> sunFrom(const SunOnPhoto& sun, const Registration& registration)
{
    if (!sun.directionKnown)
        return std::nullopt;
    return sunInDisc(sun.direction, sun.phaseAngle, registration);
}

// The Sun's direction on the photo (radians counter-clockwise from x, y up)
// from the subsolar point under `registration`; empty when the Sun stands
// behind the disc centre or in front of it.
std::optional<double> sunDirectionOnPhoto(SelenoPosition subsolar, ViewCentre view, const Registration& registration,
                                          const Camera& camera)
{
    const DiscPoint sun = planePoint(camera, subsolar, view);
    if (!(std::hypot(sun.x, sun.y) > 1e-6))
        return std::nullopt;
    const PhotoPosition at = discToPhoto(registration, sun);
    return std::atan2(at.y - registration.centreY, at.x - registration.centreX);
}

// Two rotations matching nearly equally on a thin crescent, whose lit part
// lies nearly all near the limb and the terminator, where the search leaves
// it out: too little of it within the search's reach for the refinement to
// place the disc at the best of them tells the cause, not the rotations.
bool tooLittleToMatch(const GreyRaster& photo, std::int16_t flipHeight, ViewCentre view, const GreyRaster& albedo,
                      const AutoSearchRequest& request, const AutoSearchResult& search)
{
    const LimbFit& limb = *search.limb;
    const Registration start{limb.radius / limbRadius(request.camera), search.best.rotation, limb.centreX,
                             limb.centreY, search.best.mirrored};
    const SunOnPhoto light = findSunOnPhoto(photo, flipHeight, limb, request.threads);
    const std::optional<SunInDisc> sun =
        request.sun ? std::optional(sunInDisc(*request.sun, view)) : sunFrom(light, start);
    const RefineResult refined = refineRegistration(photo, flipHeight, start, view, albedo, request.camera, limb,
                                                    request.squeezing, sun, request.threads, MatchReach::insideOnly);
    return !refined.fit && refined.failure == RefineFailure::tooLittleDisc;
}

}  // namespace

AlignResult alignWithoutPoints(const GreyRaster& photo, std::int16_t flipHeight, ViewCentre view,
                               const AutoSearchRequest& request, const GreyRaster& albedo)
{
    AlignResult result;
    result.search = searchRegistration(photo, flipHeight, view, albedo, request);
    if (!result.search.search) {
        if (result.search.failure == AutoFailure::noDisc)
            result.failure = result.search.limbFailure;
        else if (result.search.failure == AutoFailure::ambiguous
                 && tooLittleToMatch(photo, flipHeight, view, albedo, request, result.search))
            result.failure = RefineFailure::tooLittleDisc;
        else
            result.failure = result.search.failure;
        return result;
    }
    const AutoSearch& search = *result.search.search;
    // The squeeze of the time turned onto the photo by the rotation found,
    // the limb found again under it (the squeezed circle's centre and radius
    // the start); without one, the match fits it.
    Camera camera = request.camera;
    const Squeezing squeezing = request.discSqueeze ? Squeezing::given : request.squeezing;
    if (request.discSqueeze)
        camera.squeeze = squeezeOnPhoto(*request.discSqueeze, search.registration);
    // A limb found over more than its lit half takes in the limb away from
    // the Sun too, where near full Moon the terminator runs a few pixels
    // inside it and a soft photograph's edge draws the circle inward. With
    // the time, the rotation found tells where the Sun stands on the photo,
    // and the edge is found again on the half facing it.
    const bool pastLitHalf = request.sun && search.limb.coverage > 0.6;
    const std::optional<double> sunDirection =
        pastLitHalf ? sunDirectionOnPhoto(*request.sun, view, search.registration, camera)
        : search.sun.directionKnown ? std::optional(search.sun.direction)
                                    : std::nullopt;
    // With the squeeze fitted and the Sun's direction known, a sharp lit
    // limb is fitted with a squeeze too, so that the match can tell the
    // edge's centre for the squeeze it settles on: a circle fitted to the lit
    // half of a squeezed disc has its centre moved toward the lit limb by
    // about the shortening. A limb that scatters by more than sharpLimb,
    // blurred by poor seeing, has the dimming toward its cusps in its shape,
    // which a squeeze fitted to it takes up (1.4 px of shortening at 300 px
    // radius through 3 px of seeing, with no squeeze).
    constexpr double sharpLimb = 0.4;
    const bool squeezedEdge = squeezing == Squeezing::fitted && sunDirection && search.limb.rms <= sharpLimb;
    LimbFit limb = search.limb;
    if (request.discSqueeze || (pastLitHalf && sunDirection) || squeezedEdge)
        if (const LimbResult again =
                findLimb(photo, flipHeight, search.limbStart, sunDirection, camera.squeeze, squeezing, request.threads);
            again.fit)
            limb = *again.fit;
    Registration start = search.registration;
    start.scale = limb.radius / limbRadius(camera);
    start.centreX = limb.centreX;
    start.centreY = limb.centreY;
    const std::optional<SunInDisc> sun =
        request.sun ? std::optional(sunInDisc(*request.sun, view)) : sunFrom(search.sun, start);
    const RefineResult refined =
        refineRegistration(photo, flipHeight, start, view, albedo, camera, limb, squeezing, sun, request.threads);
    if (!refined.fit) {
        result.failure = refined.failure;
        result.start = start;
        result.match = refined.match;
        result.error = refined.error;
        result.unsure = refined.unsure;
        return result;
    }
    Alignment alignment;
    alignment.method = AlignMethod::automatic;
    alignment.registration = refined.fit->registration;
    alignment.camera = camera;
    alignment.camera.squeeze = refined.fit->squeeze;
    alignment.squeezeFit = refined.fit->squeezeFit;
    alignment.limb = limb;
    alignment.refine = refined.fit;
    alignment.search = search;
    alignment.errorEstimate = refined.fit->error;
    Registration edge = start;
    edge.rotation = alignment.registration.rotation;
    // A few pixels, or a hundredth of the radius on a large disc: the edge of
    // a lit limb and the match of the albedo agree that well on a photograph
    // of the Moon, and a wrong view centre sets them further apart.
    const double gap = registrationShift(RegisteredPhoto{edge, view, flipHeight, camera},
                                         RegisteredPhoto{alignment.registration, view, flipHeight, alignment.camera},
                                         PhotoFrame{double(photo.width), double(photo.height)});
    if (!(gap <= std::max(3.0, 0.01 * limb.radius))) {
        result.failure = AutoFailure::edgeAndMatchDisagree;
        result.start = start;
        result.match = refined.match;
        return result;
    }
    result.alignment = alignment;
    return result;
}

namespace {

// align with the request's camera as it is.
AlignResult alignUnder(const GreyRaster& photo, std::int16_t flipHeight, ViewCentre view, const AlignRequest& request,
                       const GreyRaster& albedo)
{
    Alignment alignment;
    alignment.camera = request.camera;
    PointFitResult fitted;
    if (request.limb) {
        const Squeeze& squeeze = request.camera.squeeze;
        const LimbStartResult start = limbStart(photo, request.threads);
        if (!start.start)
            return {std::nullopt, start.failure, {}, {}, 0.0, {}};
        LimbResult limb =
            findLimb(photo, flipHeight, *start.start, std::nullopt, squeeze, request.squeezing, request.threads);
        // The limb's squeeze, where it tells one.
        const auto camera = [&] {
            Camera seen = request.camera;
            if (limb.fit->squeeze && limb.fit->squeeze->told())
                seen.squeeze = limb.fit->squeeze->squeeze;
            return seen;
        };
        const auto turn = [&] {
            return fitEdgeAndPoints(*limb.fit, request.points, view, request.mirrored, camera());
        };
        if (limb.fit && request.sun) {
            // The rotation from the whole limb's disc tells where the Sun
            // stands on the photo; the edge is then found again facing it.
            const PointFitResult rough = turn();
            const DiscPoint sun = planePoint(request.camera, *request.sun, view);
            if (rough.fit && std::hypot(sun.x, sun.y) > 1e-6) {
                const PhotoPosition at = discToPhoto(rough.fit->registration, sun);
                const Registration& r = rough.fit->registration;
                limb = findLimb(photo, flipHeight, *start.start, std::atan2(at.y - r.centreY, at.x - r.centreX),
                                squeeze, request.squeezing, request.threads);
            }
        }
        if (!limb.fit)
            return {std::nullopt, limb.failure, {}, {}, 0.0, {}};
        alignment.limb = limb.fit;
        alignment.method = AlignMethod::limb;
        alignment.camera = camera();
        alignment.squeezeFit = limb.fit->squeeze;
        fitted = turn();
    } else {
        fitted = fitPoints(request.points, view, request.mirrored, request.camera);
    }
    if (!fitted.fit)
        return {std::nullopt, fitted.failure, fitted.point, {}, 0.0, {}, 0.0, fitted.limit};
    alignment.points = *fitted.fit;
    alignment.registration = fitted.fit->registration;

    if (request.refine) {
        // The Sun from the photograph's time, or else from its light about
        // the disc (the edge's, or the one the points place).
        const Registration& r = alignment.registration;
        const std::optional<SunInDisc> sun =
            request.sun ? std::optional(sunInDisc(*request.sun, view))
                        : sunFrom(findSunOnPhoto(photo, flipHeight,
                                                 alignment.limb ? *alignment.limb
                                                                : LimbFit{r.centreX, r.centreY, r.scale},
                                                 request.threads),
                                  r);
        const RefineResult refined =
            refineRegistration(photo, flipHeight, alignment.registration, view, albedo, alignment.camera,
                               alignment.limb, request.squeezing, sun, request.threads);
        if (!refined.fit)
            return {std::nullopt, refined.failure, std::nullopt, alignment.registration, refined.match, {},
                    refined.error};
        alignment.refine = refined.fit;
        alignment.registration = refined.fit->registration;
        alignment.camera.squeeze = refined.fit->squeeze;
        if (refined.fit->squeezeFit)
            alignment.squeezeFit = refined.fit->squeezeFit;
        alignment.method = AlignMethod::refined;
    }
    return {alignment, {}, {}, {}, 0.0, {}};
}

}  // namespace

AlignResult align(const GreyRaster& photo, std::int16_t flipHeight, ViewCentre view, const AlignRequest& request,
                  const GreyRaster& albedo)
{
    if (!request.discSqueeze)
        return alignUnder(photo, flipHeight, view, request, albedo);
    // The squeeze lies along the vertical, which the registration's rotation
    // turns onto the photo: a first fit without it finds that rotation to
    // far better than the squeeze's direction needs.
    AlignRequest first = request;
    first.discSqueeze.reset();
    first.refine = false;
    first.squeezing = Squeezing::given;
    const AlignResult rough = alignUnder(photo, flipHeight, view, first, albedo);
    if (!rough.alignment)
        return rough;
    AlignRequest squeezed = first;
    squeezed.refine = request.refine;
    squeezed.camera.squeeze = squeezeOnPhoto(*request.discSqueeze, rough.alignment->registration);
    return alignUnder(photo, flipHeight, view, squeezed, albedo);
}

}  // namespace moon
