#!/usr/bin/env bash
# Builds everything and runs the tool's main job on the sample series in
# examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

if [ -x build/bin/curva-permanencia-cli ] && [ -f examples/POSTO.DSC ]; then
  build/bin/curva-permanencia-cli -o - examples/POSTO.DSC
else
  echo
  echo "Built: the core library (work tables, six-byte real, frequency table) and its tests."
  echo "The batch front end that prints the report of examples/POSTO.DSC is not built yet;"
  echo "run scripts/run-tests.sh to exercise what exists."
fi
