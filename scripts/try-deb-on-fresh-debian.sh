#!/usr/bin/env bash
# Installs a .deb made by `cpack -G DEB` on a fresh minimal Debian 12
# (debootstrap --variant=minbase into a temporary folder, with apt-get and
# without recommended packages) and starts both programs from it: the batch
# command line's --version and the PNG, SVG and PDF pictures of the sample
# station file, and the window for five seconds under a virtual X server
# installed beside it; then removes the package. Needs root and the Debian archive; takes a minute or
# two. The temporary system is removed afterwards.
#   Usage: scripts/try-deb-on-fresh-debian.sh build/curva-permanencia_0.1_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] && [ -f "$1" ] || { echo "Usage: $0 PACKAGE.deb" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "$0 needs root (debootstrap, chroot)" >&2; exit 1; }
deb=$(realpath "$1")
scripts/install-packages.sh debootstrap

system=$(mktemp -d /var/tmp/curva-permanencia-debian.XXXXXX)
remove_system() {
  umount "$system/proc" 2>/dev/null || true
  rm -rf --one-file-system "$system"
}
trap remove_system EXIT

debootstrap --variant=minbase bookworm "$system" http://deb.debian.org/debian >"$system.log" 2>&1 ||
  { cat "$system.log"; rm -f "$system.log"; exit 1; }
rm -f "$system.log"
cp /etc/resolv.conf "$system/etc/resolv.conf"
mount -t proc proc "$system/proc"  # the batch command line finds its module from /proc/self/exe
cp "$deb" examples/POSTO.DSC "$system/root/"

chroot "$system" /bin/bash -euo pipefail -c '
  export DEBIAN_FRONTEND=noninteractive
  cd /root
  apt-get update -q >/dev/null
  echo "== apt-get install --no-install-recommends ./$1"
  apt-get install -y -q --no-install-recommends "./$1" | grep -E "newly installed|^Setting up curva"
  echo "== curva-permanencia-cli"
  curva-permanencia-cli --version
  for picture in curva.png curva.svg curva.pdf; do curva-permanencia-cli --grafico "$picture" POSTO.DSC; done
  [ "$(head -c 4 curva.png | tail -c 3)" = PNG ] && grep -q "<svg" curva.svg && [ "$(head -c 5 curva.pdf)" = %PDF- ]
  echo "curva.png, curva.svg, curva.pdf: the pictures of POSTO.DSC"
  echo "== curva-permanencia under xvfb-run"
  apt-get install -y -q --no-install-recommends xvfb xauth >/dev/null
  status=0
  xvfb-run -a timeout -s TERM 5 curva-permanencia 2>/dev/null || status=$?
  [ "$status" -eq 124 ] || { echo "the window ended by itself, status $status"; exit 1; }
  echo "the window ran for 5 s and closed on SIGTERM"
  echo "== apt-get remove curva-permanencia"
  apt-get remove -y -q curva-permanencia >/dev/null
  ! ls /usr/bin/curva-permanencia* /usr/lib/curva-permanencia 2>/dev/null
  echo "removed: no file of the package is left"
' try "$(basename "$deb")"
