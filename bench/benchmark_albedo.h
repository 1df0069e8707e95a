// The albedo map a benchmark renders its photographs from.
#pragma once

#include "albedo_map.h"

#include <QString>

#include <cstdio>
#include <optional>

// The file the benchmark's first argument names, or the build's own
// (MOON_ALBEDO_MAP); empty when it cannot be read, which is said on standard
// error.
inline std::optional<moon::AlbedoMap> benchmarkAlbedo(int argc, char* argv[])
{
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(MOON_ALBEDO_MAP);
    std::optional<moon::AlbedoMap> albedo = moon::AlbedoMap::load(file);
    if (!albedo)
        std::fprintf(stderr, "cannot read the albedo map %s\n", qPrintable(file));
    return albedo;
}
