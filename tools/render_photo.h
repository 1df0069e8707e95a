// Renders a synthetic telescope photograph of the Moon from an albedo map.
#pragma once

#include "albedo_map.h"
#include "crater_field.h"
#include "photo_geometry.h"

#include <QImage>

#include <optional>

namespace moon {

// What a real photograph adds to the albedo: the Sun's light, earthshine,
// seeing, the camera's gain and noise, and its depth. The defaults give the
// evenly lit, sharp, noiseless 8-bit picture.
struct PhotoLight {
    // The subsolar point; the shading is Lommel-Seeliger, 2 mu0 / (mu0 + mu)
    // with mu0 and mu the cosines of incidence and emission (1 at full Moon,
    // no darkening toward the limb, falling to 0 at the terminator). None:
    // lit evenly.
    std::optional<SelenoPosition> sun;
    // Heights that shade the surface on its local normals (the same
    // Lommel-Seeliger law with the cosines taken on the normal), cast
    // shadows and stand where the camera sees them, off the sphere by their
    // height's parallax; none: a smooth sphere. Only read with a Sun.
    const CraterField* relief = nullptr;
    double earthshine = 0.0;  // share of the albedo seen everywhere on the disc
    double skyGradient = 0.0; // levels added per pixel to the right, as a bright sky gives
    double seeing = 0.0;      // Gaussian blur, sigma in pixels
    // Sub-samples a side averaged over each pixel of the disc, as a sensor's
    // pixel gathers the light falling anywhere on it, so that an edge keeps
    // its place within the pixel; 1: the pixel's centre alone.
    int pixelSamples = 1;
    double gain = 1.0;        // levels per albedo level
    double noise = 0.0;       // Gaussian noise, sigma in output levels
    int depth = 8;            // 8 or 16 bits; 16-bit levels are 257 times the 8-bit ones
    unsigned seed = 1;        // of the noise
};

// Each pixel (column c, surface row r) looks at photo position (c, photoYOfRow(r))
// and takes the albedo of the position the camera sees there, shaded; the sky
// is black. Pixels within about a pixel of the limb average 4 x 4 sub-pixel
// samples (or pixelSamples a side, when more), sky included, so the limb is
// smooth. Rows are shared among up to
// four threads; the picture does not depend on how many. A grey picture: 8-bit as
// greyImage makes it, or Format_Grayscale16.
QImage renderPhoto(const AlbedoMap& albedo, const PhotoGeometry& geometry, const PhotoLight& light = {});

}  // namespace moon
