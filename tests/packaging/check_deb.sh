#!/usr/bin/env bash
# The .deb: `cpack -G DEB` in the build folder makes curva-permanencia_*.deb
# (into a temporary folder here) with the project's version, a real
# maintainer and homepage, the files under /usr with the copyright file and
# the changelog, no maintainer scripts, and Depends filled in by
# dpkg-shlibdeps: every library a program or the module links is a file of
# a package that Depends names, whatever the release calls its Qt packages;
# with the window, Depends names Qt's catalogues too.
# lintian finds no error and no warning in it; its stripped batch front end,
# unpacked, still draws a picture through its module. With the Python
# module, python3-curva-permanencia_*.deb beside it, checked as well.
#   Usage: check_deb.sh BUILD_FOLDER VERSION SOURCE_FOLDER WITH_WINDOW(ON|OFF)
set -euo pipefail
build=$1 version=$2 source=$3 with_window=$4
. "$(dirname "$0")/work_folder.sh"
require dpkg-shlibdeps dpkg-dev
require file file
require lintian lintian

(cd "$build" && "${CPACK:-cpack}" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
debs=("$work"/deb/curva-permanencia_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single curva-permanencia_*.deb"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = curva-permanencia ] || fail "the package is named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version), the project's $version"
maintainer=$(field Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\.[a-z]+\>$ ]] || fail "the package's maintainer is not a name and an address: $maintainer"
[[ "$maintainer" != *.example\> && "$maintainer" != *.invalid\> && "$maintainer" != *.test\> ]] ||
  fail "the package's maintainer has a placeholder address: $maintainer"
homepage=$(field Homepage)
[[ "$homepage" == https://* ]] || fail "the package has no homepage: $homepage"
files=(./usr/bin/curva-permanencia-cli ./usr/share/man/man1/curva-permanencia-cli.1.gz
       ./usr/share/doc/curva-permanencia/copyright ./usr/share/doc/curva-permanencia/changelog.gz)
if [ "$with_window" = ON ]; then
  files+=(./usr/bin/curva-permanencia ./usr/lib/curva-permanencia/curva-permanencia-graficos.so
          ./usr/share/applications/curva-permanencia.desktop)
  metainfo=./usr/share/metainfo/io.github.curvadepermanencia.curva_permanencia.metainfo.xml
  files+=("$metainfo")
fi
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents.txt"
for file in "${files[@]}"; do
  grep -qx "$file" "$work/contents.txt" || fail "the package lacks $file"
done
dpkg-deb -x "$deb" "$work/unpacked"
if [ "$with_window" = ON ]; then
  grep -qF "<url type=\"homepage\">$homepage</url>" "$work/unpacked/$metainfo" ||
    fail "the metainfo does not give the package's homepage $homepage"
fi

# Only the control file and the checksums: no maintainer scripts (the
# pictures' module is private, so nothing for ldconfig) and no shlibs.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -v '^\./$' | sort | tr '\n' ' ')
[ "$control" = "./control ./md5sums " ] || fail "the package's control part holds $control"

# The changelog's latest entry is this version; the copyright file is in
# Debian's machine-readable form, the project's files under MIT.
changelog=$(zcat "$work/unpacked/usr/share/doc/curva-permanencia/changelog.gz" | sed -n 1p)
[[ "$changelog" == "curva-permanencia ($version) "* ]] || fail "the changelog opens with: $changelog"
copyright=$work/unpacked/usr/share/doc/curva-permanencia/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable form"
grep -qzF $'Files: *\nCopyright: ' "$copyright" && grep -qx 'License: MIT' "$copyright" ||
  fail "the copyright file does not give the project's files under MIT"

# Each library that a program or the module names (its NEEDED entries) is,
# where the dynamic linker finds it, a file of a package that Depends names.
depends=$(field Depends)
[ -n "$depends" ] || fail "the package has no Depends"
named=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }' | sort -u)
owner() {  # owner PATH: the installed package holding PATH, as dpkg knows it with or without /usr
  local path=$1 candidate found
  for candidate in "$path" "${path#/usr}" "/usr$path" "$(realpath "$path")"; do
    # Lines "diversion by libc6 from: …" (Debian 13's dynamic loader) name no owner.
    found=$(dpkg-query -S "$candidate" 2>/dev/null | grep -v '^diversion ' |
      sed -n '1{s/: .*//; s/:[a-z0-9]*//g; s/, /\n/g; p}') || true
    [ -z "$found" ] || { echo "$found"; return; }
  done
}
linked=0
while IFS= read -r binary; do
  ldd "$binary" >"$work/ldd.txt" || fail "ldd $binary"
  for soname in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
    # ldd writes the dynamic loader by its path alone, without "=>".
    path=$(awk -v soname="$soname" '$1 == soname && $2 == "=>" { print $3 }
                                    $1 ~ "/" soname "$" { print $1 }' "$work/ldd.txt")
    [ -n "$path" ] && [ "$path" != "not" ] || fail "${binary#"$work"/unpacked} links $soname, which is not found"
    packages=$(owner "$path")
    [ -n "$packages" ] || fail "no installed package holds $path, which ${binary#"$work"/unpacked} links"
    grep -qxF -f <(echo "$packages") <<<"$named" ||
      fail "${binary#"$work"/unpacked} links $path of $packages, which Depends does not name: $depends"
    linked=$((linked + 1))
  done
done < <(find "$work/unpacked" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' sh {} \; -print)
[ "$linked" -gt 0 ] || fail "no library linked by the package's programs was found"
if [ "$with_window" = ON ]; then
  grep -qx qt6-translations-l10n <<<"$named" ||
    fail "Depends does not name Qt's catalogues qt6-translations-l10n: $depends"
  readelf -d "$work/unpacked/usr/lib/curva-permanencia/curva-permanencia-graficos.so" | grep -q 'NEEDED.*\[libQt6Charts\.so' ||
    fail "the pictures' module does not link Qt Charts"
fi

# lintian, Debian's own checker of packages, with the release's profile.
# Its status is 1 for an error found, 2 when it could not check.
status=0
lintian "$deb" >"$work/lintian.txt" 2>&1 || status=$?
[ "$status" -le 1 ] || { cat "$work/lintian.txt"; fail "lintian could not check the package (status $status)"; }
! grep -E '^[EW]: ' "$work/lintian.txt" || fail "lintian reports errors or warnings on the package"

# With the Python module, its own package python3-curva-permanencia: the
# module in Debian's dist-packages, Depends on Python and numpy besides the
# libraries, the copyright file, no maintainer scripts, lintian clean.
if [ -n "${CP_PYTHON:-}" ]; then
  python_debs=("$work"/deb/python3-curva-permanencia_*.deb)
  python_deb=${python_debs[0]}
  [ ${#python_debs[@]} -eq 1 ] && [ -f "$python_deb" ] || fail "cpack made no single python3-curva-permanencia_*.deb"
  dpkg-deb -c "$python_deb" | awk '{ print $6 }' >"$work/python_contents.txt"
  grep -qx "./usr/$CP_PYTHON_DIR/curva_permanencia\..*\.so" "$work/python_contents.txt" ||
    fail "python3-curva-permanencia lacks the module: $(cat "$work/python_contents.txt")"
  grep -qx ./usr/share/doc/python3-curva-permanencia/copyright "$work/python_contents.txt" ||
    fail "python3-curva-permanencia lacks its copyright file"
  python_depends=$(dpkg-deb -f "$python_deb" Depends)
  [[ "$python_depends" == *"python3 (>= "* && "$python_depends" == *python3-numpy* && "$python_depends" == *libc6* ]] ||
    fail "python3-curva-permanencia depends on: $python_depends"
  control=$(dpkg-deb --ctrl-tarfile "$python_deb" | tar -t | grep -v '^\./$' | sort | tr '\n' ' ')
  [ "$control" = "./control ./md5sums " ] || fail "python3-curva-permanencia's control part holds $control"
  status=0
  lintian "$python_deb" >"$work/python_lintian.txt" 2>&1 || status=$?
  [ "$status" -le 1 ] || { cat "$work/python_lintian.txt"; fail "lintian could not check python3-curva-permanencia"; }
  ! grep -E '^[EW]: ' "$work/python_lintian.txt" || fail "lintian reports errors or warnings on python3-curva-permanencia"
fi

[ "$with_window" = ON ] || exit 0
(
  unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
  cd "$work"
  unpacked/usr/bin/curva-permanencia-cli --grafico curva.png "$source/examples/POSTO.DSC" 2>picture.txt ||
    { cat picture.txt; fail "the packaged curva-permanencia-cli --grafico"; }
  [ "$(head -c 4 curva.png | tail -c 3)" = PNG ] || fail "the packaged curva-permanencia-cli wrote no PNG"
)
