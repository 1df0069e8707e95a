// A parameter of a map projection as the coordinate systems of GIS software
// name it in WKT (OGC 01-009, as GDAL writes it): its name and its value in
// degrees, metres or as a plain factor.
#pragma once

namespace moon {

struct WktParameter {
    const char* name;
    double value;
};

}  // namespace moon
