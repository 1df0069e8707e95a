/*
 * Compares the camera roll of a session's frames, so that one frame's rotation predicts the next
 * one's and a frame that breaks the pattern gets reported. The roll is a found rotation with the
 * sky's angle taken out, and that angle depends on the camera mount, which is given or decided
 * from the frames. SessionRoll::prior gives the expected rotation before a frame is registered,
 * take stores the result and checks it, and hasNews and tellNews speak of the latest take only.
 * Angles are kept in radians and turned into degrees only for output.
 */
#include "camera_roll.h"

#include "command_messages.h"
#include "degree.h"
#include "translations.h"

#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <limits>
#include <numbers>

namespace moon {

// Mirroring reverses the sense in which the sky's angle enters the rotation, hence the two signs.
// With a sky angle of 10 degrees, a rotation of 30 gives a roll of 20, or of 40 when mirrored.
CameraRoll CameraRoll::of(const Registration& registration, double skyAngle)
{
    return {registration.mirrored ? registration.rotation + skyAngle : registration.rotation - skyAngle,
            registration.mirrored};
}

// The inverse of of(), so its signs must stay opposite to those there. A roll of 20 degrees under
// a sky angle of 15 predicts a rotation of 35; a mirrored roll of 40 predicts 25.
RotationPrior CameraRoll::prior(double skyAngle) const
{
    return {mirrored ? angle - skyAngle : angle + skyAngle, mirrored, 5 * radPerDeg};
}

RollCheck RollCheck::of(const RotationPrior& expected, const Registration& found)
{
    return {expected, rotationDifference(found.rotation, expected.rotation), found.mirrored != expected.mirrored};
}

bool RollCheck::disagrees() const
{
    // Exactly 2 degrees still agrees. Frames of different handedness disagree whatever their
    // difference, which means nothing between them.
    return handednessDiffers || std::fabs(difference) > 2 * radPerDeg;
}

namespace {

double degreesOf(double rotation)
{
    // Brings the angle into -180 to 180 degrees, so 350 is told as -10.
    return std::remainder(rotation, 2 * std::numbers::pi) / radPerDeg;
}

QString handedness(bool mirrored)
{
    return mirrored ? tr("mirror-reversed") : tr("not mirror-reversed");
}

QString fixed(double radians, int decimals)
{
    // Unlike degreesOf this does not wrap, as it is given turns and scatters, not directions.
    return QString::number(radians / radPerDeg, 'f', decimals);
}

}  // namespace

SessionRoll::SessionRoll(Mount mount) : given_(mount) {}

// P on an equatorial mount (0 for a frame without a time, so that rotations
// themselves are compared), P - q on an alt-azimuth one; empty there when
// the frame has no time, as its roll cannot be told.
std::optional<double> SessionRoll::skyAngle(const Frame& frame, Mount mount)
{
    if (mount == Mount::equatorial)
        return frame.axisAngle;
    if (!std::isfinite(frame.parallacticAngle))
        return std::nullopt;
    return frame.axisAngle - frame.parallacticAngle;
}

Mount SessionRoll::mount() const
{
    // A given mount wins over a decided one, and equatorial stands in until there is a decision.
    // Rolls are worked out anew from the stored frames at each use, so a later decision applies to
    // the earlier frames too.
    return given_ != Mount::fromFrames ? given_ : decided_.value_or(Mount::equatorial);
}

std::optional<RotationPrior> SessionRoll::prior(const DevelopCommand& frame) const
{
    if (!followed_)
        return std::nullopt;
    // Only the two angles matter to skyAngle, so the line, photo and registration stay empty. NaN
    // marks a frame without a time.
    const Frame next{0, {}, {}, frame.axisAngle.value_or(0.0),
                     frame.moon ? frame.moon->parallacticAngleDeg * radPerDeg : std::numeric_limits<double>::quiet_NaN()};
    const Frame& last = frames_[*followed_];
    const std::optional<double> sky = skyAngle(next, mount());
    if (!sky)
        return std::nullopt;
    // The followed frame's sky angle needs no test: take() keeps only frames whose angle can be
    // told under the mount in use and under one it may still decide on.
    return CameraRoll::of(last.found, *skyAngle(last, mount())).prior(*sky);
}

RollCheck SessionRoll::checked(std::size_t frame, std::size_t against) const
{
    const Frame& by = frames_[against];
    return RollCheck::of(CameraRoll::of(by.found, *skyAngle(by, mount())).prior(*skyAngle(frames_[frame], mount())),
                         frames_[frame].found);
}

// The widest turn of the parallactic angle between two of the frames of one
// handedness: the rolls of a mirror-reversed frame and of one that is not
// are not one camera's.
double SessionRoll::parallacticTurn() const
{
    double widest = 0.0;
    // Every pair is compared, since the parallactic angle may turn back and the first and last
    // frames need not be the widest apart.
    for (std::size_t a = 0; a < frames_.size(); ++a)
        for (std::size_t b = a + 1; b < frames_.size(); ++b)
            if (frames_[a].found.mirrored == frames_[b].found.mirrored)
                widest = std::max(widest, std::fabs(rotationDifference(frames_[a].parallacticAngle,
                                                                       frames_[b].parallacticAngle)));
    return widest;
}

// Once the frames of the newest one's handedness span the turn that tells the
// mounts apart, the mount under which their rolls scatter less about their
// mean.
void SessionRoll::decide()
{
    std::vector<const Frame*> alike;
    for (const Frame& frame : frames_)
        if (frame.found.mirrored == frames_.back().found.mirrored)
            alike.push_back(&frame);
    // Comparing with the newest frame alone is enough: take() calls this after each stored frame
    // until the mount is decided, so earlier pairs have had their turn.
    double newest = 0.0;
    for (const Frame* frame : alike)
        newest = std::max(newest, std::fabs(rotationDifference(frame->parallacticAngle,
                                                               frames_.back().parallacticAngle)));
    // The mount stays undecided here, and the next frame tries again.
    if (newest < mountTellingTurnDeg * radPerDeg)
        return;
    // For example, two unmirrored frames with axis angle 0, parallactic angles 0 and 20 degrees
    // and both rotations 50 have equatorial rolls of 50 and 50, scatter 0, but alt-azimuth rolls
    // of 50 and 70, scatter 10: the mount is equatorial.
    const auto scatter = [&alike](Mount mount) {
        std::vector<double> rolls;
        for (const Frame* frame : alike)
            rolls.push_back(CameraRoll::of(frame->found, *skyAngle(*frame, mount)).angle);
        // The mean is taken through sines and cosines because rolls wrap: 179 and -179 degrees
        // average to 180, where plain averaging would give 0.
        double sin = 0.0, cos = 0.0;
        for (double roll : rolls) {
            sin += std::sin(roll);
            cos += std::cos(roll);
        }
        const double mean = std::atan2(sin, cos);
        double squares = 0.0;
        for (double roll : rolls)
            squares += std::pow(rotationDifference(roll, mean), 2);
        return std::sqrt(squares / double(rolls.size()));
    };
    equatorialScatter_ = scatter(Mount::equatorial);
    altAzimuthScatter_ = scatter(Mount::altAzimuth);
    // A tie goes to equatorial.
    decided_ = altAzimuthScatter_ < equatorialScatter_ ? Mount::altAzimuth : Mount::equatorial;
    decisionTurn_ = newest;
    decisionFrames_ = alike.size();
    decidedByLast_ = true;
}

// Returns null for a frame whose roll cannot be told, which is not stored, and for the first
// stored frame, which has nothing to be compared with.
QJsonValue SessionRoll::take(const DevelopCommand& command, const Registration& found, int line)
{
    // The previous frame's news goes first, so that an early return below leaves nothing stale to
    // tell.
    lastCheck_.reset();
    outvoted_.reset();
    decidedByLast_ = false;
    const Frame frame{line, command.photo, found, command.axisAngle.value_or(0.0),
                      command.moon ? command.moon->parallacticAngleDeg * radPerDeg
                                   : std::numeric_limits<double>::quiet_NaN()};
    // Told no mount, a frame's roll must be told under either.
    if (!skyAngle(frame, mount()) || (given_ == Mount::fromFrames && !skyAngle(frame, Mount::altAzimuth)))
        return QJsonValue();
    // Stored before decide(), which takes the last frame as the newest; deciding before the check
    // lets this frame be judged under the new mount.
    frames_.push_back(frame);
    if (given_ == Mount::fromFrames && !decided_)
        decide();
    if (!followed_) {
        followed_ = frames_.size() - 1;
        return QJsonValue();
    }
    const std::size_t newest = frames_.size() - 1;
    RollCheck check = checked(newest, *followed_);
    // Two successive stored frames that agree with each other outvote the one followed. With rolls
    // of 10, 20 and 20.5 degrees, the second dissents by 10, the third differs by 10.5 from the
    // first but by 0.5 from the second, so the first is outvoted and the third followed.
    if (check.disagrees() && dissenter_ == newest - 1) {
        if (const RollCheck withDissenter = checked(newest, *dissenter_); !withDissenter.disagrees()) {
            outvoted_ = Outvoted{*followed_, checked(*followed_, *dissenter_)};
            check = withDissenter;
        }
    }
    lastCheck_ = check;
    dissenter_.reset();
    // Following the newest agreeing frame lets the roll drift slowly through a session, while a
    // dissenter leaves the followed frame in place.
    if (!check.disagrees())
        followed_ = newest;
    else
        dissenter_ = newest;
    QJsonObject json{{"expectedRotationDeg", degreesOf(check.expected.rotation)},
                     {"expectedMirrored", check.expected.mirrored},
                     {"differenceDeg", check.handednessDiffers ? QJsonValue() : check.difference / radPerDeg},
                     {"disagrees", check.disagrees()},
                     {"mount", mount() == Mount::altAzimuth ? "altaz" : "equatorial"}};
    if (outvoted_)
        json["outvotedLine"] = frames_[outvoted_->frame].line;
    if (given_ != Mount::fromFrames) {
        json["mountFrom"] = "given";
    } else if (!decided_) {
        json["mountFrom"] = "undecided";
        json["parallacticTurnDeg"] = parallacticTurn() / radPerDeg;
    } else {
        json["mountFrom"] = "frames";
        // These are the numbers as they stood at the decision; later frames repeat them.
        json["parallacticTurnDeg"] = decisionTurn_ / radPerDeg;
        json["rollScatterDeg"] = QJsonObject{{"equatorial", equatorialScatter_ / radPerDeg},
                                             {"altaz", altAzimuthScatter_ / radPerDeg}};
    }
    return json;
}

bool SessionRoll::hasNews(bool json) const
{
    // A mount decision is no news under JSON, as the object from take() already carries it.
    return (lastCheck_ && lastCheck_->disagrees()) || outvoted_ || (decidedByLast_ && !json);
}

void SessionRoll::tellNews(bool json)
{
    if (lastCheck_ && lastCheck_->handednessDiffers)
        warn(tr("line %1: %2 is registered %3, the session so far %4")
                 .arg(frames_.back().line)
                 .arg(frames_.back().photo, handedness(frames_.back().found.mirrored),
                      handedness(lastCheck_->expected.mirrored)));
    else if (lastCheck_ && lastCheck_->disagrees())
        warn(tr("line %1: the camera's roll on %2 differs from the session's by %3 deg (rotation %4 deg found, %5 "
                "deg expected)")
                 .arg(frames_.back().line)
                 .arg(frames_.back().photo)
                 .arg(lastCheck_->difference / radPerDeg, 0, 'f', 1)
                 .arg(degreesOf(frames_.back().found.rotation), 0, 'f', 1)
                 .arg(degreesOf(lastCheck_->expected.rotation), 0, 'f', 1));
    if (outvoted_) {
        const Frame& odd = frames_[outvoted_->frame];
        // A dissenter is the stored frame just before the newest whenever something was outvoted,
        // so the last two frames are the agreeing pair.
        const int dissenter = frames_[frames_.size() - 2].line, newest = frames_.back().line;
        if (outvoted_->check.handednessDiffers)
            warn(tr("line %1: %2 is registered %3, lines %4 and %5 %6: the session follows them")
                     .arg(odd.line)
                     .arg(odd.photo, handedness(odd.found.mirrored))
                     .arg(dissenter)
                     .arg(newest)
                     .arg(handedness(!odd.found.mirrored)));
        else
            warn(tr("line %1: the camera's roll on %2 differs by %3 deg from that of lines %4 and %5, which agree "
                    "with each other: the session follows them")
                     .arg(odd.line)
                     .arg(odd.photo)
                     .arg(outvoted_->check.difference / radPerDeg, 0, 'f', 1)
                     .arg(dissenter)
                     .arg(newest));
    }
    if (decidedByLast_ && !json)
        QTextStream(stdout) << tr("line %1: camera mount %2, told from the rotations of %3 frames: the parallactic "
                                  "angle turned %4 deg across them, and their camera rolls scatter %5 deg as on an "
                                  "alt-azimuth mount, %6 deg as on an equatorial one")
                                   .arg(frames_.back().line)
                                   .arg(*decided_ == Mount::altAzimuth ? tr("alt-azimuth") : tr("equatorial"))
                                   .arg(decisionFrames_)
                                   .arg(fixed(decisionTurn_, 1), fixed(altAzimuthScatter_, 2),
                                        fixed(equatorialScatter_, 2))
                            << Qt::endl;
    // Cleared so that a second call does not repeat the news.
    lastCheck_.reset();
    outvoted_.reset();
    decidedByLast_ = false;
}

void SessionRoll::tellUndecided(bool json) const
{
    // A single frame has no turn to speak of, so at least two are needed.
    if (json || given_ != Mount::fromFrames || decided_ || frames_.size() < 2)
        return;
    QTextStream(stdout) << tr("camera mount not told: the parallactic angle turned %1 deg across the %2 frames "
                              "registered with no clicks, less than the %3 deg that tells an equatorial mount from "
                              "an alt-azimuth one; they were compared as on an equatorial mount")
                               .arg(fixed(parallacticTurn(), 2))
                               .arg(frames_.size())
                               .arg(mountTellingTurnDeg, 0, 'f', 0)
                        << Qt::endl;
}

}  // namespace moon
