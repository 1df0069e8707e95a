#include "exposure_survey.h"

#include "parallel_rows.h"
#include "photo_on_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace moon {

namespace {

// The sinusoidal map of the globe about (0, 0) whose (W + 1) (H + 1) pixels,
// with W = 2 pi scale and H = pi scale, number about `samples`.
MapLayout globe(int samples)
{
    constexpr double pi = std::numbers::pi;
    const double scale = std::sqrt(samples / (2 * pi * pi));
    return {Projection::sinusoidal, {0.0, 0.0}, scale, static_cast<int>(std::lround(2 * pi * scale)),
            static_cast<int>(std::lround(pi * scale))};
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
