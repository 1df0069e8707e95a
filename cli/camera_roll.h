// A session's camera roll: how the camera stands on the sky, which frames of
// one session share. On an equatorial mount the camera turns with the sky,
// so a frame's rotation is its roll plus the Moon's axis angle P; on an
// alt-azimuth mount it stays upright to the horizon, so the rotation turns
// with the parallactic angle q as well, by P - q. Which of the two, when not
// told, the frames' rotations say.
#pragma once

#include "auto_registration.h"
#include "options.h"

#include <QJsonValue>

#include <optional>
#include <vector>

namespace moon {

// The camera's turn on the sky: the rotation less the sky angle (plus it,
// mirror-reversed).
struct CameraRoll {
    double angle = 0.0;
    bool mirrored = false;

    static CameraRoll of(const Registration& registration, double skyAngle);
    // The rotation a frame of this roll has at a sky angle: the search's
    // choice between two rotations that match nearly equally.
    RotationPrior prior(double skyAngle) const;
};

// A frame's registration against the rotation its session predicts: it
// disagrees when its roll differs by more than 2 degrees, or in handedness.
struct RollCheck {
    RotationPrior expected;
    double difference = 0.0;  // radians, the found rotation less the expected one
    bool handednessDiffers = false;

    static RollCheck of(const RotationPrior& expected, const Registration& found);
    bool disagrees() const;
};

// The parallactic angle the frames must turn by before their rotations tell
// an equatorial mount from an alt-azimuth one: below it the two predict
// rotations within half of the 2 degrees at which a frame disagrees, so
// either mount checks the frames alike.
inline constexpr double mountTellingTurnDeg = 1.0;

// The camera roll of a session's frames registered with no clicks, frame by
// frame: the prior of the next frame from the last that agreed (so that a
// slow drift is followed), and each frame checked against it. Two frames in a
// row that agree with each other and not with the frame followed outvote it
// (it was the odd one, or the camera was turned): the session follows them. Told no mount
// (Mount::fromFrames), the frames are compared as on an equatorial mount
// until they span mountTellingTurnDeg of parallactic angle; then the mount
// under which their rolls scatter less (RMS about their mean) is taken for
// the frame that made the span and every frame after it.
class SessionRoll {
public:
    explicit SessionRoll(Mount mount);

    // The rotation the frames before predict for a frame of `frame`'s time;
    // none for the first, or when its roll cannot be told (an alt-azimuth
    // frame without a time).
    std::optional<RotationPrior> prior(const DevelopCommand& frame) const;

    // Takes a frame registered with no clicks as `found`, deciding the mount
    // when it can; what its report's JSON says of its roll: the rotation
    // expected, the difference, whether it disagrees and the mount it is
    // checked under; null for a frame nothing predicts.
    QJsonValue take(const DevelopCommand& frame, const Registration& found, int line);

    // Whether there is anything to tell of the frame taken last, after its
    // report: its disagreement on standard error, and in words (not with
    // --json) the mount its rotation decided; and telling it, once.
    bool hasNews(bool json) const;
    void tellNews(bool json);
    // After the session: in words, that its frames could not tell the mount.
    void tellUndecided(bool json) const;

private:
    struct Frame {
        int line = 0;
        QString photo;
        Registration found;
        double axisAngle = 0.0;  // P, radians; 0 without a time
        double parallacticAngle = 0.0;  // q, radians; NaN without a time and site
    };
    static std::optional<double> skyAngle(const Frame& frame, Mount mount);
    // The mount the frames are compared under now.
    Mount mount() const;
    // Frame `frame` against the roll of frame `against`.
    RollCheck checked(std::size_t frame, std::size_t against) const;
    void decide();
    double parallacticTurn() const;

    Mount given_;
    std::optional<Mount> decided_;
    // When decided: the rolls' scatter under either mount and the turn of
    // the parallactic angle that let them be told apart, radians, and how
    // many frames told it.
    double equatorialScatter_ = 0.0, altAzimuthScatter_ = 0.0, decisionTurn_ = 0.0;
    std::size_t decisionFrames_ = 0;
    std::vector<Frame> frames_;
    std::optional<std::size_t> followed_;  // the frame the session's roll is taken from
    std::optional<std::size_t> dissenter_;  // the frame taken last, when it disagreed
    std::optional<RollCheck> lastCheck_;   // of the frame taken last
    // When the frame taken last and the one before outvoted the frame
    // followed: that frame, and its check against the frame before.
    struct Outvoted {
        std::size_t frame = 0;
        RollCheck check;
    };
    std::optional<Outvoted> outvoted_;
    bool decidedByLast_ = false;
};

}  // namespace moon
