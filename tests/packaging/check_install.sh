#!/usr/bin/env bash
# The install: `cmake --install` of the build folder into a temporary
# DESTDIR; every file where it belongs, the desktop entry, the metainfo and
# the MIME types through their own validators, the manual pages through
# groff (the batch front end's naming every option its --help lists), and
# the installed programs run from there, the batch front end's pictures'
# module found beside it; the Python module imported from there; and the
# removal of an install, which leaves nothing of it.
#   Usage: check_install.sh BUILD_FOLDER SOURCE_FOLDER PREFIX WITH_WINDOW(ON|OFF)
set -euo pipefail
build=$1 source=$2 prefix=$3 with_window=$4
. "$(dirname "$0")/work_folder.sh"
require groff groff-base

DESTDIR=$work/root "${CMAKE:-cmake}" --install "$build" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
root=$work/root$prefix

expected=(bin/curva-permanencia-cli share/man/man1/curva-permanencia-cli.1.gz
          share/doc/curva-permanencia/copyright share/doc/curva-permanencia/changelog.gz)
icon_sizes=(16 24 32 48 64 128 256)
desktop=share/applications/curva-permanencia.desktop
metainfo=share/metainfo/io.github.curvadepermanencia.curva_permanencia.metainfo.xml
mime=share/mime/packages/curva-permanencia.xml
if [ "$with_window" = ON ]; then
  expected+=(bin/curva-permanencia lib/curva-permanencia/curva-permanencia-graficos.so
             share/man/man1/curva-permanencia.1.gz "$desktop" "$metainfo" "$mime")
  for size in "${icon_sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/curva-permanencia.png"); done
fi
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "$prefix/$file was not installed"
done

# The Python module (with CP_PYTHON, the interpreter it was built for, and
# CP_PYTHON_DIR, its folder under the prefix), imported from the install.
if [ -n "${CP_PYTHON:-}" ]; then
  module=$(PYTHONPATH=$root/$CP_PYTHON_DIR "$CP_PYTHON" -c 'import curva_permanencia as cp; print(cp.__file__)') ||
    fail "the installed Python module does not import"
  [[ "$module" == "$root/$CP_PYTHON_DIR/"curva_permanencia.*.so ]] || fail "the Python module imported is $module"
  (cd "$work" && PYTHONPATH=$root/$CP_PYTHON_DIR "$CP_PYTHON" -c \
     "import curva_permanencia as cp; s = cp.ler('$source/examples/vazoes_T_12345678.csv'); print(cp.vazoes_minimas(s))" \
     >python.txt 2>&1) || { cat "$work/python.txt"; fail "the installed Python module's example"; }
  grep -q "log-pearson3" "$work/python.txt" || fail "the installed Python module's example printed: $(cat "$work/python.txt")"
fi

# The removal the README gives (build/uninstall.cmake), on a second install
# whose file types were registered as the README says: no file is left, and
# no folder but the prefix's bin, lib, share and share/man.
again=$work/again
DESTDIR=$again "${CMAKE:-cmake}" --install "$build" >"$work/again.log" || { cat "$work/again.log"; fail "cmake --install again"; }
if [ "$with_window" = ON ]; then
  require update-mime-database shared-mime-info
  update-mime-database "$again$prefix/share/mime" 2>"$work/mime.txt" || { cat "$work/mime.txt"; fail "update-mime-database"; }
fi
DESTDIR=$again "${CMAKE:-cmake}" -P "$build/uninstall.cmake" >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log"; fail "cmake -P uninstall.cmake"; }
left=$(find "$again$prefix" -mindepth 1 \( -not -type d -o -not \( -path "$again$prefix/bin" -o -path "$again$prefix/lib" \
         -o -path "$again$prefix/share" -o -path "$again$prefix/share/man" \) \) -printf '%P ')
[ -z "$left" ] || fail "the removal left under $prefix: $left"

# The manual pages: groff finds nothing to warn about, and every option the
# installed --help lists is an item of the batch front end's page.
for page in "$root"/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff on $(basename "$page"): $warnings"
done
"$root/bin/curva-permanencia-cli" --help >"$work/help.txt" || fail "the installed curva-permanencia-cli --help"
grep -q '^Exemplos:' "$work/help.txt" || fail "the installed --help has no examples"
zcat "$root/share/man/man1/curva-permanencia-cli.1.gz" >"$work/cli.1"
options=$(sed -n 's/^  \(-[-[:alnum:]]*\).*/\1/p' "$work/help.txt")
[ -n "$options" ] || fail "no option found in --help"
for option in $options; do
  escaped=${option//-/\\\\-}
  grep -q "^\.B[IR]\{0,1\} $escaped\( \|\$\|,\)" "$work/cli.1" || fail "the manual page of curva-permanencia-cli has no item for $option"
done
for section in 'CÓDIGO DE SAÍDA' EXEMPLOS; do
  grep -q "^\.SH \"\{0,1\}$section" "$work/cli.1" || fail "the manual page of curva-permanencia-cli has no $section"
done

[ "$with_window" = ON ] || exit 0
require desktop-file-validate desktop-file-utils
require appstreamcli appstream

# The desktop entry and the metainfo as their validators see them, with
# nothing to say even in their hints and pedantic notes, naming each other,
# the icon and MIME types that are installed.
desktop-file-validate "$root/$desktop" >"$work/desktop.txt" 2>&1 || { cat "$work/desktop.txt"; fail "desktop-file-validate"; }
[ ! -s "$work/desktop.txt" ] || { cat "$work/desktop.txt"; fail "desktop-file-validate finds something to say"; }
# appstreamcli prints each finding as a line "E:", "W:", "I:" or "P:"
# (pedantic) and then its verdict, in its own words on each release.
appstreamcli validate --pedantic --no-net "$root/$metainfo" >"$work/metainfo.txt" 2>&1 ||
  { cat "$work/metainfo.txt"; fail "appstreamcli validate"; }
! grep -E '^[EWIP]: ' "$work/metainfo.txt" || fail "appstreamcli validate --pedantic finds something to say"
grep -q '<project_license>MIT</project_license>' "$root/$metainfo" || fail "the metainfo does not give the MIT licence"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$root/$metainfo" ||
  fail "the metainfo does not launch $(basename "$desktop")"
grep -qx 'Icon=curva-permanencia' "$root/$desktop" || fail "the desktop entry does not name the installed icon"

mkdir -p "$work/mime/packages"
cp "$root/$mime" "$work/mime/packages/"
update-mime-database "$work/mime" 2>"$work/mime.txt" || { cat "$work/mime.txt"; fail "update-mime-database"; }
for glob in 'application/x-msdhd-posto:\*\.DSC:cs' 'text/x-duvek-serie:\*\.des'; do
  grep -q "^50:$glob" "$work/mime/globs2" || fail "the MIME types do not match ${glob//\\/}"
done
for type in $(sed -n 's/^MimeType=//p' "$root/$desktop" | tr ';' ' '); do
  grep -qx "$type" "$work/mime/types" || fail "the desktop entry names $type, which the MIME file does not define"
done

# Each icon is a PNG of its size (the width and height of its IHDR chunk).
for size in "${icon_sizes[@]}"; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/curva-permanencia.png
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  read -r width height < <(od -An -j16 -N8 --endian=big -tu4 "$icon")
  [ "$width $height" = "$size $size" ] || fail "$icon is $width x $height"
done

# The installed batch front end draws a picture through the module it finds
# from its own folder; the installed window starts and keeps running.
(
  unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
  cd "$work"
  "$root/bin/curva-permanencia-cli" --grafico curva.png "$source/examples/POSTO.DSC" 2>picture.txt ||
    { cat picture.txt; fail "the installed curva-permanencia-cli --grafico"; }
  [ "$(head -c 4 curva.png | tail -c 3)" = PNG ] || fail "the installed curva-permanencia-cli wrote no PNG"
)
status=0
QT_QPA_PLATFORM=offscreen TMPDIR=$work XDG_CONFIG_HOME=$work timeout -s TERM 2 "$root/bin/curva-permanencia" >"$work/window.txt" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/window.txt"; fail "the installed curva-permanencia ended at once (status $status)"; }
