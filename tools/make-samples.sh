#!/usr/bin/env bash
# Regenerates the sample photographs in samples/ with moon-render-photo and
# prints, for each, where the craters of samples/craters.csv land on it (the
# tables of samples/README.md).
# Usage: tools/make-samples.sh [BUILD_DIR] [ALBEDO_MAP]
# Defaults: BUILD_DIR = build, ALBEDO_MAP = data/moon-albedo-2048x1024.jpg,
# both relative to the repository root, where the script runs.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
albedo=${2:-data/moon-albedo-2048x1024.jpg}
render=("$build/tools/moon-render-photo" --albedo "$albedo" --features samples/craters.csv)

echo "== moon-north-up.bmp"
"${render[@]}" --size 1200,1000 --view-centre 6.3,-6.8 --radius 500 --rotation 0 \
  --centre 600,500 samples/moon-north-up.bmp
echo "== moon-south-up.bmp"
"${render[@]}" --size 1200,1000 --view-centre 6.3,-6.8 --radius 480 --rotation 177 \
  --centre 610,490 samples/moon-south-up.bmp
echo "== moon-partial.bmp"
"${render[@]}" --size 1000,800 --view-centre 6.3,-6.8 --radius 800 --rotation 0 \
  --centre 560,880 samples/moon-partial.bmp
