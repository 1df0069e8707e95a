#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test;
# with the argument "qgis" also QGIS's Python API, which only the test of the
# maps in QGIS needs (some 150 packages). Runs as root on Debian 12; does
# nothing that is already done.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-image-formats-plugins libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic locales
  xvfb xauth libx11-dev libxtst-dev
  libcfitsio-dev libexiv2-dev libgdal-dev libtiff-dev zlib1g-dev gdal-bin dpkg-dev file help2man groff-base desktop-file-utils
  time
)
if [ "${1:-}" = qgis ]; then
  packages+=(python3-qgis python3-numpy)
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

# A German locale, whose decimal comma shows that numbers are read and written
# with "." whatever the user's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen
fi
