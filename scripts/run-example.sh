#!/usr/bin/env bash
# Builds everything and runs the tool's main job on the sample station file
# in examples/: the batch front end prints its report. The report's bytes
# are ISO 8859-1; they are shown here in the terminal's UTF-8.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
echo
build/bin/curva-permanencia-cli -o - examples/POSTO.DSC | iconv -f ISO-8859-1 -t UTF-8
