// The unfolding's working parts, shared by unfold and the mosaic: what every
// row of one unfolding shares, the walk along a map row that gives each pixel's
// photo position, and the two ways of sampling the photograph there.
#pragma once

#include "pixels.h"
#include "registered_photo.h"
#include "unfold.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <type_traits>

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

// Map pixel j at `position` as the photograph shows it, cosLat and sinLat the
// cosine and sine of its latitude and northTerm sinLat cos B0: discProject,
// then discToPhoto, in the parallel view; viewPoint, then PhotoPlacing::place,
// under any other camera.
template <bool parallel>
inline PixelOnPhoto onPhoto(const Unfolding& u, int j, SelenoPosition position, double cosLat, double sinLat,
                            double northTerm)
{
    const double d = position.lon - u.view.lon;
    const double cosD = std::cos(d);
    const double depth = nearSideDepth(cosLat, sinLat, cosD, u.cosB0, u.sinB0);
    if constexpr (parallel) {
        const double x = u.handedness * std::sin(d) * cosLat;
        const double y = northTerm - cosD * cosLat * u.sinB0;
        const double photoX = u.centreX + u.scale * (x * u.cosR - y * u.sinR);
        const double photoY = u.centreY + u.scale * (x * u.sinR + y * u.cosR);
        return {j, position, photoX, surfaceRow(photoY, u.flipHeight), depth};
    } else {
        const PhotoPosition at = u.placing.place(std::sin(d) * cosLat, northTerm - cosD * cosLat * u.sinB0, depth);
        return {j, position, at.x, surfaceRow(at.y, u.flipHeight), depth - u.placing.perspective.limbZ};
    }
}

// walkRow's walk for one camera.
template <class MapProjection, bool parallel, class Visit>
void walkRowFor(const Unfolding& u, int i, Visit& visit)
{
    const MapProjection projection(u.layout.centre);
    const MapPlane plane(u.layout);
    const int columns = u.layout.columns();
    const double y = plane.y(i);
    if constexpr (std::is_same_v<MapProjection, Sinusoidal>) {
        const double lat = projection.latitudeAt(y);
        const double cosLat = std::cos(lat);
        const double sinLat = std::sin(lat);
        const double northTerm = sinLat * u.cosB0;
        for (int j = 0; j < columns; ++j)
            visit(onPhoto<parallel>(u, j, {projection.longitudeAt(plane.x(j), cosLat), lat}, cosLat, sinLat,
                                    northTerm));
    } else {
        for (int j = 0; j < columns; ++j) {
            const SelenoPosition p = projection.inverse({plane.x(j), y});
            const double sinLat = std::sin(p.lat);
            visit(onPhoto<parallel>(u, j, p, std::cos(p.lat), sinLat, sinLat * u.cosB0));
        }
    }
}

// Calls visit(PixelOnPhoto) for every pixel of map row i, left to right, on the
// map projection MapProjection about the map centre. The sinusoidal map's rows
// are parallels, so its latitude and the terms of it are taken once a row;
// other projections give each pixel its position through their inverse. A
// pixel a projection shows nothing at has a NaN position and falls outside
// the photograph.
template <class MapProjection = Sinusoidal, class Visit>
void walkRow(const Unfolding& u, int i, Visit&& visit)
{
    if (u.parallel)
        walkRowFor<MapProjection, true>(u, i, visit);
    else
        walkRowFor<MapProjection, false>(u, i, visit);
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
