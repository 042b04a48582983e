#!/usr/bin/env bash
# The .deb: `cpack -G DEB` in the build folder makes curva-permanencia_*.deb
# (into a temporary folder here) with the project's version, the files
# under /usr and Depends filled in by dpkg-shlibdeps, Qt's libraries among
# them with the window; its stripped batch front end, unpacked, still draws
# a picture through its module.
#   Usage: check_deb.sh BUILD_FOLDER VERSION SOURCE_FOLDER WITH_WINDOW(ON|OFF)
set -euo pipefail
build=$1 version=$2 source=$3 with_window=$4
. "$(dirname "$0")/work_folder.sh"
require dpkg-shlibdeps dpkg-dev
require file file

(cd "$build" && "${CPACK:-cpack}" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
debs=("$work"/deb/curva-permanencia_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single curva-permanencia_*.deb"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = curva-permanencia ] || fail "the package is named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version), the project's $version"
[ -n "$(field Maintainer)" ] || fail "the package has no maintainer"
depends=$(field Depends)
needed=(libc6 libstdc++6)
files=(./usr/bin/curva-permanencia-cli ./usr/share/man/man1/curva-permanencia-cli.1.gz)
if [ "$with_window" = ON ]; then
  needed+=(libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6svg6)
  files+=(./usr/bin/curva-permanencia ./usr/lib/curva-permanencia/curva-permanencia-graficos.so
          ./usr/share/applications/curva-permanencia.desktop)
fi
for package in "${needed[@]}"; do
  [[ ", $depends," == *", $package "* ]] || fail "Depends lacks $package: $depends"
done
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents.txt"
for file in "${files[@]}"; do
  grep -qx "$file" "$work/contents.txt" || fail "the package lacks $file"
done

[ "$with_window" = ON ] || exit 0
dpkg-deb -x "$deb" "$work/unpacked"
(
  unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
  cd "$work"
  unpacked/usr/bin/curva-permanencia-cli --grafico curva.png "$source/examples/POSTO.DSC" 2>picture.txt ||
    { cat picture.txt; fail "the packaged curva-permanencia-cli --grafico"; }
  [ "$(head -c 4 curva.png | tail -c 3)" = PNG ] || fail "the packaged curva-permanencia-cli wrote no PNG"
)
