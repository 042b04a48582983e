#!/usr/bin/env bash
# Makes a fresh Debian 12 or Ubuntu machine ready and builds everything into
# build/ (executables in build/bin/). Installs only the Debian packages that
# are missing, as root or through sudo; quick when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make pkg-config libgtest-dev libshp-dev libzip-dev libboost-math-dev)
packages+=(qt6-base-dev xvfb xauth)  # the desktop window; its screenshot test runs under xvfb-run
packages+=(qt6-charts-dev libqt6opengl6-dev qt6-svg-dev)  # the curve's plot (Qt Charts needs Qt OpenGL) and its SVG pictures
packages+=(poppler-utils)  # pdfinfo, which reads the PDF pictures in their test
packages+=(desktop-file-utils appstream shared-mime-info groff-base)  # the install test's validators
packages+=(clang libclang-rt-dev)  # the fuzz targets (tests/fuzz/): clang and its libFuzzer runtime
packages+=(dpkg-dev file)  # the .deb's dependencies (dpkg-shlibdeps), made and checked by a test

scripts/install-packages.sh "${packages[@]}"

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build -j"$(nproc)"
