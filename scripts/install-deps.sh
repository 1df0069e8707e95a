#!/usr/bin/env bash
# Installs every Debian package the project needs to build and run; with the
# argument "qgis" also what only some tests need: QGIS's Python API for the
# test of the maps in QGIS (some 150 packages), lintian for the package's
# test, strace, which interrupts a map's write at a chosen moment, and a German
# locale (below). Runs as root on Debian 12; does nothing
# that is already done.
set -euo pipefail
[ "${1:-}" = qgis ] && for_tests=1 || for_tests=0

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-image-formats-plugins libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic
  xvfb xauth libx11-dev libxtst-dev
  libcfitsio-dev libexiv2-dev libgdal-dev libtiff-dev zlib1g-dev gdal-bin dpkg-dev file help2man groff-base desktop-file-utils
  time
)
if ((for_tests)); then
  packages+=(python3-qgis python3-numpy lintian locales strace)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The program needs no locale of its own (its Japanese comes from Qt's
# translations, which a LANG of ja_JP selects without a generated locale).
# The tests need a German one: its decimal comma shows that numbers are read
# and written with "." whatever the user's locale; without it those tests
# are skipped.
if ((for_tests)) && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen
fi
