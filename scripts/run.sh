#!/usr/bin/env bash
# Installs, builds and opens the workbench window in samples/, where the sample
# photographs are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd samples
exec ../build/ui/moon-unfold
