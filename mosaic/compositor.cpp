#include "compositor.h"

#include "parallel_rows.h"
#include "photo_on_map.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace moon {
namespace {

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

MosaicCompositor::MosaicCompositor(const MapLayout& map, bool coverage, int threads)
    : map_(map), sums_(new float[std::size_t(map.columns()) * map.rows() * 4])
{
    const std::size_t row = std::size_t(map.columns()) * 4;
    rowsInBands(map.rows(), threads, [&](int i) { std::fill_n(&sums_[i * row], row, 0.0f); }, {});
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
    const std::size_t sums = std::size_t(map_.columns()) * map_.rows() * 4;
    for (std::size_t at = 3; at < sums; at += 4)
        covered += sums_[at] > 0.0f;
    return covered;
}

template <typename Pixel>
void MosaicCompositor::render(const PixelRaster<Pixel>& map, const std::optional<MapGrid>& grid, int threads) const
{
    rowsInBands(map_.rows(), threads, [&](int i) {
        Pixel* out = map.pixels + i * map.stride;
        const float* sum = &sums_[4 * std::size_t(i) * map_.columns()];
        for (int j = 0; j < map_.columns(); ++j, sum += 4)
            out[j] = sum[3] > 0.0f ? pixelOf<Pixel>({sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]})
                                   : PixelKind<Pixel>::black;
    }, {});
    if (!grid)
        return;
    // The grid needs the map's rows and columns only, no photograph.
    const Unfolding lines(RegisteredPhoto{}, map_, grid);
    for (int i = 0; i < map_.rows(); ++i)
        drawGridRow(lines, map, i, true);
}
template void MosaicCompositor::render(const PixelRaster<std::uint32_t>&, const std::optional<MapGrid>&, int) const;
template void MosaicCompositor::render(const PixelRaster<std::uint8_t>&, const std::optional<MapGrid>&, int) const;
template void MosaicCompositor::render(const PixelRaster<std::uint16_t>&, const std::optional<MapGrid>&, int) const;
template void MosaicCompositor::render(const PixelRaster<Rgbx64>&, const std::optional<MapGrid>&, int) const;

MosaicCompositor::Coverage MosaicCompositor::coverageAt(int column, int row) const
{
    const std::size_t at = std::size_t(row) * map_.columns() + column;
    if (bestPhoto_.empty() || bestPhoto_[at] == 0)
        return {};
    return {static_cast<int>(bestPhoto_[at]), std::acos(std::clamp(double(bestDepth_[at]), 0.0, 1.0))};
}

}  // namespace moon
