#include "unfold.h"

#include "unfolding.h"

#include <cmath>
#include <numbers>
#include <type_traits>

namespace moon {
namespace {

// The grid lines over row i of the sinusoidal map, whose rows are parallels;
// with `withinDomain` only over the pixels in the projection's own domain.
template <typename Pixel>
void drawSinusoidalGridRow(const Unfolding& u, const PixelRaster<Pixel>& map, int i, bool withinDomain)
{
    const Sinusoidal projection(u.layout.centre);
    const double step = u.grid->step;
    const MapPlane plane(u.layout);
    const double lat = projection.latitudeAt(plane.y(i));
    const double cosLat = std::cos(lat);
    const auto columnLon = [&](int j) { return projection.longitudeAt(plane.x(j), cosLat); };
    const Pixel colour = PixelKind<Pixel>::fromColour(u.grid->colour);
    Pixel* out = map.pixels + i * map.stride;
    const auto shown = [&](int j) {
        return !withinDomain || inProjectionDomain<Sinusoidal>(u, {columnLon(j), lat});
    };
    if (std::floor(lat / step) != std::floor(projection.latitudeAt(plane.y(i + 1)) / step)) {
        for (int j = 0, columns = u.layout.columns(); j < columns; ++j)
            if (shown(j))
                out[j] = colour;
        return;
    }
    constexpr double turn = 2 * std::numbers::pi;
    const auto meridian = [&](int j) {
        const double lon = columnLon(j);
        return std::floor((lon - turn * std::floor(lon / turn)) / step);
    };
    double left = meridian(0);
    for (int j = 0, columns = u.layout.columns(); j < columns; ++j) {
        const double right = meridian(j + 1);
        if (right != left && shown(j))
            out[j] = colour;
        left = right;
    }
}
// The grid lines over map row i of a map on MapProjection, whose parallels
// and meridians run in every direction: a pixel is on a line when
// floor(lat / step) or floor(lon / step), longitudes modulo a turn, changes
// between it and its right or its lower neighbour, so that a steep parallel
// or a flat meridian is drawn unbroken, not as a row of dots. Pixels where
// the projection shows nothing carry no line, nor do their neighbours draw
// one toward them; with `withinDomain` neither do pixels beyond the
// projection's own domain.
template <class MapProjection, typename Pixel>
void drawProjectedGridRow(const Unfolding& u, const PixelRaster<Pixel>& map, int i, bool withinDomain)
{
    const MapProjection projection(u.layout.centre);
    const MapPlane plane(u.layout);
    const auto position = [&](int j, int row) { return projection.inverse(plane.point({double(j), double(row)})); };
    const double step = u.grid->step;
    constexpr double turn = 2 * std::numbers::pi;
    const auto meridian = [&](double lon) { return std::floor((lon - turn * std::floor(lon / turn)) / step); };
    const auto crosses = [&](const SelenoPosition& here, const SelenoPosition& there) {
        return !std::isnan(there.lat)
               && (std::floor(here.lat / step) != std::floor(there.lat / step)
                   || meridian(here.lon) != meridian(there.lon));
    };
    const Pixel colour = PixelKind<Pixel>::fromColour(u.grid->colour);
    Pixel* out = map.pixels + i * map.stride;
    SelenoPosition here = position(0, i);
    for (int j = 0, columns = u.layout.columns(); j < columns; ++j) {
        const SelenoPosition right = position(j + 1, i);
        const bool shown = withinDomain ? inProjectionDomain<MapProjection>(u, here) : !std::isnan(here.lat);
        if (shown && (crosses(here, right) || crosses(here, position(j, i + 1))))
            out[j] = colour;
        here = right;
    }
}

template <class MapProjection, typename Pixel>
void drawGridRowOn(const Unfolding& u, const PixelRaster<Pixel>& map, int i, bool withinDomain)
{
    if constexpr (std::is_same_v<MapProjection, Sinusoidal>)
        drawSinusoidalGridRow(u, map, i, withinDomain);
    else
        drawProjectedGridRow<MapProjection>(u, map, i, withinDomain);
}

// The rasters one row kernel reads and writes.
template <typename Pixel>
struct RowRasters {
    PixelRaster<const Pixel> photo;
    PixelRaster<Pixel> map;
};

// Whether a pixel the walk finds is drawn from the photograph: with the far
// side masked, not where the pixel faces away or lies beyond the projection's
// own domain.
template <class MapProjection, FarSide farSide>
bool drawnFromPhoto(const Unfolding& u, const PixelOnPhoto& pixel)
{
    if constexpr (farSide == FarSide::mask)
        return pixel.depth >= 0 && inProjectionDomain<MapProjection>(u, pixel.position);
    else
        return true;
}

template <class MapProjection, typename Pixel, FarSide farSide, Resample resample>
void unfoldRow(const Unfolding& u, const RowRasters<Pixel>& rasters, int i)
{
    Pixel* out = rasters.map.pixels + i * rasters.map.stride;
    const PixelRaster<const Pixel>& photo = rasters.photo;
    walkRowRuns<MapProjection>(u, i, [&](const PhotoRun& run) {
        if constexpr (resample == Resample::nearest) {
            // The places of the whole run first, then its pixels.
            PixelPlace places[PhotoRun::capacity];
            for (int k = 0; k < run.count; ++k)
                places[k] = nearestPixelPlace(photo, static_cast<float>(run.photoX[k]),
                                              static_cast<float>(run.surfaceY[k]));
            for (int k = 0; k < run.count; ++k) {
                const PixelPlace& place = places[k];
                out[run.first + k] = place.row >= 0 && drawnFromPhoto<MapProjection, farSide>(u, run.pixel(k))
                                         ? photo.pixels[place.row * photo.stride + place.column]
                                         : PixelKind<Pixel>::black;
            }
        } else {
            for (int k = 0; k < run.count; ++k) {
                const PixelOnPhoto pixel = run.pixel(k);
                out[pixel.column] = drawnFromPhoto<MapProjection, farSide>(u, pixel)
                                        ? samplePhoto<resample>(photo, pixel)
                                        : PixelKind<Pixel>::black;
            }
        }
    });
    if (!u.grid)
        return;
    drawGridRowOn<MapProjection>(u, rasters.map, i, farSide == FarSide::mask);
}

template <typename Pixel>
using RowRoutine = void (*)(const Unfolding&, const RowRasters<Pixel>&, int);

template <class MapProjection, typename Pixel>
RowRoutine<Pixel> rowRoutineOn(const UnfoldOptions& options)
{
    const bool mask = options.farSide == FarSide::mask;
    if (options.resample == Resample::bilinear)
        return mask ? unfoldRow<MapProjection, Pixel, FarSide::mask, Resample::bilinear>
                    : unfoldRow<MapProjection, Pixel, FarSide::mirror, Resample::bilinear>;
    return mask ? unfoldRow<MapProjection, Pixel, FarSide::mask, Resample::nearest>
                : unfoldRow<MapProjection, Pixel, FarSide::mirror, Resample::nearest>;
}

// The row kernel specialised for the projection, the options and the pixels,
// picked once per unfolding.
template <typename Pixel>
RowRoutine<Pixel> rowRoutine(Projection projection, const UnfoldOptions& options)
{
    return onProjection(projection, [&](auto type) {
        return rowRoutineOn<typename decltype(type)::type, Pixel>(options);
    });
}

}  // namespace


template <typename Pixel>
void drawGridRow(const Unfolding& u, const PixelRaster<Pixel>& map, int i, bool withinDomain)
{
    onProjection(u.layout.projection, [&](auto type) {
        drawGridRowOn<typename decltype(type)::type>(u, map, i, withinDomain);
    });
}
template void drawGridRow(const Unfolding&, const PixelRaster<std::uint32_t>&, int, bool);
template void drawGridRow(const Unfolding&, const PixelRaster<std::uint8_t>&, int, bool);
template void drawGridRow(const Unfolding&, const PixelRaster<std::uint16_t>&, int, bool);
template void drawGridRow(const Unfolding&, const PixelRaster<Rgbx64>&, int, bool);
template void drawGridRow(const Unfolding&, const PixelRaster<float>&, int, bool);
template void drawGridRow(const Unfolding&, const PixelRaster<RgbFloat>&, int, bool);

void unfold(const UnfoldJob& job, const RowDone& rowDone)
{
    const Unfolding unfolding(job);
    const auto row = rowRoutine<std::uint32_t>(job.layout.projection, job.options);
    const RowRasters<std::uint32_t> rasters{job.cleanCopy, job.map};
    for (int i = 0; i < job.layout.rows(); ++i) {
        row(unfolding, rasters, i);
        if (rowDone)
            rowDone(i);
    }
}

template <typename Pixel>
void unfoldInBands(const BasicUnfoldJob<Pixel>& job, int threads, const RowsFinished& rowsFinished,
                   const RowsFinished& rowsFromTop)
{
    const Unfolding unfolding(job);
    const auto row = rowRoutine<Pixel>(job.layout.projection, job.options);
    const RowRasters<Pixel> rasters{job.cleanCopy, job.map};
    rowsInBands(job.layout.rows(), threads, [&](int i) { row(unfolding, rasters, i); }, rowsFinished, rowsFromTop);
}
template void unfoldInBands(const BasicUnfoldJob<std::uint32_t>&, int, const RowsFinished&, const RowsFinished&);

void unfoldInBands(const UnfoldJob& job, int threads, const RowsFinished& rowsFinished)
{
    unfoldInBands<std::uint32_t>(job, threads, rowsFinished);
}
template void unfoldInBands(const BasicUnfoldJob<std::uint8_t>&, int, const RowsFinished&, const RowsFinished&);
template void unfoldInBands(const BasicUnfoldJob<std::uint16_t>&, int, const RowsFinished&, const RowsFinished&);
template void unfoldInBands(const BasicUnfoldJob<Rgbx64>&, int, const RowsFinished&, const RowsFinished&);
template void unfoldInBands(const BasicUnfoldJob<float>&, int, const RowsFinished&, const RowsFinished&);
template void unfoldInBands(const BasicUnfoldJob<RgbFloat>&, int, const RowsFinished&, const RowsFinished&);

}  // namespace moon
