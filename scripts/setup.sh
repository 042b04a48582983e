#!/usr/bin/env bash
# Makes a fresh Debian 12 or Ubuntu machine ready and builds everything into
# build/ (executables in build/bin/). Installs only the Debian packages that
# are missing, as root or through sudo; quick when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make pkg-config libgtest-dev libshp-dev)
packages+=(qt6-base-dev xvfb xauth)  # the desktop window; its screenshot test runs under xvfb-run
packages+=(qt6-charts-dev qt6-svg-dev)  # the curve's plot (Qt Charts) and its SVG pictures

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build -j"$(nproc)"
