#include "point_fit.h"
#include "test_angles.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <vector>

namespace moon {
namespace {

using namespace testing_support;

// At view (0, 0): the view centre on the disc centre, 30 degrees east at disc
// (0.5, 0), 30 degrees north at (0, 0.5). Seen with scale 100 and centre
// (200, 300), the third point 3 pixels too far north.
std::vector<PointObservation> handComputedCase()
{
    return {{{200, 300}, seleno(0, 0)}, {{250, 300}, seleno(30, 0)}, {{200, 353}, seleno(0, 30)}};
}

TEST(FitPoints, matchesTheLeastSquaresWorkedByHand)
{
    // Centroids p = (1/6, 1/6), q = (650/3, 953/3); spread 1/3, dot 103/3,
    // cross -1/2: a = 103, b = -1.5, centre q - A p = (199.25, 300.75).
    const PointFitResult r = fitPoints(handComputedCase(), seleno(0, 0), false);
    ASSERT_TRUE(r.fit);
    const PointFit& fit = *r.fit;
    EXPECT_NEAR(fit.registration.scale, std::hypot(103.0, 1.5), 1e-9);
    EXPECT_NEAR(fit.registration.rotation, std::atan2(-1.5, 103.0), 1e-12);
    EXPECT_NEAR(fit.registration.centreX, 199.25, 1e-9);
    EXPECT_NEAR(fit.registration.centreY, 300.75, 1e-9);
    EXPECT_FALSE(fit.registration.mirrored);

    // Residuals (0.75, -0.75), (0.75, 0), (0, -0.75); each point left out,
    // the other two fix the fit exactly.
    const double residual[] = {std::hypot(0.75, 0.75), 0.75, 0.75};
    const double leaveOneOut[] = {std::hypot(1.5, 1.5), 3.0, 3.0};
    ASSERT_EQ(fit.residuals.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(fit.residuals[i].residual, residual[i], 1e-9) << i;
        ASSERT_TRUE(fit.residuals[i].leaveOneOut) << i;
        EXPECT_NEAR(*fit.residuals[i].leaveOneOut, leaveOneOut[i], 1e-9) << i;
    }
    EXPECT_NEAR(fit.rms, std::sqrt(0.75), 1e-9);
    // Three points are one more than the fit needs: the other handedness is
    // measured, but no point can be singled out.
    EXPECT_TRUE(fit.otherHandednessRms);
    EXPECT_FALSE(fit.suspect);
}

TEST(FitPoints, reproducesTheTwoPointFitWithoutRoundingTheCentre)
{
    const std::vector<PointObservation> clicks{{{494, 143}, defaultRef1}, {{557, 69}, defaultRef2}};
    const Registration exact = fitPoints(clicks, defaultView, false).fit->registration;
    const Registration rounded =
        *fitRegistration({{494, 143}, defaultRef1}, {{557, 69}, defaultRef2}, defaultView).registration;
    EXPECT_NEAR(exact.scale, rounded.scale, 1e-9);
    EXPECT_NEAR(exact.rotation, rounded.rotation, 1e-12);
    EXPECT_NEAR(exact.centreX, rounded.centreX, 0.5);
    EXPECT_NEAR(exact.centreY, rounded.centreY, 0.5);
    EXPECT_NE(exact.centreX, rounded.centreX);  // 600.6..., not a whole pixel
    EXPECT_FALSE(fitPoints(clicks, defaultView, false).fit->residuals[0].leaveOneOut);
}

// Craters spread over the disc, as a registration puts them on a photograph,
// scattered by a few tenths of a pixel.
std::vector<PointObservation> seen(const Registration& truth, double scatter, unsigned seed = 3)
{
    const SelenoPosition craters[] = {seleno(-11.36, -43.31), seleno(-20.08, 9.62), seleno(-9.3, 51.6),
                                      seleno(61.1, -8.9), seleno(26.4, -11.4), seleno(-47.4, 23.7)};
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, scatter);
    std::vector<PointObservation> points;
    for (const SelenoPosition& c : craters) {
        const PhotoPosition at = discToPhoto(truth, discProject(c, defaultView));
        points.push_back({{at.x + noise(random), at.y + noise(random)}, c});
    }
    return points;
}

const Registration tiltedTruth{481.3, 0.4, 601.7, 498.2, false};
const Registration mirroredTruth{481.3, 0.4, 601.7, 498.2, true};

TEST(FitPoints, fitsTheHandednessAskedForAndMeasuresTheOther)
{
    const PointFitResult r = fitPoints(seen(mirroredTruth, 0.3), defaultView, true);
    ASSERT_TRUE(r.fit);
    EXPECT_TRUE(r.fit->registration.mirrored);
    EXPECT_NEAR(r.fit->registration.scale, mirroredTruth.scale, 0.5);
    EXPECT_NEAR(r.fit->registration.rotation, mirroredTruth.rotation, 1e-3);
    EXPECT_LT(r.fit->rms, 0.6);
    EXPECT_GT(*r.fit->otherHandednessRms, 20.0);
}

TEST(FitPoints, namesAPointFarOffTheOthers)
{
    std::vector<PointObservation> points = seen(tiltedTruth, 0.3);
    points[3].photo.x += 9;  // a neighbouring crater clicked
    const PointFitResult r = fitPoints(points, defaultView, false);
    ASSERT_TRUE(r.fit);
    EXPECT_EQ(r.fit->suspect, 3u);
    EXPECT_FALSE(fitPoints(seen(tiltedTruth, 0.3), defaultView, false).fit->suspect);
}

struct RefusalCase {
    const char* name;
    std::vector<PointObservation> points;
    bool mirrored;
    PointFitFailure failure;
    std::optional<std::size_t> point;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class FitPointsRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(FitPointsRefuses, badPointsWithTheirReason)
{
    const RefusalCase& c = GetParam();
    const PointFitResult r = fitPoints(c.points, defaultView, c.mirrored);
    EXPECT_FALSE(r.fit);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.point, c.point);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, FitPointsRefuses,
    testing::Values(
        RefusalCase{"onePoint", {{{494, 143}, defaultRef1}}, false, PointFitFailure::tooFewPoints, {}},
        RefusalCase{"farSide", {{{494, 143}, defaultRef1}, {{557, 69}, seleno(150, 0)}}, false,
                    PointFitFailure::farSide, 1},
        RefusalCase{"samePosition", {{{494, 143}, defaultRef1}, {{557, 69}, defaultRef1}}, false,
                    PointFitFailure::samePosition, {}},
        RefusalCase{"samePixel", {{{494, 143}, defaultRef1}, {{494, 143}, defaultRef2}}, false,
                    PointFitFailure::samePixel, {}},
        RefusalCase{"notANumber", {{{std::nan(""), 143}, defaultRef1}, {{557, 69}, defaultRef2}}, false,
                    PointFitFailure::notFinite, 0},
        RefusalCase{"mirroredSeenAsPlain", seen(mirroredTruth, 0.3), false, PointFitFailure::wrongHandedness, {}},
        RefusalCase{"plainSeenAsMirrored", seen(tiltedTruth, 0.3), true, PointFitFailure::wrongHandedness, {}},
        // The others agree without it: the refusal names it.
        RefusalCase{"aPointOfAnotherPhoto",
                    [] {
                        std::vector<PointObservation> p = seen(tiltedTruth, 0.3);
                        p[2].photo = {450, 300};
                        return p;
                    }(),
                    false, PointFitFailure::inconsistent, 2},
        // Two of three cannot tell which of them is wrong.
        RefusalCase{"threePointsOneOfAnotherPhoto",
                    [] {
                        std::vector<PointObservation> p = seen(tiltedTruth, 0.3);
                        p.resize(3);
                        p[2].photo = {450, 300};
                        return p;
                    }(),
                    false, PointFitFailure::inconsistent, {}},
        // A crater on the limb clicked four pixels out in the sky, beyond the
        // disc the other points fix.
        RefusalCase{"clickInTheSky",
                    [] {
                        std::vector<PointObservation> p = seen(tiltedTruth, 0.3);
                        const SelenoPosition onTheLimb = seleno(95, -5);
                        const PhotoPosition at = discToPhoto(tiltedTruth, discProject(onTheLimb, defaultView));
                        const double out = 1 + 4 / std::hypot(at.x - tiltedTruth.centreX, at.y - tiltedTruth.centreY);
                        p.push_back({{tiltedTruth.centreX + out * (at.x - tiltedTruth.centreX),
                                      tiltedTruth.centreY + out * (at.y - tiltedTruth.centreY)},
                                     onTheLimb});
                        return p;
                    }(),
                    false, PointFitFailure::offDisc, 6}));

// Points that disagree are refused by their mean disagreement beyond five
// pixels or a hundredth of the radius, whichever is more: the refusal carries
// the limit that held, for the message to state.
TEST(FitPoints, anInconsistentRefusalCarriesTheLimitThatHeld)
{
    struct Case {
        double scale;
        double limit;
        double tolerance;  // the fitted scale's share of a far-off point
    };
    for (const Case c : {Case{481.3, 5.0, 0.0}, Case{2400.0, 24.0, 2.0}}) {
        const Registration truth{c.scale, 0.4, 601.7 * c.scale / 481.3, 498.2 * c.scale / 481.3, false};
        std::vector<PointObservation> points = seen(truth, 0.3);
        points[2].photo.x += c.scale / 4;
        const PointFitResult r = fitPoints(points, defaultView, false);
        ASSERT_FALSE(r.fit) << c.scale;
        EXPECT_EQ(r.failure, PointFitFailure::inconsistent) << c.scale;
        EXPECT_NEAR(r.limit, c.limit, c.tolerance) << c.scale;
    }
}

// An edge fit whose centre and radius are firm except along `weak`, a
// direction of (x, y, radius) held only by `weakInformation`.
LimbFit edgeOf(const Registration& disc, std::array<double, 3> off, std::array<double, 3> weak, double weakInformation)
{
    LimbFit edge{disc.centreX + off[0], disc.centreY + off[1], disc.scale + off[2], 0.1, 0.5, 1000, {}};
    const double norm = std::hypot(weak[0], weak[1], weak[2]);
    for (std::size_t m = 0; m < 3; ++m)
        for (std::size_t n = 0; n < 3; ++n)
            edge.information[m][n] = 1e6 * ((m == n) - weak[m] * weak[n] / (norm * norm))
                                     + weakInformation * weak[m] * weak[n] / (norm * norm);
    return edge;
}

TEST(FitEdgeAndPoints, aFirmEdgeKeepsCentreAndScaleAndThePointsTurnIt)
{
    const std::vector<PointObservation> points = seen(tiltedTruth, 0.3);
    const LimbFit edge = edgeOf(tiltedTruth, {0, 0, 0}, {0, 1, 1}, 1e6);
    const PointFitResult one = fitEdgeAndPoints(edge, std::span(points.data(), 1), defaultView, false);
    const PointFitResult all = fitEdgeAndPoints(edge, points, defaultView, false);
    ASSERT_TRUE(one.fit);
    ASSERT_TRUE(all.fit);
    EXPECT_NEAR(one.fit->registration.rotation, tiltedTruth.rotation, 2e-3);
    EXPECT_NEAR(all.fit->registration.rotation, tiltedTruth.rotation, 5e-4);
    EXPECT_NEAR(all.fit->registration.scale, tiltedTruth.scale, 1e-3);
    EXPECT_NEAR(all.fit->registration.centreX, tiltedTruth.centreX, 1e-3);
    EXPECT_NEAR(all.fit->registration.centreY, tiltedTruth.centreY, 1e-3);
    EXPECT_TRUE(all.fit->residuals[0].leaveOneOut);
}

// A short arc at the bottom of the disc lets the centre rise as the radius
// grows; an edge found 2 pixels off along that slide is pulled back by the
// points, which a firm edge would have overruled.
TEST(FitEdgeAndPoints, thePointsHoldCentreAndScaleWhereTheEdgeLetsThemSlide)
{
    const std::vector<PointObservation> points = seen(tiltedTruth, 0.05);
    const PointFitResult slid =
        fitEdgeAndPoints(edgeOf(tiltedTruth, {0, 2, 2}, {0, 1, 1}, 0.25), points, defaultView, false);
    ASSERT_TRUE(slid.fit);
    EXPECT_NEAR(slid.fit->registration.centreY, tiltedTruth.centreY, 0.1);
    EXPECT_NEAR(slid.fit->registration.scale, tiltedTruth.scale, 0.1);
    EXPECT_LT(slid.fit->rms, 0.15);

    const PointFitResult firm =
        fitEdgeAndPoints(edgeOf(tiltedTruth, {0, 2, 2}, {0, 1, 1}, 1e6), points, defaultView, false);
    EXPECT_NEAR(firm.fit->registration.centreY, tiltedTruth.centreY + 2, 1e-3);
}

TEST(FitEdgeAndPoints, refusesPointsInTheSkyAndNoPoints)
{
    const LimbFit edge = edgeOf(tiltedTruth, {0, 0, 0}, {0, 1, 1}, 1e6);
    const std::vector<PointObservation> sky{{{edge.centreX + edge.radius + 3, edge.centreY}, seleno(95, 0)}};
    EXPECT_EQ(fitEdgeAndPoints(edge, sky, defaultView, false).failure, PointFitFailure::offDisc);
    EXPECT_EQ(fitEdgeAndPoints(edge, {}, defaultView, false).failure, PointFitFailure::tooFewPoints);
}

}  // namespace
}  // namespace moon
