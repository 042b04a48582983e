#!/usr/bin/env bash
# Builds everything and runs the tool's main job on the sample station file
# in examples/: the batch front end prints its report (ISO 8859-1 bytes,
# shown here in the terminal's UTF-8), then the summary of the same flows
# read from the sample Hidroweb download.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
echo
build/bin/curva-permanencia-cli -o - examples/POSTO.DSC | iconv -f ISO-8859-1 -t UTF-8
echo
build/bin/curva-permanencia-cli --resumo examples/vazoes_T_12345678.csv
