#!/usr/bin/env python3
"""The camera model against the parallel one, side by side in one run.

Gibbous photographs rendered in perspective from 384 400 km (seeing 1.5 px,
noise, 16 bits, earthshine) at disc radii of 500, 1000 and 2000 px are
registered by moon-develop with --limb and two clicks (a fixed scatter of
under a pixel) and with --limb --refine, once under each camera; each line
gives the map error of the registration reported, under the camera and any
squeeze it reports fitted: where it puts the visible disc against where the
rendering put it, RMS photo pixels, the disc weighed
by its area on the photo. Goals: --limb --refine <= 0.25 px, --limb and two
clicks <= 0.8 px.

Usage: bench/camera-compare.py BUILD_DIR
"""
import json
import math
import os
import subprocess
import sys
import tempfile

build = sys.argv[1]
source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
distance = 384400 / 1737.4
view = (6.3, -6.8)


def photo_position(registration, camera_distance, lon, lat, squeeze=(0.0, 0.0)):
    """Photo x, y and the view depth z of a position (radians) under a registration, squeezed by a
    fraction along a direction (radians on the photo) about the disc centre."""
    l0, b0 = map(math.radians, view)
    d = lon - l0
    x = math.sin(d) * math.cos(lat)
    y = math.sin(lat) * math.cos(b0) - math.cos(d) * math.cos(lat) * math.sin(b0)
    z = math.cos(lat) * math.cos(b0) * math.cos(d) + math.sin(lat) * math.sin(b0)
    k = 1.0 if camera_distance is None else (camera_distance - 1) / (camera_distance - z)
    scale, rotation, cx, cy = registration
    x, y = k * x, k * y
    ox, oy = scale * (x * math.cos(rotation) - y * math.sin(rotation)), scale * (x * math.sin(rotation) + y * math.cos(rotation))
    fraction, direction = squeeze
    along = fraction * (ox * math.cos(direction) + oy * math.sin(direction))
    return cx + ox - along * math.cos(direction), cy + oy - along * math.sin(direction), z


def map_error(fitted, fitted_distance, fitted_squeeze, truth, size):
    """RMS distance over the visible disc, each degree cell weighed by its photo area."""
    weights = squares = 0.0
    for lat_deg in range(-89, 90):
        lat = math.radians(lat_deg + 0.5)
        for lon_deg in range(-180, 180):
            lon = math.radians(view[0] + lon_deg + 0.5)
            tx, ty, z = photo_position(truth, distance, lon, lat)
            if z <= 1 / distance or not (0 <= tx <= size - 1 and 0 <= ty <= size - 1):
                continue
            fx, fy, _ = photo_position(fitted, fitted_distance, lon, lat, fitted_squeeze)
            weight = math.cos(lat) * z
            weights += weight
            squares += weight * ((fx - tx) ** 2 + (fy - ty) ** 2)
    return math.sqrt(squares / weights)


def click(truth, lon, lat, size, scatter):
    x, y, _ = photo_position(truth, distance, math.radians(lon), math.radians(lat))
    return "%d,%d" % (round(x + scatter[0]), round(size - 1 - y + scatter[1]))


with tempfile.TemporaryDirectory() as work:
    print("%-6s %-18s %12s %12s" % ("radius", "fit", "perspective", "parallel"))
    for radius in (500, 1000, 2000):
        size = int(2.2 * radius)
        truth = (radius, math.radians(20), size / 2 + 0.4, size / 2 - 0.3)
        photo = os.path.join(work, "photo.png")
        subprocess.run([os.path.join(build, "tools", "moon-render-photo"),
                        "--albedo", os.path.join(source, "data", "moon-albedo-2048x1024.jpg"),
                        "--size", "%d,%d" % (size, size), "--view-centre", "6.3,-6.8", "--radius", str(radius),
                        "--rotation", "20", "--centre", "%r,%r" % truth[2:], "--sun", "-50,2",
                        "--earthshine", "0.015", "--seeing", "1.5", "--noise", "514", "--depth", "16",
                        "--distance", "384400km", photo], check=True, capture_output=True)
        clicks = ["--click1", click(truth, -11.36, -43.31, size, (0.6, -0.3)), "--ref1", "-11.36,-43.31",
                  "--click2", click(truth, -20.08, 9.62, size, (-0.5, 0.7)), "--ref2", "-20.08,9.62"]
        for name, fit in (("--limb + 2 clicks", ["--limb"]), ("--limb --refine", ["--limb", "--refine"])):
            errors = []
            for camera in ("perspective", "parallel"):
                run = subprocess.run([os.path.join(build, "cli", "moon-develop"), photo, os.path.join(work, "map.png"),
                                      "--json", "--camera", camera] + clicks + fit, capture_output=True, text=True)
                if run.returncode != 0:
                    errors.append("refused")
                    continue
                reported = json.loads(run.stdout)["registration"]
                fitted = (reported["scale"], reported["rotationRad"], reported["centreX"], reported["centreY"])
                camera_reported = reported["camera"]
                squeeze = (camera_reported.get("squeeze", 0.0), math.radians(camera_reported.get("squeezeDirectionDeg", 0.0)))
                errors.append("%.3f px" % map_error(fitted, camera_reported.get("distanceMoonRadii"), squeeze, truth, size))
            print("%-6d %-18s %12s %12s" % (radius, name, errors[0], errors[1]))
