// --labels-burn: a map's feature names drawn into a copy of it, for a quick
// look without a GIS. Drawing text needs Qt's fonts, so a QGuiApplication
// (the offscreen platform will do) must exist.
#pragma once

#include "label_layer.h"

#include <QImage>

#include <vector>

namespace moon {

// `map` (Format_RGB32) with each label drawn at its pixel: a ring of its
// diameter at `pixelsPerKm`, and its name beside it in a Japanese-capable
// sans-serif face, light on a dark outline. The largest features come first,
// and a name that would cover one already drawn is left out.
QImage withBurntLabels(QImage map, std::vector<MapLabel> labels, double pixelsPerKm);

}  // namespace moon
