// GDAL, opened the first time a TIFF map is written. Its libraries (over a
// hundred, for every format it knows) take some 35 MB resident as soon as they
// are loaded, which every run that writes no TIFF would otherwise carry.
#pragma once

#include "shared_library.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <gdal_frmts.h>
#include <ogr_srs_api.h>

namespace moon {

// The GDAL functions the GeoTIFF writer calls, by their own names.
struct Gdal {
    decltype(&::GDALGetDriverByName) GDALGetDriverByName;
    decltype(&::GDALCreate) GDALCreate;
    decltype(&::GDALSetGeoTransform) GDALSetGeoTransform;
    decltype(&::GDALSetProjection) GDALSetProjection;
    decltype(&::GDALSetMetadataItem) GDALSetMetadataItem;
    decltype(&::GDALDatasetRasterIO) GDALDatasetRasterIO;
    decltype(&::GDALGetRasterBand) GDALGetRasterBand;
    decltype(&::GDALGetBlockSize) GDALGetBlockSize;
    decltype(&::GDALWriteBlock) GDALWriteBlock;
    decltype(&::GDALSetRasterNoDataValue) GDALSetRasterNoDataValue;
    decltype(&::GDALClose) GDALClose;
    decltype(&::CPLErrorReset) CPLErrorReset;
    decltype(&::CPLGetLastErrorType) CPLGetLastErrorType;
    decltype(&::CPLGetLastErrorMsg) CPLGetLastErrorMsg;
    decltype(&::CPLGetLastErrorNo) CPLGetLastErrorNo;
    decltype(&::OSRNewSpatialReference) OSRNewSpatialReference;
    decltype(&::OSRDestroySpatialReference) OSRDestroySpatialReference;
    decltype(&::OSRSetFromUserInput) OSRSetFromUserInput;
    decltype(&::OSRSetProjCS) OSRSetProjCS;
    decltype(&::OSRSetProjection) OSRSetProjection;
    decltype(&::OSRSetNormProjParm) OSRSetNormProjParm;
    decltype(&::OSRExportToWkt) OSRExportToWkt;
    decltype(&::VSIFree) VSIFree;
};

// The library, loaded on first use with its TIFF driver registered, its
// messages kept off the terminal (the writer reports them itself) and its
// block cache small, so that a map is not held twice in memory while it is
// written; no functions when it cannot be loaded.
Library<Gdal> gdal();

}  // namespace moon
