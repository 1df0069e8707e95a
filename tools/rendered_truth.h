// What the registration benchmarks and tests measure a fit against on a
// rendered photograph: where the Sun stands for a phase, the photo pixels of
// the visible disc with the place each truly shows, the map error of a fit
// over them, and how far a close-up's frame moves between two registrations.
#pragma once

#include "catalogue_file.h"
#include "crater_field.h"
#include "degree.h"
#include "photo_geometry.h"
#include "registered_photo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace moon {

// The subsolar point of a phase angle (Sun - Moon - observer, degrees: 0 full,
// 90 quarter) and a direction on the disc (degrees counter-clockwise from disc
// east).
inline SelenoPosition subsolarPoint(ViewCentre view, double phaseDeg, double directionDeg)
{
    // The Sun's direction in the view frame (x east, y north, z at the observer).
    const double x = std::sin(phaseDeg * radPerDeg) * std::cos(directionDeg * radPerDeg);
    const double y = std::sin(phaseDeg * radPerDeg) * std::sin(directionDeg * radPerDeg);
    const double z = std::cos(phaseDeg * radPerDeg);
    const double sinB0 = std::sin(view.lat), cosB0 = std::cos(view.lat);
    return {view.lon + std::atan2(x, z * cosB0 - y * sinB0), std::asin(y * cosB0 + z * sinB0)};
}

// A photo pixel of the disc and the place it truly shows.
struct DiscSample {
    PhotoPosition photo;
    SelenoPosition position;
};

// The photo pixels of the visible disc in frame, on a grid of about 100 across
// the disc's radius: each stands for the same area of the photograph.
inline std::vector<DiscSample> photoAreaSample(const PhotoGeometry& geometry)
{
    std::vector<DiscSample> sample;
    const double step = std::max(1.0, geometry.disc.scale / 100);
    for (double y = 0; y <= geometry.height - 1; y += step)
        for (double x = 0; x <= geometry.width - 1; x += step)
            if (const auto position = selenoPositionAt(geometry, {x, y}))
                sample.push_back({{x, y}, *position});
    return sample;
}

// The map error of a fitted registration: the RMS distance between each
// sampled pixel and where the fit puts the place it shows.
inline double mapError(const std::vector<DiscSample>& sample, const RegisteredPhoto& fitted)
{
    double sum = 0;
    for (const DiscSample& s : sample) {
        const PhotoPosition at = photoPosition(fitted, s.position);
        sum += (at.x - s.photo.x) * (at.x - s.photo.x) + (at.y - s.photo.y) * (at.y - s.photo.y);
    }
    return std::sqrt(sum / sample.size());
}

// RMS photo pixels between where two registrations put the frame's points.
inline double frameShift(const Registration& a, const Registration& b, int width, int height)
{
    double sum = 0;
    int n = 0;
    for (double u : {0.0, 0.25, 0.5, 0.75, 1.0})
        for (double v : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const PhotoPosition p{u * (width - 1), v * (height - 1)};
            const PhotoPosition q = discToPhoto(b, photoToDisc(a, p));
            sum += (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
            ++n;
        }
    return std::sqrt(sum / n);
}

// The relief at the catalogue's craters (MOON_CRATER_CATALOGUE), made once.
inline const CraterField& lunarRelief()
{
    static const CraterField field = CraterField::lunar(*readCatalogueFile(MOON_CRATER_CATALOGUE).catalogue);
    return field;
}

}  // namespace moon
