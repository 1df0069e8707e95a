#include "mosaic.h"

#include "parallel_rows.h"
#include "unfolding.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

namespace moon {
namespace {

// One photograph laid over the mosaic's map: the unfolding that carries map
// pixels onto it, its pixels, and the terms of its weight.
template <typename Pixel>
struct PhotoOnMap {
    PhotoOnMap(const MosaicMap& map, const MosaicPhoto& photo, const PixelRaster<const Pixel>& pixels)
        : unfolding(photo.registered, map.params, std::nullopt, map.scale),
          pixels(pixels), feather(std::max(1.0, featherFraction * std::min(pixels.width, pixels.height))),
          lastColumn(pixels.width - 1.0), lastRow(pixels.height - 1.0), projection(map.projection),
          subsolar(photo.subsolar)
    {
    }

    double weight(const PixelOnPhoto& pixel) const
    {
        const double edge = std::min({pixel.photoX, pixel.surfaceY, lastColumn - pixel.photoX,
                                      lastRow - pixel.surfaceY});
        if (!(edge > 0.0 && pixel.depth > 0.0))
            return 0.0;
        const double weight = pixel.depth * std::min(1.0, edge / feather);
        if (!subsolar)
            return weight;
        // The cosine of the Sun's incidence: the depth toward the Sun, as the
        // depth toward the observer is the cosine of the emission.
        const double incidence = nearSideDepth(pixel.position, *subsolar);
        return incidence > 0.0 ? weight * std::min(1.0, incidence / sunFeather) : 0.0;
    }

    Unfolding unfolding;
    PixelRaster<const Pixel> pixels;
    double feather, lastColumn, lastRow;
    Projection projection;
    std::optional<SelenoPosition> subsolar;
};

// Calls take(pixel, weight, colour) for every pixel of map row i that the
// photograph shows, in the projection's domain only.
template <class MapProjection, Resample resample, typename Pixel, class Take>
void sampleRowWith(const PhotoOnMap<Pixel>& photo, int i, Take& take)
{
    walkRow<MapProjection>(photo.unfolding, i, [&](const PixelOnPhoto& pixel) {
        if (!inProjectionDomain<MapProjection>(photo.unfolding, pixel.position))
            return;
        const double weight = photo.weight(pixel);
        if (weight > 0.0)
            take(pixel, weight, samplePhoto<resample>(photo.pixels, pixel));
    });
}

template <class MapProjection, typename Pixel, class Take>
void sampleRowOn(const PhotoOnMap<Pixel>& photo, Resample resample, int i, Take& take)
{
    if (resample == Resample::bilinear)
        sampleRowWith<MapProjection, Resample::bilinear>(photo, i, take);
    else
        sampleRowWith<MapProjection, Resample::nearest>(photo, i, take);
}

template <typename Pixel, class Take>
void sampleRow(const PhotoOnMap<Pixel>& photo, Resample resample, int i, Take&& take)
{
    switch (photo.projection) {
    case Projection::orthographic:
        return sampleRowOn<Orthographic>(photo, resample, i, take);
    case Projection::equirectangular:
        return sampleRowOn<Equirectangular>(photo, resample, i, take);
    case Projection::stereographic:
        return sampleRowOn<Stereographic>(photo, resample, i, take);
    case Projection::sinusoidal:
        break;
    }
    sampleRowOn<Sinusoidal>(photo, resample, i, take);
}

// The largest level a pixel's channel holds.
template <typename Pixel>
constexpr double fullScale()
{
    return std::is_same_v<Pixel, std::uint16_t> || std::is_same_v<Pixel, Rgbx64> ? 65535.0 : 255.0;
}

// Red, green and blue as fractions of full scale, so that photographs of every
// depth meet on one scale; grey gives all three.
template <typename Pixel>
std::array<float, 3> fractionsOf(const Pixel& pixel)
{
    using Kind = PixelKind<Pixel>;
    const auto fraction = [&](int c) { return static_cast<float>(Kind::level(pixel, c) / fullScale<Pixel>()); };
    if constexpr (Kind::channels == 1)
        return {fraction(0), fraction(0), fraction(0)};
    else if constexpr (std::is_same_v<Pixel, std::uint32_t>)
        return {fraction(2), fraction(1), fraction(0)};  // 0xAARRGGBB: blue at channel 0
    else
        return {fraction(0), fraction(1), fraction(2)};
}

// The pixel of red, green and blue fractions, each rounded and held to the
// pixel's levels; grey takes the grey of the three (greyOf's weights).
template <typename Pixel>
Pixel pixelOf(const std::array<float, 3>& rgb)
{
    using Kind = PixelKind<Pixel>;
    const auto level = [](double fraction) {
        return static_cast<unsigned>(std::clamp(std::lround(fraction * fullScale<Pixel>()), 0L,
                                                static_cast<long>(fullScale<Pixel>())));
    };
    Pixel pixel = Kind::black;
    if constexpr (Kind::channels == 1) {
        Kind::setLevel(pixel, 0, level((11.0 * rgb[0] + 16.0 * rgb[1] + 5.0 * rgb[2]) / 32));
    } else {
        const bool bgr = std::is_same_v<Pixel, std::uint32_t>;
        for (int c = 0; c < 3; ++c)
            Kind::setLevel(pixel, bgr ? 2 - c : c, level(rgb[c]));
    }
    return pixel;
}

}  // namespace

MosaicCompositor::MosaicCompositor(const MosaicMap& map, bool coverage)
    : map_(map), sums_(std::size_t(map.columns()) * map.rows() * 4, 0.0f)
{
    if (coverage) {
        best_.assign(std::size_t(map.columns()) * map.rows(), 0.0f);
        bestPhoto_.assign(best_.size(), 0);
        bestDepth_.assign(best_.size(), 0.0f);
    }
}

template <typename Pixel>
std::int64_t MosaicCompositor::add(const MosaicPhoto& photo, const PixelRaster<const Pixel>& pixels, Exposure exposure,
                                   Resample resample, int threads, const RowsFinished& rowsFinished)
{
    const PhotoOnMap<Pixel> onMap(map_, photo, pixels);
    const auto number = static_cast<std::uint32_t>(++added_);
    const auto gain = static_cast<float>(exposure.gain);
    const auto offset = static_cast<float>(exposure.offset);
    const std::size_t columns = map_.columns();
    std::atomic<std::int64_t> shown{0};
    const auto row = [&](int i) {
        const std::size_t first = i * columns;
        std::int64_t shownInRow = 0;
        sampleRow(onMap, resample, i, [&](const PixelOnPhoto& pixel, double weight, const Pixel& colour) {
            const std::size_t at = first + pixel.column;
            const auto w = static_cast<float>(weight);
            const std::array<float, 3> rgb = fractionsOf(colour);
            float* sum = &sums_[4 * at];
            for (int c = 0; c < 3; ++c)
                sum[c] += w * (gain * rgb[c] + offset);
            sum[3] += w;
            ++shownInRow;
            if (!best_.empty() && w > best_[at]) {
                best_[at] = w;
                bestPhoto_[at] = number;
                bestDepth_[at] = static_cast<float>(pixel.depth);
            }
        });
        shown += shownInRow;
    };
    rowsInBands(map_.rows(), threads, row, rowsFinished);
    return shown;
}
template std::int64_t MosaicCompositor::add(const MosaicPhoto&, const PixelRaster<const std::uint32_t>&, Exposure,
                                            Resample, int, const RowsFinished&);
template std::int64_t MosaicCompositor::add(const MosaicPhoto&, const PixelRaster<const std::uint8_t>&, Exposure,
                                            Resample, int, const RowsFinished&);
template std::int64_t MosaicCompositor::add(const MosaicPhoto&, const PixelRaster<const std::uint16_t>&, Exposure,
                                            Resample, int, const RowsFinished&);
template std::int64_t MosaicCompositor::add(const MosaicPhoto&, const PixelRaster<const Rgbx64>&, Exposure,
                                            Resample, int, const RowsFinished&);

std::int64_t MosaicCompositor::coveredPixels() const
{
    std::int64_t covered = 0;
    for (std::size_t at = 3; at < sums_.size(); at += 4)
        covered += sums_[at] > 0.0f;
    return covered;
}

template <typename Pixel>
void MosaicCompositor::render(const PixelRaster<Pixel>& map, const std::optional<MapGrid>& grid) const
{
    for (int i = 0; i < map_.rows(); ++i) {
        Pixel* out = map.pixels + i * map.stride;
        const float* sum = &sums_[4 * std::size_t(i) * map_.columns()];
        for (int j = 0; j < map_.columns(); ++j, sum += 4)
            out[j] = sum[3] > 0.0f ? pixelOf<Pixel>({sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]})
                                   : PixelKind<Pixel>::black;
    }
    if (!grid)
        return;
    // The grid needs the map's rows and columns only, no photograph.
    const Unfolding lines(RegisteredPhoto{}, map_.params, grid, map_.scale);
    for (int i = 0; i < map_.rows(); ++i)
        drawGridRow(lines, map, map_.projection, i, true);
}
template void MosaicCompositor::render(const PixelRaster<std::uint32_t>&, const std::optional<MapGrid>&) const;
template void MosaicCompositor::render(const PixelRaster<std::uint8_t>&, const std::optional<MapGrid>&) const;
template void MosaicCompositor::render(const PixelRaster<std::uint16_t>&, const std::optional<MapGrid>&) const;
template void MosaicCompositor::render(const PixelRaster<Rgbx64>&, const std::optional<MapGrid>&) const;

MosaicCompositor::Coverage MosaicCompositor::coverageAt(int column, int row) const
{
    const std::size_t at = std::size_t(row) * map_.columns() + column;
    if (bestPhoto_.empty() || bestPhoto_[at] == 0)
        return {};
    return {static_cast<int>(bestPhoto_[at]), std::acos(std::clamp(double(bestDepth_[at]), 0.0, 1.0))};
}

namespace {

// The sinusoidal map of the globe about (0, 0) whose (W + 1) (H + 1) pixels,
// with W = 2 pi scale and H = pi scale, number about `samples`.
MosaicMap globe(int samples)
{
    constexpr double pi = std::numbers::pi;
    const double scale = std::sqrt(samples / (2 * pi * pi));
    return {{static_cast<std::int16_t>(std::lround(2 * pi * scale)), static_cast<std::int16_t>(std::lround(pi * scale)),
             0.0, 0.0},
            scale};
}

}  // namespace

ExposureSurvey::ExposureSurvey(int samples) : lattice_(globe(samples)) {}

template <typename Pixel>
void ExposureSurvey::add(const MosaicPhoto& photo, const PixelRaster<const Pixel>& pixels, Resample resample,
                         int threads, const RowsFinished& rowsFinished)
{
    const PhotoOnMap<Pixel> onMap(lattice_, photo, pixels);
    const std::size_t columns = lattice_.columns();
    // The rows are sampled on several threads into one lattice, which then
    // keeps only the pixels shown.
    std::vector<float> levels(columns * lattice_.rows(), 0.0f);
    std::vector<float> weights(levels.size(), 0.0f);
    const auto row = [&](int i) {
        sampleRow(onMap, resample, i, [&](const PixelOnPhoto& pixel, double weight, const Pixel& colour) {
            // Beyond the globe's outline the map repeats the Moon: those pixels are left out.
            if (std::abs(pixel.position.lon) > std::numbers::pi)
                return;
            const std::size_t at = i * columns + pixel.column;
            const std::array<float, 3> rgb = fractionsOf(colour);
            levels[at] = (rgb[0] + rgb[1] + rgb[2]) / 3.0f;
            weights[at] = static_cast<float>(weight);
        });
    };
    rowsInBands(lattice_.rows(), threads, row, rowsFinished);
    Shown& shown = shown_.emplace_back();
    const auto count = std::size_t(std::count_if(weights.begin(), weights.end(), [](float w) { return w > 0.0f; }));
    shown.levels.reserve(count);
    shown.weights.reserve(count);
    for (std::size_t at = 0; at < weights.size(); ++at) {
        if (!(weights[at] > 0.0f))
            continue;
        if (shown.runs.empty() || shown.runs.back().first + shown.runs.back().count != at)
            shown.runs.push_back({std::uint32_t(at), 0});
        ++shown.runs.back().count;
        shown.levels.push_back(levels[at]);
        shown.weights.push_back(weights[at]);
    }
}
template void ExposureSurvey::add(const MosaicPhoto&, const PixelRaster<const std::uint32_t>&, Resample, int,
                                  const RowsFinished&);
template void ExposureSurvey::add(const MosaicPhoto&, const PixelRaster<const std::uint8_t>&, Resample, int,
                                  const RowsFinished&);
template void ExposureSurvey::add(const MosaicPhoto&, const PixelRaster<const std::uint16_t>&, Resample, int,
                                  const RowsFinished&);
template void ExposureSurvey::add(const MosaicPhoto&, const PixelRaster<const Rgbx64>&, Resample, int,
                                  const RowsFinished&);

std::vector<Exposure> ExposureSurvey::fit() const
{
    // Unknowns gain_k at 2k and offset_k at 2k + 1, levels as fractions of
    // full scale; each pair (a, b) showing a lattice pixel adds the residual
    // r_a - r_b, r_k = gain_k level_k + offset_k, weighted by w_a w_b. At a
    // pixel of total weight W the pairs' sum is W sum_a w_a (r_a - m)^2 about
    // the weighted mean m of the r_k, so the normal equations' product with
    // any x takes one pass over the samples, without a term for each pair:
    // photo a's rows get w_a (W r_a - sum_b w_b r_b) (level_a, 1). They are
    // solved by conjugate gradients, preconditioned by each photograph's own
    // 2 x 2 block.
    const std::size_t photos = shown_.size();
    const std::size_t n = 2 * photos;
    std::vector<Exposure> exposures(photos);
    const std::size_t pixels = std::size_t(lattice_.columns()) * lattice_.rows();
    std::vector<double> total(pixels, 0.0);  // W at each lattice pixel
    std::vector<double> sumOfSquares(pixels, 0.0);
    for (const Shown& shown : shown_)
        shown.forEach([&](std::uint32_t at, float, float weight) {
            total[at] += weight;
            sumOfSquares[at] += double(weight) * weight;
        });
    double pairs = 0.0;  // the weight of every pair at every pixel
    for (std::size_t at = 0; at < pixels; ++at)
        pairs += (total[at] * total[at] - sumOfSquares[at]) / 2;
    if (pairs == 0.0)
        return exposures;

    // The mean gain held at 1 and the mean offset at 0, firmly; every gain
    // drawn faintly toward 1 and every offset toward 0, so that a photograph
    // that overlaps no other is settled as well.
    const double mean = pairs / double(photos * photos);
    const double faint = 1e-6 * pairs;
    std::vector<double> right(n, 0.0);
    for (std::size_t a = 0; a < photos; ++a)
        right[2 * a] = pairs / double(photos) + faint;

    std::vector<double> weighted(pixels);  // sum_b w_b r_b at each pixel
    const auto product = [&](const std::vector<double>& x) {
        std::fill(weighted.begin(), weighted.end(), 0.0);
        for (std::size_t k = 0; k < photos; ++k)
            shown_[k].forEach([&](std::uint32_t at, float level, float weight) {
                weighted[at] += weight * (x[2 * k] * level + x[2 * k + 1]);
            });
        double gains = 0.0, offsets = 0.0;
        for (std::size_t k = 0; k < photos; ++k) {
            gains += x[2 * k];
            offsets += x[2 * k + 1];
        }
        std::vector<double> y(n);
        for (std::size_t k = 0; k < photos; ++k) {
            double gain = mean * gains + faint * x[2 * k], offset = mean * offsets + faint * x[2 * k + 1];
            shown_[k].forEach([&](std::uint32_t at, float level, float weight) {
                const double along = weight * (total[at] * (x[2 * k] * level + x[2 * k + 1]) - weighted[at]);
                gain += along * level;
                offset += along;
            });
            y[2 * k] = gain;
            y[2 * k + 1] = offset;
        }
        return y;
    };

    // Each photograph's own block of the normal equations, inverted.
    std::vector<std::array<double, 3>> block(photos);  // gain-gain, gain-offset, offset-offset of the inverse
    for (std::size_t k = 0; k < photos; ++k) {
        double gg = mean + faint, go = 0.0, oo = mean + faint;
        shown_[k].forEach([&](std::uint32_t at, float level, float weight) {
            const double w = weight * (total[at] - weight);
            gg += w * level * level;
            go += w * level;
            oo += w;
        });
        const double determinant = gg * oo - go * go;
        block[k] = {oo / determinant, -go / determinant, gg / determinant};
    }
    const auto precondition = [&](const std::vector<double>& r) {
        std::vector<double> z(n);
        for (std::size_t k = 0; k < photos; ++k) {
            z[2 * k] = block[k][0] * r[2 * k] + block[k][1] * r[2 * k + 1];
            z[2 * k + 1] = block[k][1] * r[2 * k] + block[k][2] * r[2 * k + 1];
        }
        return z;
    };
    const auto dot = [](const std::vector<double>& u, const std::vector<double>& v) {
        double sum = 0.0;
        for (std::size_t i = 0; i < u.size(); ++i)
            sum += u[i] * v[i];
        return sum;
    };

    // From gain 1 and offset 0; done when the residual is at the rounding of
    // the right-hand side, or after as many steps as unknowns (exact in exact
    // arithmetic) and a few more for the rounding.
    std::vector<double> x(n, 0.0);
    for (std::size_t k = 0; k < photos; ++k)
        x[2 * k] = 1.0;
    std::vector<double> r = product(x);
    for (std::size_t i = 0; i < n; ++i)
        r[i] = right[i] - r[i];
    std::vector<double> z = precondition(r);
    std::vector<double> direction = z;
    double rz = dot(r, z);
    const double enough = 1e-32 * dot(right, precondition(right));
    for (std::size_t step = 0; step < n + 20 && rz > enough; ++step) {
        const std::vector<double> along = product(direction);
        const double length = rz / dot(direction, along);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] += length * direction[i];
            r[i] -= length * along[i];
        }
        z = precondition(r);
        const double next = dot(r, z);
        for (std::size_t i = 0; i < n; ++i)
            direction[i] = z[i] + next / rz * direction[i];
        rz = next;
    }
    for (std::size_t k = 0; k < photos; ++k)
        exposures[k] = {x[2 * k], x[2 * k + 1]};
    return exposures;
}

}  // namespace moon
