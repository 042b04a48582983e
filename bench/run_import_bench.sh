#!/usr/bin/env bash
# The agency's files, side by side with the numpy script in one run, RUNS
# times each after a warm-up, alternating:
#  1. one Hidroweb CSV of YEARS_LONG years, both consistency levels
#     (bench/make_hidroweb_file.py): curva-permanencia-cli -o REPORT against
#     bench/numpy_hidroweb_reference.py --report;
#  2. a download zip of STATIONS stations of YEARS years, one zip per station
#     inside it (bench/make_hidroweb_zip.py): curva-permanencia-cli
#     --csv-resumo over the zip against the numpy script's --summary, with
#     the default tasks and with --tarefas 1 (one input after the other, as
#     the numpy script works).
# Prints the median wall time of each and the ratio C++ / numpy.
# Environment: YEARS_LONG (default 100), STATIONS (default 100), YEARS
# (default 50), RUNS (default 5), BUILD_DIR as in bench/bench_lib.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

years_long=${YEARS_LONG:-100}
stations=${STATIONS:-100}
years=${YEARS:-50}
runs=${RUNS:-5}

. bench/bench_lib.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/import_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Generating a Hidroweb CSV of $years_long years and a zip of $stations stations of $years years"
"$python" bench/make_hidroweb_file.py "$years_long" "$work/vazoes_T_56110001.csv" 1
"$python" bench/make_hidroweb_zip.py "$stations" "$years" "$work/download.zip"

cli_long() { "$cli" -o "$work/cli.txt" "$work/vazoes_T_56110001.csv"; }
numpy_long() { "$python" bench/numpy_hidroweb_reference.py --report "$work/vazoes_T_56110001.csv" "$work/numpy.txt"; }
cli_zip() { "$cli" --csv-resumo "$work/cli.csv" "$work/download.zip"; }
cli_zip_one_task() { "$cli" --tarefas 1 --csv-resumo "$work/cli.csv" "$work/download.zip"; }
numpy_zip() { "$python" bench/numpy_hidroweb_reference.py --summary "$work/numpy.csv" "$work/download.zip"; }

echo "Median of $runs runs after a warm-up (wall time of the whole process):"
compare "Hidroweb, $years_long years, report" 1 cli_long numpy_long
compare "zip of $stations stations, summary" "$stations" cli_zip numpy_zip
compare "the same, --tarefas 1" "$stations" cli_zip_one_task numpy_zip
lines=$(($(wc -l <"$work/cli.csv") - 1))
[ "$lines" -eq "$stations" ] || { echo "the summary has $lines lines, not $stations" >&2; exit 1; }
