#include "render_photo.h"

#include "grey_image.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace moon {

namespace {

// The Lommel-Seeliger shading 2 mu0 / (mu0 + mu) of a surface whose normal
// makes cosines mu0 with the Sun and mu with the camera; 0 unlit.
double lommelSeeliger(double mu0, double mu)
{
    return mu0 > 0 ? 2 * mu0 / (mu0 + std::max(0.0, mu)) : 0.0;
}

double dot(SpaceVector a, SpaceVector b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Albedo at a photo position, shaded and with earthshine; 0 for the sky.
double levelAt(const AlbedoMap& albedo, const PhotoGeometry& geometry, const PhotoLight& light, PhotoPosition photo)
{
    std::optional<SelenoPosition> position = selenoPositionAt(geometry, photo);
    if (!position)
        return 0.0;
    // Relief is seen where it stands, not on the sphere behind it; a line
    // of sight that grazes the limb between the peaks sees the sphere.
    if (light.sun && light.relief)
        position = light.relief->seenAlong(sightLine(geometry, photo)).value_or(*position);
    const double grey = albedo.grey(*position);
    if (!light.sun)
        return grey * (1.0 + light.earthshine);
    const SpaceVector sun = spaceVector(*light.sun);
    const SpaceVector camera = toCamera(geometry, *position);
    if (!light.relief)
        return grey * (lommelSeeliger(dot(spaceVector(*position), sun), dot(spaceVector(*position), camera))
                       + light.earthshine);
    const SpaceVector normal = light.relief->normal(*position);
    const double mu0 = dot(normal, sun);
    const double shading = mu0 > 0 && light.relief->sunlit(*position, sun)
                             ? lommelSeeliger(mu0, dot(normal, camera)) : 0.0;
    return grey * (shading + light.earthshine);
}

// The albedo levels of every pixel, before seeing, gain and noise.
std::vector<double> renderLevels(const AlbedoMap& albedo, const PhotoGeometry& geometry, const PhotoLight& light)
{
    // Pixels whose centre lies this far from the limb are supersampled.
    const double limbBand = 1.5 / std::max(0.5, 1 - geometry.camera.squeeze.fraction);
    std::vector<double> levels(std::size_t(geometry.width) * geometry.height);
    // The mean over n x n sub-samples of a pixel.
    const auto pixelMean = [&](int column, double y, int n) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                sum += levelAt(albedo, geometry, light, {column + (j + 0.5) / n - 0.5, y + (i + 0.5) / n - 0.5});
        return sum / (n * n);
    };
    const auto renderRow = [&](int row) {
        const double y = photoYOfRow(double(row), geometry.flipHeight());
        for (int column = 0; column < geometry.width; ++column) {
            const PhotoPosition centre{double(column), y};
            const double beyond = beyondLimb(geometry, centre);
            double level = 0.0;
            if (std::abs(beyond) < limbBand)
                level = pixelMean(column, y, std::max(4, light.pixelSamples));
            else if (beyond < 0)
                level = pixelMean(column, y, std::max(1, light.pixelSamples));
            levels[std::size_t(row) * geometry.width + column] = level;
        }
    };
    // Every thread takes the next row not yet taken.
    std::atomic<int> next = 0;
    const auto work = [&] {
        for (int row; (row = next++) < geometry.height;)
            renderRow(row);
    };
    std::vector<std::thread> threads(std::clamp(int(std::thread::hardware_concurrency()), 1, 4) - 1);
    for (std::thread& thread : threads)
        thread = std::thread(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    return levels;
}

// A Gaussian of `sigma` pixels, rows then columns, out to three sigma; the
// picture's edge pixels extended beyond it.
void blur(std::vector<double>& levels, int width, int height, double sigma)
{
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<double> kernel(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[i + radius] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double& k : kernel)
        k /= sum;
    std::vector<double> out(levels.size());
    const auto pass = [&](int lines, int length, auto index) {
        for (int l = 0; l < lines; ++l)
            for (int i = 0; i < length; ++i) {
                double value = 0;
                for (int k = -radius; k <= radius; ++k)
                    value += kernel[k + radius] * levels[index(l, std::clamp(i + k, 0, length - 1))];
                out[index(l, i)] = value;
            }
        levels.swap(out);
    };
    pass(height, width, [width](int row, int column) { return std::size_t(row) * width + column; });
    pass(width, height, [width](int column, int row) { return std::size_t(row) * width + column; });
}

}  // namespace

QImage renderPhoto(const AlbedoMap& albedo, const PhotoGeometry& geometry, const PhotoLight& light)
{
    std::vector<double> levels = renderLevels(albedo, geometry, light);
    if (light.seeing > 0)
        blur(levels, geometry.width, geometry.height, light.seeing);

    const bool deep = light.depth == 16;
    const double top = deep ? 65535.0 : 255.0;
    const double scale = light.gain * (deep ? 257.0 : 1.0);
    std::mt19937 random(light.seed);
    std::normal_distribution<double> noise(0.0, light.noise > 0 ? light.noise : 1.0);
    QImage image = deep ? QImage(geometry.width, geometry.height, QImage::Format_Grayscale16)
                        : greyImage(geometry.width, geometry.height);
    for (int row = 0; row < geometry.height; ++row) {
        uchar* line = image.scanLine(row);
        for (int column = 0; column < geometry.width; ++column) {
            double level = levels[std::size_t(row) * geometry.width + column] * scale
                         + light.skyGradient * column;
            if (light.noise > 0)
                level += noise(random);
            const double clamped = std::clamp(std::round(level), 0.0, top);
            if (deep)
                reinterpret_cast<quint16*>(line)[column] = static_cast<quint16>(clamped);
            else
                line[column] = static_cast<uchar>(clamped);
        }
    }
    return image;
}

}  // namespace moon
