#!/usr/bin/env bash
# A network of stations, the hydrologist's usual job: STATIONS generated
# station files of YEARS years each (bench/make_station_file.py, one seed
# per station), then side by side in one run, RUNS times each after a
# warm-up, alternating:
#  1. reports: curva-permanencia-cli -o DIR/ over all files, against one
#     numpy process writing the same reports (bench/numpy_reference.py
#     --network);
#     and the same with --tarefas 1 (one input after another);
#  2. summary only: curva-permanencia-cli --csv-resumo CSV over all files,
#     against one numpy process writing the same summary (--summary).
# Prints the median wall time of each, per station, and the ratio C++ / numpy.
# Installs Debian's python3-numpy if it is missing.
# Environment: STATIONS (default 200), YEARS (default 50), RUNS (default 5);
# BUILD_DIR (default build, built by scripts/setup.sh; any other folder is
# configured and built here, Release, without the desktop window).
set -euo pipefail
cd "$(dirname "$0")/.."

stations=${STATIONS:-200}
years=${YEARS:-50}
runs=${RUNS:-5}

. bench/bench_lib.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/network_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/postos" "$work/cli" "$work/numpy"

echo "Generating $stations station files of $years years"
for i in $(seq -w "$stations"); do "$python" bench/make_station_file.py "$years" "$work/postos/P$i.DSC" "$((10#$i))"; done


cli_reports() { "$cli" -o "$work/cli/" "$work"/postos/*.DSC; }
numpy_reports() { "$python" bench/numpy_reference.py --network "$work/numpy" "$work"/postos/*.DSC; }
cli_reports_one_task() { "$cli" --tarefas 1 -o "$work/cli/" "$work"/postos/*.DSC; }
cli_summary() { "$cli" --csv-resumo "$work/cli.csv" "$work"/postos/*.DSC; }
numpy_summary() { "$python" bench/numpy_reference.py --summary "$work/numpy.csv" "$work"/postos/*.DSC; }

echo "$stations stations of $years years, median of $runs runs after a warm-up (wall time of the whole process):"
compare "reports" "$stations" cli_reports numpy_reports
compare "reports, 1 task" "$stations" cli_reports_one_task numpy_reports
compare "summary only" "$stations" cli_summary numpy_summary
reports=$(find "$work/cli" -name '*.TXT' | wc -l)
[ "$reports" -eq "$stations" ] || { echo "the batch front end wrote $reports reports, not $stations" >&2; exit 1; }
echo "  (targets: at most 2 ms a station, and a ratio of at most 0.1)"
