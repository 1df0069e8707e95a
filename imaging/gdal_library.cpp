/*
 * Looks up GDAL's C functions by name at run time and hands them out as a table of pointers, so
 * that callers reach GDAL through the table. The lambda first resolves every name, then sets up
 * the library through four pointers of its own, and returns the table last. A new GDAL call needs
 * both a member in Gdal and a resolve line here.
 */
#include "gdal_library.h"

#include "shared_library.h"

#include <optional>

namespace moon {

Library<Gdal> gdal()
{
    // One for the whole process: the writer's api() comes through here again for each GDAL call it
    // makes.
    static LibraryOnce<Gdal> library;
    return library.get(MOON_GDAL_SONAME, [](SharedLibrary& shared) -> std::optional<Gdal> {
        Gdal api{};
        shared.resolve(api.GDALGetDriverByName, "GDALGetDriverByName");
        shared.resolve(api.GDALCreate, "GDALCreate");
        shared.resolve(api.GDALSetGeoTransform, "GDALSetGeoTransform");
        shared.resolve(api.GDALSetProjection, "GDALSetProjection");
        shared.resolve(api.GDALSetMetadataItem, "GDALSetMetadataItem");
        shared.resolve(api.GDALDatasetRasterIO, "GDALDatasetRasterIO");
        shared.resolve(api.GDALGetRasterBand, "GDALGetRasterBand");
        shared.resolve(api.GDALGetBlockSize, "GDALGetBlockSize");
        shared.resolve(api.GDALWriteBlock, "GDALWriteBlock");
        shared.resolve(api.GDALSetRasterNoDataValue, "GDALSetRasterNoDataValue");
        shared.resolve(api.GDALClose, "GDALClose");
        shared.resolve(api.CPLErrorReset, "CPLErrorReset");
        shared.resolve(api.CPLGetLastErrorType, "CPLGetLastErrorType");
        shared.resolve(api.CPLGetLastErrorMsg, "CPLGetLastErrorMsg");
        shared.resolve(api.CPLGetLastErrorNo, "CPLGetLastErrorNo");
        shared.resolve(api.OSRNewSpatialReference, "OSRNewSpatialReference");
        shared.resolve(api.OSRDestroySpatialReference, "OSRDestroySpatialReference");
        shared.resolve(api.OSRSetFromUserInput, "OSRSetFromUserInput");
        shared.resolve(api.OSRSetProjCS, "OSRSetProjCS");
        shared.resolve(api.OSRSetProjection, "OSRSetProjection");
        shared.resolve(api.OSRSetNormProjParm, "OSRSetNormProjParm");
        shared.resolve(api.OSRExportToWkt, "OSRExportToWkt");
        // Frees the text OSRExportToWkt allocates, which has to go back to GDAL's own allocator.
        shared.resolve(api.VSIFree, "VSIFree");
        // Needed for the set-up below only, so they stay out of the table.
        decltype(&::GDALRegister_GTiff) registerTiff = nullptr;
        decltype(&::CPLSetErrorHandler) setErrorHandler = nullptr;
        decltype(&::CPLSetConfigOption) setConfigOption = nullptr;
        CPLErrorHandler quiet = nullptr;
        shared.resolve(registerTiff, "GDALRegister_GTiff");
        shared.resolve(setErrorHandler, "CPLSetErrorHandler");
        shared.resolve(setConfigOption, "CPLSetConfigOption");
        shared.resolve(quiet, "CPLQuietErrorHandler");
        // Checked before the first call through any of these pointers, as one not found must not
        // be called.
        if (!shared.complete())
            return std::nullopt;
        // For every thread: the library may be loaded on one that does not write.
        setErrorHandler(quiet);
        // Set before any dataset exists, since GDAL reads the cache limit when the block cache is
        // first used.
        setConfigOption("GDAL_CACHEMAX", "16");   // megabytes
        setConfigOption("GDAL_PAM_ENABLED", "NO"); // no .aux.xml beside the map
        // Without this GDALGetDriverByName("GTiff") would find no driver and every map would fail.
        registerTiff();
        return api;
    });
}

}  // namespace moon
