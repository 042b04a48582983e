#!/usr/bin/env bash
# The window's manual page has an item for every option its --help lists,
# and the sections a user looks for. --help runs without a display.
#   Usage: check_manual_page.sh PROGRAM PAGE.1.in
set -euo pipefail
program=$1 page=$2
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help)
options=$(sed -n 's/^  \(-[-[:alnum:]]*\).*/\1/p' <<<"$help")
[ -n "$options" ] || { echo "no option found in --help" >&2; exit 1; }
for option in $options; do
  escaped=${option//-/\\\\-}
  grep -q "^\.B[IR]\{0,1\} $escaped\( \|\$\|,\)" "$page" || { echo "$page has no item for $option" >&2; exit 1; }
done
for section in SINOPSE OPÇÕES '"A GRADE"' '"CÓDIGO DE SAÍDA"' ARQUIVOS; do
  grep -q "^\.SH $section\$" "$page" || { echo "$page has no section $section" >&2; exit 1; }
done
grep -q '^\.RI \[ ARQUIVO \]$' "$page" || { echo "$page does not show [ARQUIVO] in its synopsis" >&2; exit 1; }
