#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything (Release) in
# build/ with every core.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
