// Crater names where positions are typed: the catalogue the program looks
// them up in, read the first time a name is asked for, and the words for a
// name it does not know.
#pragma once

#include "crater_catalogue.h"

#include <QString>

#include <optional>

namespace moon {

// The installed catalogue beside the program, or the build's own.
QString craterCatalogueFile();

// The catalogue in `file` (craterCatalogueFile() when empty), read once per
// file and kept, or why it cannot be read, in words naming the file.
struct LoadedCatalogue {
    const CraterCatalogue* catalogue = nullptr;
    QString error;
};
LoadedCatalogue craterCatalogue(const QString& file = {});

// The feature `name` names in the catalogue of `file`, or why none: the
// catalogue is unreadable, or the name is unknown, with up to five names the
// user may have meant.
struct CraterByName {
    std::optional<Crater> crater;
    QString error;
};
CraterByName craterByName(const QString& name, const QString& file = {});

// "Tycho (crater, 85.3 km) at -11.2153, -43.2958": a feature, its kind and
// diameter, and where it lies (longitude east, latitude, degrees).
QString craterText(const Crater& crater);

// A degree value of the catalogue as a box takes it: "-11.2153".
QString catalogueDegrees(double degrees);

}  // namespace moon
