#!/usr/bin/env bash
# Makes a fresh Debian machine ready and builds everything into build/
# (executables in build/bin/). Installs only the Debian packages that are
# missing, as root or through sudo; quick when everything is there. The
# build runs as the user who started it, also when started through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make pkgconf libgtest-dev libshp-dev libzip-dev libboost-math-dev)
# The workbook (--planilha-xlsx); the library's pkg-config file names
# minizip among its private requirements on some releases.
packages+=(libxlsxwriter-dev libminizip-dev)
packages+=(qt6-base-dev xvfb xauth)  # the desktop window; its screenshot test runs under xvfb-run
packages+=(qt6-translations-l10n)  # Qt's own texts (file dialogs, buttons, menus) in the user's language
# The curve's plot and its SVG pictures. Qt Charts needs Qt OpenGL, whose
# development files some releases pack apart and later ones in qt6-base-dev.
packages+=(qt6-charts-dev 'libqt6opengl6-dev|qt6-base-dev' qt6-svg-dev)
packages+=(poppler-utils)  # pdfinfo and pdftotext, which read the PDF pictures (their size, their text's) in the tests
packages+=(desktop-file-utils appstream shared-mime-info groff-base)  # the install test's validators
packages+=(clang libclang-rt-dev)  # the fuzz targets (tests/fuzz/): clang and its libFuzzer runtime
packages+=(dpkg-dev file)  # the .deb's dependencies (dpkg-shlibdeps), made and checked by a test
packages+=(lintian)  # Debian's checker of packages, run on the .deb by its test
packages+=(locales)  # the locales' sources, from which a test makes a decimal-comma locale
packages+=(pybind11-dev python3-dev python3-numpy)  # the Python module (python/)
packages+=(python3-pytest python3-pandas python3-dask)  # its tests, with pandas and Dask (tests/python/)
packages+=(python3-openpyxl)  # reads the workbook back in its test, a reader independent of ours

scripts/install-packages.sh "${packages[@]}"

if [ ! -f build/CMakeCache.txt ]; then
  scripts/as-invoking-user.sh cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
fi
scripts/as-invoking-user.sh cmake --build build --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
