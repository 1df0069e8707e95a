#include "plausibility.h"
#include "translations.h"
#include "parallel_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <type_traits>

namespace moon {
namespace {

template <typename Pixel>
double levelSum(const Pixel& pixel)
{
    double sum = 0;
    for (int c = 0; c < PixelKind<Pixel>::channels; ++c)
        sum += PixelKind<Pixel>::level(pixel, c);
    return sum;
}

// A warning needs no more than about a million pixels: larger photos are
// looked at on a grid, so that the check stays a small part of the develop.
// Each pass takes the grid's rows on `threads` threads, each row gathered on
// its own and added in under a lock: whole numbers, maxima and minima, the
// same in any order.
template <typename Pixel>
class PhotoGrid {
public:
    PhotoGrid(const PixelRaster<const Pixel>& photo, int threads)
        : photo_(photo), threads_(threads), step_(std::max(1, std::max(photo.width, photo.height) / 1000))
    {
    }
    int step() const { return step_; }
    template <typename Gather>
    void eachRow(const Gather& gather) const
    {
        std::mutex adding;
        rowsInBands((photo_.height + step_ - 1) / step_, threads_, [&](int n) { gather(n * step_, adding); }, {});
    }

private:
    const PixelRaster<const Pixel>& photo_;
    int threads_;
    int step_;
};

// A pixel's level as the checks compare them, and the brightest of the
// photo's. Whole levels: a pixel's channels summed; float ones, in no fixed
// range, first carried from the darkest to the brightest finite sum seen onto
// 0..65535, NaN as the darkest.
template <typename Pixel>
class PhotoLevels {
public:
    static constexpr bool floats = std::is_same_v<Pixel, float> || std::is_same_v<Pixel, RgbFloat>;

    PhotoLevels(const PixelRaster<const Pixel>& photo, const PhotoGrid<Pixel>& grid)
    {
        if constexpr (floats)
            grid.eachRow([&](int row, std::mutex& mutex) {
                double rowDarkest = std::numeric_limits<double>::infinity();
                double rowBrightest = -rowDarkest;
                for (int column = 0; column < photo.width; column += grid.step())
                    if (const double sum = levelSum(photo.pixels[row * photo.stride + column]); std::isfinite(sum)) {
                        rowDarkest = std::min(rowDarkest, sum);
                        rowBrightest = std::max(rowBrightest, sum);
                    }
                const std::lock_guard lock(mutex);
                darkest_ = std::min(darkest_, rowDarkest);
                brightestSum_ = std::max(brightestSum_, rowBrightest);
            });
        grid.eachRow([&](int row, std::mutex& mutex) {
            int rowBrightest = 0;
            for (int column = 0; column < photo.width; column += grid.step())
                rowBrightest = std::max(rowBrightest, level(photo.pixels[row * photo.stride + column]));
            const std::lock_guard lock(mutex);
            brightest_ = std::max(brightest_, rowBrightest);
        });
    }

    // A flat finite range (one value, beside infinities or not) has no span
    // to divide by: what lies above it is bright, the rest dark.
    int level(const Pixel& pixel) const
    {
        const double sum = levelSum(pixel);
        if constexpr (floats) {
            if (!(sum > darkest_))
                return 0;
            if (!(darkest_ < brightestSum_))
                return 65535;
            return int((std::min(sum, brightestSum_) - darkest_) / (brightestSum_ - darkest_) * 65535);
        } else {
            return int(sum);
        }
    }
    int brightest() const { return brightest_; }

private:
    double darkest_ = std::numeric_limits<double>::infinity();
    double brightestSum_ = -std::numeric_limits<double>::infinity();
    int brightest_ = 0;
};

// The numbers (from 0) of the clicks with nothing of a sixteenth of the
// brightest level within 2 pixels.
template <typename Pixel>
std::vector<std::size_t> darkClicks(const PixelRaster<const Pixel>& photo, const PhotoLevels<Pixel>& levels,
                                    const std::vector<Click>& clicks)
{
    std::vector<std::size_t> dark;
    for (std::size_t n = 0; n < clicks.size(); ++n) {
        int around = 0;
        const int column = int(clicks[n].column);
        const int row = int(clicks[n].row);
        for (int y = std::max(0, row - 2); y <= std::min(photo.height - 1, row + 2); ++y)
            for (int x = std::max(0, column - 2); x <= std::min(photo.width - 1, column + 2); ++x)
                around = std::max(around, levels.level(photo.pixels[y * photo.stride + x]));
        if (around * 16 < levels.brightest())
            dark.push_back(n);
    }
    return dark;
}

// The disc a registration gives, named by where it came from. The radius in
// tenths of a pixel; a scale no photograph shows (a registration file may
// hold one) to three figures, not in hundreds of digits.
QString describeDisc(const Registration& registration, RegistrationSource source)
{
    const QString form =
        source == RegistrationSource::fit      ? tr("the disc the fit gives (centre %1,%2 with y up, radius %3 pixels)")
        : source == RegistrationSource::search ? tr("the disc found with no clicks (centre %1,%2 with y up, radius %3 "
                                                    "pixels)")
        : source == RegistrationSource::file
            ? tr("the disc the registration file gives (centre %1,%2 with y up, radius %3 pixels)")
            : tr("the disc the clicks give (centre %1,%2 with y up, radius %3 pixels)");
    const double radius = registration.scale;
    return form.arg(registration.centreX)
        .arg(registration.centreY)
        .arg(std::fabs(radius) < 1e9 ? QString::number(radius, 'f', 1) : QString::number(radius, 'g', 3));
}

}  // namespace

QString describeDarkClick(std::size_t number, double x, double y)
{
    return tr("click %1 falls on a dark pixel (%2,%3): is it on the Moon?").arg(number).arg(x).arg(y);
}

template <typename Pixel>
std::vector<std::size_t> clicksOnDarkPixels(const PixelRaster<const Pixel>& photo, const std::vector<Click>& clicks,
                                            int threads)
{
    const PhotoGrid<Pixel> grid(photo, threads);
    return darkClicks(photo, PhotoLevels<Pixel>(photo, grid), clicks);
}

template <typename Pixel>
QStringList implausibleRegistration(const PixelRaster<const Pixel>& photo, const Registration& registration,
                                    std::int16_t flipHeight, const std::vector<Click>& clicks, int threads,
                                    RegistrationSource source)
{
    const PhotoGrid<Pixel> grid(photo, threads);
    const PhotoLevels<Pixel> levels(photo, grid);
    const int bright = std::max(1, levels.brightest() / 4);

    // Distances of the bright pixels from the disc centre in disc radii, in
    // hundredths; the last bin holds everything beyond twice the radius.
    using Distances = std::array<long long, 201>;
    Distances distances{};
    long long count = 0;
    grid.eachRow([&](int row, std::mutex& mutex) {
        Distances rowDistances{};
        long long rowCount = 0;
        const double dy = photoYOfRow(double(row), flipHeight) - registration.centreY;
        for (int column = 0; column < photo.width; column += grid.step()) {
            if (levels.level(photo.pixels[row * photo.stride + column]) < bright)
                continue;
            // Clamped before the conversion: a centre or scale from a file
            // can put a pixel 1e300 radii out, beyond what an integer holds.
            const double radii = std::hypot(column - registration.centreX, dy) / registration.scale;
            ++rowDistances[std::size_t(std::min(radii * 100.0, double(rowDistances.size() - 1)))];
            ++rowCount;
        }
        const std::lock_guard lock(mutex);
        for (std::size_t bin = 0; bin < distances.size(); ++bin)
            distances[bin] += rowDistances[bin];
        count += rowCount;
    });
    if (count == 0)
        return {};
    long long outside = 0;  // beyond 1.05 radii
    for (std::size_t bin = 105; bin < distances.size(); ++bin)
        outside += distances[bin];
    long long nearLimb = 0;  // from 0.8 radii out
    for (std::size_t bin = 80; bin < distances.size(); ++bin)
        nearLimb += distances[bin];

    QStringList warnings;
    for (const std::size_t n : darkClicks(photo, levels, clicks))
        warnings.append(describeDarkClick(n + 1, clicks[n].column, clicks[n].row));
    const QString disc = describeDisc(registration, source);
    // Much light outside the disc, with the likely cause asked of where it
    // came from: clicks (which a fit starts from) given as rows from the
    // bottom, a search that took the wrong disc, a file saved from another photo.
    const QString outsideForm =
        source == RegistrationSource::search
            ? tr("%1% of the photo's bright pixels lie outside %2: the search may have taken something else for the "
                 "disc (--click1/--click2 register the photo from two clicks)")
        : source == RegistrationSource::file
            ? tr("%1% of the photo's bright pixels lie outside %2: was the registration file saved from another "
                 "photo, or from one of another size?")
            : tr("%1% of the photo's bright pixels lie outside %2: do the clicks' rows count from the top of the photo "
                 "(--xy1/--xy2 take the window's X,Y, y up)?");
    if (outside * 20 > count)
        warnings.append(outsideForm.arg(outside * 100 / count).arg(disc));
    else if (nearLimb == 0)
        warnings.append(tr("none of the photo's bright pixels comes near the limb of %1: the scale looks too large for "
                           "the Moon in the photo")
                            .arg(disc));
    return warnings;
}

template QStringList implausibleRegistration(const PixelRaster<const std::uint32_t>&, const Registration&,
                                             std::int16_t, const std::vector<Click>&, int, RegistrationSource);
template QStringList implausibleRegistration(const PixelRaster<const std::uint8_t>&, const Registration&,
                                             std::int16_t, const std::vector<Click>&, int, RegistrationSource);
template QStringList implausibleRegistration(const PixelRaster<const std::uint16_t>&, const Registration&,
                                             std::int16_t, const std::vector<Click>&, int, RegistrationSource);
template QStringList implausibleRegistration(const PixelRaster<const Rgbx64>&, const Registration&,
                                             std::int16_t, const std::vector<Click>&, int, RegistrationSource);
template QStringList implausibleRegistration(const PixelRaster<const float>&, const Registration&,
                                             std::int16_t, const std::vector<Click>&, int, RegistrationSource);
template QStringList implausibleRegistration(const PixelRaster<const RgbFloat>&, const Registration&,
                                             std::int16_t, const std::vector<Click>&, int, RegistrationSource);

template std::vector<std::size_t> clicksOnDarkPixels(const PixelRaster<const std::uint32_t>&, const std::vector<Click>&,
                                                     int);
template std::vector<std::size_t> clicksOnDarkPixels(const PixelRaster<const std::uint8_t>&, const std::vector<Click>&,
                                                     int);
template std::vector<std::size_t> clicksOnDarkPixels(const PixelRaster<const std::uint16_t>&, const std::vector<Click>&,
                                                     int);
template std::vector<std::size_t> clicksOnDarkPixels(const PixelRaster<const Rgbx64>&, const std::vector<Click>&,
                                                     int);
template std::vector<std::size_t> clicksOnDarkPixels(const PixelRaster<const float>&, const std::vector<Click>&,
                                                     int);
template std::vector<std::size_t> clicksOnDarkPixels(const PixelRaster<const RgbFloat>&, const std::vector<Click>&,
                                                     int);

}  // namespace moon
