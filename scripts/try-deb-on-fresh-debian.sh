#!/usr/bin/env bash
# Installs a .deb made by `cpack -G DEB` on a fresh minimal Debian of the
# release this machine runs (VERSION_CODENAME of /etc/os-release: the
# release whose libraries dpkg-shlibdeps named), made by debootstrap
# --variant=minbase into a temporary folder, with apt-get and without
# recommended packages; starts both programs from it: the batch command
# line's --version and the PNG, SVG and PDF pictures of the sample station
# file, and the window for five seconds under a virtual X server installed
# beside it; then removes the package and checks that no file of it is left
# (under /usr/bin, /usr/lib and /usr/share, and none that the package
# listed) and that the MIME database no longer knows its file types. Every
# check that fails ends the script with status 1. Needs root and the Debian
# archive; takes a minute or two. The temporary system is removed afterwards.
#   Usage: scripts/try-deb-on-fresh-debian.sh build/curva-permanencia_0.1_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] && [ -f "$1" ] || { echo "Usage: $0 PACKAGE.deb" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "$0 needs root (debootstrap, chroot)" >&2; exit 1; }
deb=$(realpath "$1")
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$release" ] || { echo "$0: /etc/os-release gives no VERSION_CODENAME" >&2; exit 1; }
scripts/install-packages.sh debootstrap

system=$(mktemp -d /var/tmp/curva-permanencia-debian.XXXXXX)
remove_system() {
  umount "$system/proc" 2>/dev/null || true
  rm -rf --one-file-system "$system"
}
trap remove_system EXIT

echo "== debootstrap --variant=minbase $release"
debootstrap --variant=minbase "$release" "$system" http://deb.debian.org/debian >"$system.log" 2>&1 ||
  { cat "$system.log"; rm -f "$system.log"; exit 1; }
rm -f "$system.log"
cp /etc/resolv.conf "$system/etc/resolv.conf"
mount -t proc proc "$system/proc"  # the batch command line finds its module from /proc/self/exe
cp "$deb" examples/POSTO.DSC "$system/root/"

chroot "$system" /bin/bash -euo pipefail -c '
  fail() { echo "FAILED: $*" >&2; exit 1; }
  export DEBIAN_FRONTEND=noninteractive
  cd /root
  apt-get update -q >/dev/null || fail "apt-get update"
  echo "== apt-get install --no-install-recommends ./$1"
  apt-get install -y -q --no-install-recommends "./$1" >install.log 2>&1 || { cat install.log; fail "apt-get install"; }
  grep -E "newly installed|^Setting up curva" install.log || true
  dpkg-query -W -f="\${Status}\n" curva-permanencia | grep -qx "install ok installed" ||
    fail "curva-permanencia is not installed"
  dpkg-query -L curva-permanencia | sort >package-files.txt

  echo "== curva-permanencia-cli"
  curva-permanencia-cli --version || fail "curva-permanencia-cli --version"
  for picture in curva.png curva.svg curva.pdf; do
    curva-permanencia-cli --grafico "$picture" POSTO.DSC || fail "curva-permanencia-cli --grafico $picture"
  done
  [ "$(head -c 8 curva.png | od -An -tx1 | tr -d " \n")" = 89504e470d0a1a0a ] || fail "curva.png is not a PNG"
  grep -q "<svg" curva.svg || fail "curva.svg is not an SVG picture"
  [ "$(head -c 5 curva.pdf)" = %PDF- ] || fail "curva.pdf is not a PDF"
  echo "curva.png, curva.svg, curva.pdf: the pictures of POSTO.DSC"

  echo "== curva-permanencia under xvfb-run"
  apt-get install -y -q --no-install-recommends xvfb xauth >xvfb.log 2>&1 || { cat xvfb.log; fail "apt-get install xvfb xauth"; }
  status=0
  xvfb-run -a timeout -s TERM 5 curva-permanencia 2>/dev/null || status=$?
  [ "$status" -eq 124 ] || fail "the window ended by itself, status $status"
  echo "the window ran for 5 s and closed on SIGTERM"

  echo "== apt-get remove curva-permanencia"
  apt-get remove -y -q curva-permanencia >remove.log 2>&1 || { cat remove.log; fail "apt-get remove"; }
  ! dpkg-query -W -f="\${Status}\n" curva-permanencia 2>/dev/null | grep -q " installed$" ||
    fail "curva-permanencia is still installed"
  left=$(find /usr/bin /usr/lib /usr/share -name "*curva-permanencia*" -o -name "*curvadepermanencia*")
  [ -z "$left" ] || fail "the removal left: $left"
  while read -r path; do
    [ -d "$path" ] && [ ! -L "$path" ] && continue  # the shared folders (/usr/share/...) stay
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "the removal left $path"
  done <package-files.txt
  if [ -f /usr/share/mime/types ]; then
    ! grep -qE "^(application/x-msdhd-posto|text/x-duvek-serie)$" /usr/share/mime/types ||
      fail "the MIME database still has the package'"'"'s file types"
  fi
  echo "removed: no file of the package is left"
' try "$(basename "$deb")"
