// The unfolding's working parts, shared by unfold and the mosaic: what every
// row of one unfolding shares, the walk along a map row that gives each pixel's
// photo position, and the two ways of sampling the photograph there.
#pragma once

#include "pixels.h"
#include "registered_photo.h"
#include "unfold.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace moon {

// The colour at column x, row y between the four pixels around it, pixel
// centres at whole positions: each channel weighted by nearness, rounded to
// the nearest level. Pixels beyond the picture count as black, so a position
// more than a pixel outside it is black (for float pixels, whose black is
// NaN, a position between the edge pixels and the outside is NaN, as any
// position next to a NaN pixel is). The maps' sampler, in every depth; the
// fits read their grey levels through bilinearForFits (alignment/grey_raster.h),
// which clamps to the frame and keeps the levels' single precision, so that
// neither moves the other's results.
template <typename Pixel>
Pixel bilinearForMaps(const PixelRaster<const Pixel>& raster, double x, double y)
{
    using Kind = PixelKind<Pixel>;
    if (!(x > -1.0 && x < raster.width && y > -1.0 && y < raster.height))
        return Kind::black;
    const double left = std::floor(x);
    const double top = std::floor(y);
    const double fx = x - left;
    const double fy = y - top;
    const int column = static_cast<int>(left);
    const int row = static_cast<int>(top);
    const auto at = [&](int c, int r) -> Pixel {
        return c < 0 || c >= raster.width || r < 0 || r >= raster.height ? Kind::black
                                                                          : raster.pixels[r * raster.stride + c];
    };
    const Pixel p00 = at(column, row), p10 = at(column + 1, row);
    const Pixel p01 = at(column, row + 1), p11 = at(column + 1, row + 1);
    // A neighbour of weight 0 takes no part, so that a NaN there does not
    // reach the blend; for finite levels a + 0 (b - a) is a exactly anyway.
    const auto blend = [](double a, double b, double f) { return f == 0.0 ? a : a + f * (b - a); };
    Pixel colour = Kind::black;
    for (int c = 0; c < Kind::channels; ++c) {
        const auto level = [c](const Pixel& p) { return Kind::level(p, c); };
        const double upper = blend(level(p00), level(p10), fx);
        const double lower = blend(level(p01), level(p11), fx);
        const double value = blend(upper, lower, fy);
        Kind::setLevel(colour, c, Kind::nearestLevel(value));
    }
    return colour;
}

// What every row of one unfolding shares. The terms keep the association of
// discProject and discToPhoto, so every pixel is bit-identical to those two
// functions applied one after the other; under another camera they keep
// PhotoPlacing's, and every pixel is photoPosition's. The layout's scale puts
// map pixels on the projection's plane; the registration's own scale carries
// the disc onto the photo.
struct Unfolding {
    Unfolding(const RegisteredPhoto& photo, const MapLayout& layout, const std::optional<MapGrid>& grid)
        : layout(layout), view(photo.view), scale(photo.registration.scale),
          sinB0(std::sin(view.lat)), cosB0(std::cos(view.lat)), cosR(std::cos(photo.registration.rotation)),
          sinR(std::sin(photo.registration.rotation)), centreX(photo.registration.centreX),
          centreY(photo.registration.centreY), handedness(photo.registration.mirrored ? -1.0 : 1.0),
          flipHeight(photo.flipHeight), parallel(photo.camera.isParallel()), placing(photo), grid(grid)
    {
        const MapPlane plane(layout);
        const int columns = layout.columns();
        columnX.resize(std::size_t(columns));
        for (int j = 0; j < columns; ++j)
            columnX[j] = plane.x(j);
        if (layout.projection != Projection::equirectangular)
            return;
        columnSinD.resize(std::size_t(columns));
        columnCosD.resize(std::size_t(columns));
        const Equirectangular projection(layout.centre);
        for (int j = 0; j < columns; ++j) {
            const double d = projection.inverse({columnX[j], 0.0}).lon - view.lon;
            columnSinD[j] = std::sin(d);
            columnCosD[j] = std::cos(d);
        }
    }
    template <typename Pixel>
    explicit Unfolding(const BasicUnfoldJob<Pixel>& job) : Unfolding(job.photo, job.layout, job.options.grid)
    {
    }

    MapLayout layout;
    ViewCentre view;
    double scale, sinB0, cosB0, cosR, sinR, centreX, centreY;
    double handedness;  // -1 turns disc x round for a mirrored photograph; 1 * x is exact
    std::int16_t flipHeight;
    bool parallel;         // the parallel camera: discProject, then discToPhoto
    PhotoPlacing placing;  // any other camera
    std::optional<MapGrid> grid;
    // What each map column gives every row alike: its x on the projection's
    // plane, and where a column is one meridian (the equirectangular map) the
    // sine and cosine of its longitude less the view centre's.
    std::vector<double> columnX;
    std::vector<double> columnSinD, columnCosD;
};

// One map pixel as the walk along its row finds it: its column, its
// selenographic position, where it lies on the photograph (x to the right,
// surface row down from the top), and its depth toward the observer, the
// cosine of its emission angle in the parallel view, above the limb's cone
// under perspective (below 0 where the camera does not see it).
struct PixelOnPhoto {
    int column;
    SelenoPosition position;
    double photoX;
    double surfaceY;
    double depth;
};

// Up to `capacity` neighbouring pixels of one map row from column `first`, as
// the walk along the row finds them: PixelOnPhoto's fields, an array each.
// The walk works out one term at a time for the whole run, so that the
// compiler takes several pixels at once in the arithmetic between the sines
// and cosines.
struct PhotoRun {
    static constexpr int capacity = 64;
    int first = 0;
    int count = 0;
    double lon[capacity], lat[capacity], photoX[capacity], surfaceY[capacity], depth[capacity];

    PixelOnPhoto pixel(int k) const { return {first + k, {lon[k], lat[k]}, photoX[k], surfaceY[k], depth[k]}; }
};

// The run's latitudes' and longitudes' terms: each pixel's cosine and sine of
// its latitude, and the sine and cosine of its longitude less the view
// centre's, d.
struct RunTerms {
    double cosLat[PhotoRun::capacity], sinLat[PhotoRun::capacity];
    double sinD[PhotoRun::capacity], cosD[PhotoRun::capacity];
};

// The run's positions on the map projection and their terms. The sinusoidal
// and equirectangular maps' rows are parallels, so a row's latitude and its
// terms are taken once; an equirectangular column is a meridian, whose terms
// the unfolding holds; other projections give each pixel its position through
// their inverse. A pixel a projection shows nothing at has a NaN position and
// falls outside the photograph.
template <class MapProjection>
void runPositions(const Unfolding& u, const MapProjection& projection, double y, PhotoRun& run, RunTerms& terms)
{
    const double* x = u.columnX.data() + run.first;
    if constexpr (MapProjection::cylindrical) {
        const double lat = projection.inverse({0.0, y}).lat;
        const double cosLat = std::cos(lat);
        const double sinLat = std::sin(lat);
        for (int k = 0; k < run.count; ++k) {
            if constexpr (std::is_same_v<MapProjection, Sinusoidal>)
                run.lon[k] = projection.longitudeAt(x[k], cosLat);
            else
                run.lon[k] = projection.inverse({x[k], y}).lon;
            run.lat[k] = lat;
            terms.cosLat[k] = cosLat;
            terms.sinLat[k] = sinLat;
        }
    } else {
        for (int k = 0; k < run.count; ++k) {
            const SelenoPosition p = projection.inverse({x[k], y});
            run.lon[k] = p.lon;
            run.lat[k] = p.lat;
            terms.sinLat[k] = std::sin(p.lat);
            terms.cosLat[k] = std::cos(p.lat);
        }
    }
    if constexpr (std::is_same_v<MapProjection, Equirectangular>) {
        std::copy_n(u.columnSinD.data() + run.first, run.count, terms.sinD);
        std::copy_n(u.columnCosD.data() + run.first, run.count, terms.cosD);
    } else {
        for (int k = 0; k < run.count; ++k) {
            const double d = run.lon[k] - u.view.lon;
            terms.sinD[k] = std::sin(d);
            terms.cosD[k] = std::cos(d);
        }
    }
}

// The run's pixels as the photograph shows them: discProject, then
// discToPhoto, in the parallel view; viewPoint, then PhotoPlacing::place,
// under any other camera.
template <bool parallel>
void placeRun(const Unfolding& u, PhotoRun& run, const RunTerms& t)
{
    for (int k = 0; k < run.count; ++k) {
        const double cosLat = t.cosLat[k];
        const double cosD = t.cosD[k];
        const double depth = nearSideDepth(cosLat, t.sinLat[k], cosD, u.cosB0, u.sinB0);
        const double northTerm = t.sinLat[k] * u.cosB0;
        if constexpr (parallel) {
            const double x = u.handedness * t.sinD[k] * cosLat;
            const double y = northTerm - cosD * cosLat * u.sinB0;
            run.photoX[k] = u.centreX + u.scale * (x * u.cosR - y * u.sinR);
            run.surfaceY[k] = surfaceRow(u.centreY + u.scale * (x * u.sinR + y * u.cosR), u.flipHeight);
            run.depth[k] = depth;
        } else {
            const PhotoPosition at = u.placing.place(t.sinD[k] * cosLat, northTerm - cosD * cosLat * u.sinB0, depth);
            run.photoX[k] = at.x;
            run.surfaceY[k] = surfaceRow(at.y, u.flipHeight);
            run.depth[k] = depth - u.placing.perspective.limbZ;
        }
    }
}

// walkRowRuns' walk for one camera.
template <class MapProjection, bool parallel, class VisitRun>
void walkRowRunsFor(const Unfolding& u, int i, VisitRun& visitRun)
{
    const MapProjection projection(u.layout.centre);
    const double y = MapPlane(u.layout).y(i);
    const int columns = u.layout.columns();
    PhotoRun run;
    RunTerms terms;
    for (run.first = 0; run.first < columns; run.first += PhotoRun::capacity) {
        run.count = std::min(PhotoRun::capacity, columns - run.first);
        runPositions(u, projection, y, run, terms);
        placeRun<parallel>(u, run, terms);
        visitRun(std::as_const(run));
    }
}

// Calls visitRun(const PhotoRun&) for the pixels of map row i in runs, left to
// right, on the map projection MapProjection about the map centre.
template <class MapProjection = Sinusoidal, class VisitRun>
void walkRowRuns(const Unfolding& u, int i, VisitRun&& visitRun)
{
    if (u.parallel)
        walkRowRunsFor<MapProjection, true>(u, i, visitRun);
    else
        walkRowRunsFor<MapProjection, false>(u, i, visitRun);
}

// Calls visit(PixelOnPhoto) for every pixel of map row i, left to right, on
// the map projection MapProjection about the map centre.
template <class MapProjection = Sinusoidal, class Visit>
void walkRow(const Unfolding& u, int i, Visit&& visit)
{
    walkRowRuns<MapProjection>(u, i, [&](const PhotoRun& run) {
        for (int k = 0; k < run.count; ++k)
            visit(run.pixel(k));
    });
}

// Whether a map pixel's position, as the walk along its row gives it, lies in
// the projection's own domain. The cylindrical inverses go on beyond it, a
// half turn past the central meridian and across the poles, onto places the
// map shows once already (the window's map continues so); on the others a
// position is in the domain when it is a number.
template <class MapProjection>
bool inProjectionDomain(const Unfolding& u, SelenoPosition position)
{
    if constexpr (MapProjection::cylindrical)
        return std::fabs(position.lon - u.layout.centre.lon) <= std::numbers::pi
               && std::fabs(position.lat) <= std::numbers::pi / 2;
    else
        return !std::isnan(position.lat);
}

// The photograph's colour at a pixel's photo position, black outside it.
template <Resample resample, typename Pixel>
Pixel samplePhoto(const PixelRaster<const Pixel>& photo, const PixelOnPhoto& pixel)
{
    if constexpr (resample == Resample::bilinear) {
        return bilinearForMaps(photo, pixel.photoX, pixel.surfaceY);
    } else {
        const Pixel* found =
            nearestPixel(photo, static_cast<float>(pixel.photoX), static_cast<float>(pixel.surfaceY));
        return found ? *found : PixelKind<Pixel>::black;
    }
}

// The grid lines over row i of `map`, the map of u's layout; with
// `withinDomain` only over the pixels in the projection's own domain.
template <typename Pixel>
void drawGridRow(const Unfolding& u, const PixelRaster<Pixel>& map, int i, bool withinDomain);

}  // namespace moon
