#!/usr/bin/env bash
# Installs the build into a staging folder and packs it with cpack, and checks
# what lands where, in the folder and in the .deb.
# Usage: package_test.sh CMAKE CPACK BUILD_DIR VERSION MAN_PAGES(ON|OFF) SAMPLES_DIR
set -euo pipefail
cmake=$1 cpack=$2 build=$3 version=$4 manPages=$5 samples=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

files=(
  bin/moon-unfold
  bin/moon-develop
  share/applications/moon-unfold.desktop
  share/icons/hicolor/16x16/apps/moon-unfold.png
  share/icons/hicolor/32x32/apps/moon-unfold.png
  share/icons/hicolor/256x256/apps/moon-unfold.png
  share/doc/moon-unfold/copyright
  share/doc/moon-unfold/changelog.gz
  share/moon-unfold/samples/README.md
  share/moon-unfold/samples/craters.csv
  share/moon-unfold/samples/night.csv
  share/moon-unfold/samples/moon-north-up.bmp
  share/moon-unfold/samples/moon-south-up.bmp
  share/moon-unfold/samples/moon-partial.bmp
  share/moon-unfold/moon-albedo-2048x1024.jpg
  share/moon-unfold/moon-craters.csv
)
pages=()
[[ $manPages == ON ]] && pages=(moon-develop moon-unfold)
for page in "${pages[@]}"; do
  files+=("share/man/man1/$page.1.gz")
done

# The staging install.
stage=$work/stage
"$cmake" --install "$build" --prefix "$stage" > /dev/null
for f in "${files[@]}"; do
  [[ -s $stage/$f ]] || fail "$f missing or empty in the install"
done
for f in bin/moon-unfold bin/moon-develop; do
  [[ -x $stage/$f ]] || fail "$f not executable"
done

desktop=$stage/share/applications/moon-unfold.desktop
for line in 'Name=Moon Unfold' 'Name[ja]=月面展開図' 'Exec=moon-unfold' 'Icon=moon-unfold' \
            'Terminal=false' 'Type=Application' 'Categories=Science;Astronomy;'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -q '^Comment=.' "$desktop" || fail "desktop entry lacks Comment"
grep -q '^Comment\[ja\]=.' "$desktop" || fail "desktop entry lacks Comment[ja]"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate --no-hints "$desktop" || fail "desktop-file-validate rejects the desktop entry"
fi

for size in 16 32 256; do
  file "$stage/share/icons/hicolor/${size}x$size/apps/moon-unfold.png" | grep -q "PNG image data, $size x $size," \
    || fail "icon in ${size}x$size is not a $size x $size PNG"
done

for page in "${pages[@]}"; do
  zcat "$stage/share/man/man1/$page.1.gz" | grep -q '^\.TH' || fail "$page.1 is no man page"
done
if ((${#pages[@]})); then
  zcat "$stage/share/man/man1/moon-develop.1.gz" | grep -q -- '--click1' || fail "moon-develop.1 lacks the options"
fi

# The copyright file states the program's licence and the albedo data's
# public-domain statement; the changelog is one dpkg reads, of this version;
# the samples are the repository's, byte for byte.
copyright=$stage/share/doc/moon-unfold/copyright
grep -qx 'License: GPL-3+' "$copyright" || fail "copyright lacks the program's licence"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point to the GPL-3 text"
grep -qx 'Files: data/moon-albedo-2048x1024.jpg' "$copyright" || fail "copyright lacks the albedo map"
grep -qx 'Files: data/moon-craters.csv' "$copyright" || fail "copyright lacks the crater catalogue"
grep -q 'public domain' "$copyright" || fail "copyright lacks the public-domain statement"
changelog=$work/changelog
zcat "$stage/share/doc/moon-unfold/changelog.gz" > "$changelog"
[[ $(dpkg-parsechangelog -l "$changelog" -S Version) == "$version" ]] || fail "changelog is not of version $version"
for f in moon-north-up.bmp moon-south-up.bmp moon-partial.bmp craters.csv night.csv; do
  cmp -s "$samples/$f" "$stage/share/moon-unfold/samples/$f" || fail "sample $f differs from the repository's"
done

# The Debian package.
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" > /dev/null
debs=("$work"/deb/*.deb)
((${#debs[@]} == 1)) || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}

[[ $(dpkg-deb -f "$deb" Package) == moon-unfold ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is not $version"
[[ $(dpkg-deb -f "$deb" Section) == graphics ]] || fail "section"
[[ $(dpkg-deb -f "$deb" Architecture) == $(dpkg --print-architecture) ]] || fail "architecture"
depends=$(dpkg-deb -f "$deb" Depends)
# On Debian 12, cfitsio's soname lies in libcfitsio10 and GDAL's in libgdal32.
for p in libqt6core6 libqt6gui6 libqt6widgets6 qt6-image-formats-plugins fonts-ipafont-gothic libcfitsio10 libgdal32; do
  [[ ", $depends," == *", $p "* || ", $depends," == *", $p,"* ]] || fail "Depends lacks $p: $depends"
done

contents=$(dpkg-deb -c "$deb")
for f in "${files[@]}"; do
  grep -q " \./usr/$f\$" <<< "$contents" || fail "/usr/$f not in the package"
done
for f in bin/moon-unfold bin/moon-develop; do
  grep -q "^-rwxr-xr-x .* \./usr/$f\$" <<< "$contents" || fail "/usr/$f not executable in the package"
done
if command -v lintian > /dev/null; then
  report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
fi
echo "install and package OK: $(basename "$deb")"
