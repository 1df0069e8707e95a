// Named lunar features (craters, reference points) read from a CSV file and
// placed on a photograph.
#pragma once

#include "photo_geometry.h"

#include <QList>
#include <QString>

#include <optional>

namespace moon {

struct Feature {
    QString name;
    SelenoPosition position;  // radians
};

// Reads "name,lon,lat" lines, degrees. Blank lines, lines starting with '#' and
// a first line whose fields are not numbers (a header) are skipped. Empty, with
// `error` set, when the file cannot be read or a line is malformed.
std::optional<QList<Feature>> readFeatures(const QString& path, QString& error);

struct FeaturePlacement {
    Feature feature;
    PhotoPosition photo;  // x right, y up
    double column = 0.0;  // surface column = x
    double row = 0.0;     // surfaceRow of y
    bool nearSide = false;
    bool inFrame = false;  // the pixel a click would pick lies inside the picture
};

// Where the feature is seen, the ground there `height` Moon radii above the
// sphere (the relief's height, which the renderer draws it at).
FeaturePlacement placeFeature(const PhotoGeometry& geometry, const Feature& feature, double height = 0.0);

// The placements as an aligned table for people, or as CSV with the header
// name,lon,lat,x,y,column,row,nearSide,inFrame.
QString placementTable(const QList<FeaturePlacement>& placements);
QString placementCsv(const QList<FeaturePlacement>& placements);

}  // namespace moon
