#!/usr/bin/env bash
# Installs, builds and runs every test: unit, window (offscreen) and end-to-end
# (on a private Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh qgis
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
