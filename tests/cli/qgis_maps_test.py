"""moon-develop's GeoTIFF maps as QGIS reads them, through its Python API.

The maps are made as the README makes them, from the sample photograph. QGIS
must read each map's coordinate system from the file, put a crater's
longitude and latitude on the pixel GDAL puts it on, draw the map onto a
lunar basemap where the basemap shows the same ground, and measure in lunar,
not terrestrial, metres.

Usage: qgis_maps_test.py MOON_DEVELOP SAMPLES_DIR ALBEDO_MAP
"""
import math
import os
import subprocess
import sys
import tempfile
import unittest

os.environ["QT_QPA_PLATFORM"] = "offscreen"

import numpy
from qgis.core import (QgsApplication, QgsCoordinateReferenceSystem, QgsCoordinateTransform, QgsDistanceArea,
                       QgsEllipsoidUtils, QgsGeometry, QgsMapRendererSequentialJob, QgsMapSettings, QgsPointXY,
                       QgsProject, QgsRasterLayer, QgsRectangle, QgsUnitTypes)
from qgis.PyQt.QtCore import QSize
from qgis.PyQt.QtGui import QColor, QImage

MOON_RADIUS = 1737400.0
# The registration as the README gets it: the clicks, refined on the limb and
# the albedo map, within a tenth of a pixel of the sample's true one.
REGISTRATION = ["--click1", "494,856", "--click2", "557,930", "--limb", "--refine"]
# Places by selenographic longitude and latitude, degrees: the default map's
# centre, Tycho, and craters around them; the south pole and a crater near it.
PLACES = [(-10, -57), (-11.36, -43.31), (-14.4, -58.8), (-6.1, -66.2), (-13.9, -52.0)]
POLAR_PLACES = [(0, -90), (-11.36, -80)]

# Each map: its moon-develop options, the start of its PROJ definition, its
# places, and the pixel of the first (GDAL's count of pixel corners: pixel j's
# centre at j + 0.5), the map's centre.
MAPS = {
    "sinusoidal": ([], "+proj=sinu +lon_0=-10 ", PLACES, (350.5, 450.5)),
    "south_pole_stereographic": (["--projection", "stereographic", "--map-centre", "0,-90", "--map-size", "600,600"],
                                 "+proj=stere +lat_0=-90 +lon_0=0 ", POLAR_PLACES, (300.5, 300.5)),
    "orthographic": (["--projection", "orthographic"], "+proj=ortho +lat_0=-57 +lon_0=-10 ", PLACES, (350.5, 450.5)),
}


def run(arguments):
    done = subprocess.run(arguments, capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError("%s failed: %s" % (" ".join(arguments), done.stderr))


def gdal_pixels(path, places):
    """GDAL's own transformer from longitude and latitude to pixel corners."""
    lines = "".join("%r %r\n" % place for place in places)
    done = subprocess.run(["gdaltransform", "-i", "-t_srs", "IAU_2015:30100", path], input=lines,
                          capture_output=True, text=True, check=True)
    return [tuple(float(v) for v in line.split()[:2]) for line in done.stdout.splitlines()]


def qgis_pixel(layer, transform, lon, lat):
    """A place through QGIS's transform into the layer's CRS, then through the
    layer's extent and size to pixel corners."""
    point = transform.transform(QgsPointXY(lon, lat))
    extent = layer.extent()
    return ((point.x() - extent.xMinimum()) / layer.rasterUnitsPerPixelX(),
            (extent.yMaximum() - point.y()) / layer.rasterUnitsPerPixelY())


def great_circle(a, b):
    (lon1, lat1), (lon2, lat2) = [(math.radians(lon), math.radians(lat)) for lon, lat in (a, b)]
    return MOON_RADIUS * math.acos(math.sin(lat1) * math.sin(lat2)
                                   + math.cos(lat1) * math.cos(lat2) * math.cos(lon2 - lon1))


def render_grey(layer, crs, extent, size):
    """The layer drawn by QGIS into `extent` of `crs`: grey levels, and where it drew."""
    settings = QgsMapSettings()
    settings.setLayers([layer])
    settings.setDestinationCrs(crs)
    settings.setExtent(extent)
    settings.setOutputSize(QSize(*size))
    settings.setBackgroundColor(QColor(0, 0, 0, 0))
    job = QgsMapRendererSequentialJob(settings)
    job.start()
    job.waitForFinished()
    image = job.renderedImage().convertToFormat(QImage.Format_ARGB32)
    bits = image.constBits()
    bits.setsize(image.sizeInBytes())
    pixels = numpy.frombuffer(bits, numpy.uint8).reshape(image.height(), image.bytesPerLine() // 4, 4)
    pixels = pixels[:, :image.width()].astype(float)
    return pixels[:, :, 1], pixels[:, :, 3] == 255  # green of blue, green, red, alpha; opaque


class QgisReadsTheMaps(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        # QGIS keeps settings and a profile; here they stay in the test's own folder.
        for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
            os.environ[variable] = cls.dir.name
        cls.app = QgsApplication([], False, cls.dir.name)
        cls.app.initQgis()
        cls.moon = QgsCoordinateReferenceSystem("IAU_2015:30100")
        cls.context = QgsProject.instance().transformContext()
        photo = os.path.join(SAMPLES_DIR, "moon-north-up.bmp")
        cls.maps = {}
        for name, (options, *_) in MAPS.items():
            path = os.path.join(cls.dir.name, name + ".tif")
            run([MOON_DEVELOP, photo, path] + REGISTRATION + options)
            cls.maps[name] = QgsRasterLayer(path, name)
        cls.basemap_path = os.path.join(cls.dir.name, "albedo.tif")
        run(["gdal_translate", "-q", "-a_srs", "IAU_2015:30100", "-a_ullr", "-180", "90", "180", "-90", ALBEDO_MAP,
             cls.basemap_path])
        cls.basemap = QgsRasterLayer(cls.basemap_path, "albedo")

    @classmethod
    def tearDownClass(cls):
        # Layers must go before QGIS does, or the interpreter's exit crashes.
        del cls.maps, cls.basemap
        cls.app.exitQgis()
        cls.dir.cleanup()

    def test_reads_each_maps_projected_crs_on_the_moon_sphere(self):
        for name, layer in self.maps.items():
            with self.subTest(name):
                self.assertTrue(layer.isValid())
                crs = layer.crs()
                self.assertTrue(crs.isValid())
                self.assertTrue(crs.description().startswith("Moon (2015) - Sphere / "), crs.description())
                self.assertEqual(crs.mapUnits(), QgsUnitTypes.DistanceMeters)
                self.assertTrue(crs.toProj().startswith(MAPS[name][1]), crs.toProj())
                self.assertIn("+R=1737400 ", crs.toProj())
                sphere = QgsEllipsoidUtils.ellipsoidParameters(crs.ellipsoidAcronym())
                self.assertEqual((sphere.semiMajor, sphere.semiMinor), (MOON_RADIUS, MOON_RADIUS))

    def test_puts_each_place_on_the_pixel_gdal_puts_it_on(self):
        for name, layer in self.maps.items():
            with self.subTest(name):
                transform = QgsCoordinateTransform(self.moon, layer.crs(), self.context)
                self.assertTrue(transform.isValid())
                _, _, places, centre = MAPS[name]
                pixels = [qgis_pixel(layer, transform, lon, lat) for lon, lat in places]
                expected = gdal_pixels(layer.source(), places)
                self.assertEqual(len(expected), len(places))
                for n, (column, row) in enumerate(expected):
                    self.assertAlmostEqual(pixels[n][0], column, delta=1e-6, msg="place %d" % n)
                    self.assertAlmostEqual(pixels[n][1], row, delta=1e-6, msg="place %d" % n)
                self.assertAlmostEqual(pixels[0][0], centre[0], delta=1e-6)
                self.assertAlmostEqual(pixels[0][1], centre[1], delta=1e-6)

    def test_draws_the_map_over_the_basemap_where_the_basemap_shows_the_same_ground(self):
        self.assertEqual(self.basemap.crs().authid(), "IAU_2015:30100")
        self.assertEqual(self.basemap.extent(), QgsRectangle(-180, -90, 180, 90))
        # Both drawn on the fly into longitude and latitude about Tycho, 0.05 degrees a pixel.
        extent, size = QgsRectangle(-26.0, -58.0, 4.0, -28.0), (600, 600)
        base, _ = render_grey(self.basemap, self.moon, extent, size)
        for name in ("sinusoidal", "orthographic"):
            with self.subTest(name):
                grey, drawn = render_grey(self.maps[name], self.moon, extent, size)
                self.assertGreater(drawn.mean(), 0.9)
                inner = drawn[10:-10, 10:-10]
                # The map's grey against the basemap's shifted by up to 4 pixels
                # each way: the two agree best unshifted.
                correlation = {}
                for dy in range(-4, 5):
                    for dx in range(-4, 5):
                        shifted = base[10 + dy:590 + dy, 10 + dx:590 + dx][inner]
                        correlation[dx, dy] = numpy.corrcoef(grey[10:-10, 10:-10][inner], shifted)[0, 1]
                best = max(correlation, key=correlation.get)
                self.assertEqual(best, (0, 0), correlation)
                self.assertGreater(correlation[0, 0], 0.8)

    def test_measures_great_circles_on_the_moon_with_the_moon_sphere_as_custom_ellipsoid(self):
        # As QGIS's measure tools do: from the project's CRS, on its ellipsoid.
        project = QgsProject.instance()
        project.setCrs(self.moon)
        project.setEllipsoid("PARAMETER:1737400:1737400")
        measure = QgsDistanceArea()
        measure.setSourceCrs(project.crs(), project.transformContext())
        self.assertTrue(measure.setEllipsoid(project.ellipsoid()))
        tycho, copernicus = (-11.36, -43.31), (-20.08, 9.62)
        self.assertAlmostEqual(measure.measureLine(QgsPointXY(*tycho), QgsPointXY(*copernicus)),
                               great_circle(tycho, copernicus), delta=0.01)
        octant = QgsGeometry.fromPolygonXY([[QgsPointXY(0, 0), QgsPointXY(90, 0), QgsPointXY(0, 90), QgsPointXY(0, 0)]])
        self.assertAlmostEqual(measure.measureArea(octant) / (math.pi / 2 * MOON_RADIUS ** 2), 1.0, delta=1e-6)


if __name__ == "__main__":
    MOON_DEVELOP, SAMPLES_DIR, ALBEDO_MAP = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
