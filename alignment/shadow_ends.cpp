#include "shadow_ends.h"

#include "linear_solve.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace moon {
namespace {

constexpr double step = 0.25;    // pixels between the profile's samples
constexpr double search = 3.0;   // pixels either side of a given end where its edge is looked for
constexpr double margin = 2.5;   // pixels of lit side fitted beyond each edge, at least
// Half a pixel at each end for what the model leaves out (a rim's light
// fading over a pixel or more, a ragged shadow's end), beside the scatter
// of the fit.
constexpr double modelError = 0.5;

double cdf(double u) { return 0.5 * std::erfc(-u / std::numbers::sqrt2); }
double pdf(double u) { return std::exp(-0.5 * u * u) / std::sqrt(2 * std::numbers::pi); }

// The level along the line, s pixels toward the Sun from the tip.
struct Profile {
    double first = 0.0;  // s of the first sample
    std::vector<double> level;
    double s(std::size_t i) const { return first + double(i) * step; }
    double at(double where) const
    {
        const double i = std::clamp(std::round((where - first) / step), 0.0, double(level.size() - 1));
        return level[std::size_t(i)];
    }
};

// The unknowns of the model: the shadow's level, each lit side's step above
// it at its edge and its slope (levels per pixel away from the shadow), the
// edges' positions and the blur.
enum Unknown { dark, tipStep, tipSlope, tipEdge, casterStep, casterSlope, casterEdge, blur, unknowns };
using Model = std::array<double, unknowns>;

// One lit side, step + slope x for x > 0 (x pixels from its edge away from
// the shadow) and nothing for x < 0, blurred by a Gaussian of sigma:
//   step Phi(u) + slope sigma (u Phi(u) + phi(u)),  u = x / sigma,
// and its derivatives by the step, the slope, x and sigma.
struct Side {
    double level, byStep, bySlope, byX, byBlur;
};
Side side(double x, double height, double slope, double sigma)
{
    const double u = x / sigma;
    const double big = cdf(u), small = pdf(u);
    const double ramp = sigma * (u * big + small);
    return {height * big + slope * ramp, big, ramp, height * small / sigma + slope * big,
            -height * u * small / sigma + slope * small};
}

// Where the level changes fastest in the given sense (falling with s: -1,
// rising: +1) between s = from and s = to, by the difference over one pixel.
double steepest(const Profile& profile, double from, double to, double sense)
{
    const std::size_t reach = std::size_t(std::lround(0.5 / step));
    double best = -1e300, at = 0.5 * (from + to);
    for (std::size_t i = reach; i + reach < profile.level.size(); ++i) {
        const double s = profile.s(i);
        if (s < from || s > to)
            continue;
        const double change = sense * (profile.level[i + reach] - profile.level[i - reach]);
        if (change > best) {
            best = change;
            at = s;
        }
    }
    return at;
}

// The normal equations of the model at `p` over the samples from `from` to
// `to`, and the residuals' sum of squares and count.
struct Linearised {
    NormalEquations<unknowns> equations;
    double squares = 0.0;
    int count = 0;
};
Linearised linearise(const Profile& profile, const Model& p, double from, double to)
{
    Linearised l;
    for (std::size_t i = 0; i < profile.level.size(); ++i) {
        const double s = profile.s(i);
        if (s < from || s > to)
            continue;
        const Side t = side(p[tipEdge] - s, p[tipStep], p[tipSlope], p[blur]);
        const Side c = side(s - p[casterEdge], p[casterStep], p[casterSlope], p[blur]);
        const double residual = profile.level[i] - (p[dark] + t.level + c.level);
        l.equations.add({1.0, t.byStep, t.bySlope, t.byX, c.byStep, c.bySlope, -c.byX, t.byBlur + c.byBlur},
                        residual);
        l.squares += residual * residual;
        ++l.count;
    }
    return l;
}

struct Fitted {
    Model p;
    double rms;
    double tipVariance, casterVariance;
};

// Levenberg-Marquardt from `p` over the samples from `from` to `to` (the
// blur and the lit sides' slopes trade where an edge is soft, and a plain
// Gauss-Newton step overshoots there). The variances of the edges from the
// inverse normal matrix and the residuals' scatter, widened by the samples
// per pixel, which the blur and the bilinear sampling make alike.
std::optional<Fitted> fit(const Profile& profile, Model p, double from, double to)
{
    const Model start = p;
    Linearised here = linearise(profile, p, from, to);
    for (double damping = 1e-3; damping < 1e8;) {
        NormalEquations<unknowns> damped = here.equations;
        for (int m = 0; m < unknowns; ++m)
            damped.matrix[m][m] *= 1.0 + damping;
        const auto delta = damped.solve();
        if (!delta)
            return std::nullopt;
        Model trial = p;
        for (int m = 0; m < unknowns; ++m)
            trial[m] += (*delta)[m];
        // No step more than halves the blur: a linearised step may reach past zero.
        trial[blur] = std::clamp(trial[blur], 0.5 * p[blur], 4.0);
        const Linearised there = linearise(profile, trial, from, to);
        if (!(there.squares < here.squares)) {
            damping *= 10;
            continue;
        }
        const bool settled = std::fabs(trial[tipEdge] - p[tipEdge]) < 1e-4
                             && std::fabs(trial[casterEdge] - p[casterEdge]) < 1e-4;
        p = trial;
        here = there;
        damping = std::max(1e-6, damping / 10);
        if (settled)
            break;
    }
    if (!(p[blur] > 0.2 && p[blur] < 4.0 && std::fabs(p[tipEdge] - start[tipEdge]) < search
          && std::fabs(p[casterEdge] - start[casterEdge]) < search && p[casterEdge] > p[tipEdge]))
        return std::nullopt;
    const double variance = here.squares / std::max(1, here.count - unknowns) / step;
    const auto inverseDiagonal = [&](Unknown k) {
        const auto column = inverseColumn(here.equations.matrix, k);
        return column ? (*column)[k] : 0.0;
    };
    return Fitted{p, std::sqrt(here.squares / here.count), variance * inverseDiagonal(tipEdge),
                  variance * inverseDiagonal(casterEdge)};
}

}  // namespace

ShadowEndsResult findShadowEnds(const GreyRaster& photo, std::int16_t flipHeight, PhotoPosition tip,
                                PhotoPosition caster, double sunward)
{
    const double ux = std::cos(sunward), uy = std::sin(sunward);
    const double casterAt = (caster.x - tip.x) * ux + (caster.y - tip.y) * uy;
    if (casterAt < 1.0)
        return {std::nullopt, ShadowFailure::notSunward};
    // Room for the lit sides of the blurriest edge the fit takes.
    const double reach = search + 2 * margin;
    const double from = std::min(0.0, casterAt - search) - reach;
    const double to = casterAt + reach;
    Profile profile{from, {}};
    for (double s = from; s <= to + 1e-9; s += step) {
        double sum = 0;
        for (const double across : {-1.0, 0.0, 1.0}) {
            const double x = tip.x + s * ux - across * uy;
            const double row = surfaceRow(tip.y + s * uy + across * ux, flipHeight);
            if (!(x >= 0 && row >= 0 && x <= photo.width - 1 && row <= photo.height - 1))
                return {std::nullopt, ShadowFailure::offPhoto};
            sum += bilinearForFits(photo, x, row);
        }
        profile.level.push_back(sum / 3);
    }
    // The edges start where the level falls fastest near the tip and rises
    // fastest near the caster, the shadow between them at least half a pixel long.
    const double tipStart = steepest(profile, -search, std::min(search, casterAt - 0.5), -1.0);
    const double casterStart = steepest(profile, std::max(casterAt - search, tipStart + 0.5), casterAt + search, 1.0);
    Model p{};
    p[dark] = profile.at(0.5 * (tipStart + casterStart));
    p[tipStep] = profile.at(tipStart - 2) - p[dark];
    p[tipEdge] = tipStart;
    p[casterStep] = profile.at(casterStart + 2) - p[dark];
    p[casterEdge] = casterStart;
    p[blur] = 1.0;
    std::optional<Fitted> found = fit(profile, p, tipStart - margin, casterStart + margin);
    // Again over lit sides of two and a half sigma where the blur is wider
    // than the first fit took.
    if (found && 2.5 * found->p[blur] > margin) {
        const double wider = 2.5 * found->p[blur];
        found = fit(profile, found->p, found->p[tipEdge] - wider, found->p[casterEdge] + wider);
    }
    if (!found)
        return {std::nullopt, ShadowFailure::noShadow};
    const Model& m = found->p;
    // A shadow: darker than half the lit level on either side, and each lit
    // side well clear of the scatter, each side's level taken two pixels out
    // from its edge, where a rounded crest whose light rises from nothing
    // with no step at all has risen too.
    const double noise = std::max(found->rms, 1e-6 * std::fabs(m[dark]));
    // Ends closer than twice the blur are each within the other's blur: the
    // fit then trades the one for the other, and the blur fills the shadow
    // in, so that one given that short and not dark is too short as well.
    const double tipLit = m[tipStep] + 2 * m[tipSlope], casterLit = m[casterStep] + 2 * m[casterSlope];
    if (!(tipLit > 4 * noise && casterLit > 4 * noise && m[dark] < tipLit && m[dark] < casterLit))
        return {std::nullopt, casterAt < 2 * m[blur] ? ShadowFailure::tooShort : ShadowFailure::noShadow};
    if (m[casterEdge] - m[tipEdge] < 2 * m[blur])
        return {std::nullopt, ShadowFailure::tooShort};
    const auto at = [&](double s) { return PhotoPosition{tip.x + s * ux, tip.y + s * uy}; };
    return {ShadowEnds{at(m[tipEdge]), at(m[casterEdge]), std::sqrt(found->tipVariance + modelError * modelError),
                       std::sqrt(found->casterVariance + modelError * modelError), m[blur]},
            ShadowFailure::noShadow};
}

}  // namespace moon
