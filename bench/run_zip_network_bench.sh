#!/usr/bin/env bash
# A whole network in one zip, as the agency's portal hands a download out
# (one zip per station inside it, bench/make_hidroweb_zip.py), at each count
# of STATION_COUNTS stations of YEARS years: curva-permanencia-cli
# --csv-resumo over the zip, with the default tasks and with --tarefas 1,
# side by side with bench/numpy_hidroweb_reference.py --summary, RUNS times
# each after a warm-up, alternating; and the same stations unzipped in a
# folder (DIR/*.csv) against the zip, both with the default tasks (target:
# the zip within 1.2 times the folder's time). Prints the medians, the time
# per station and the ratios C++ / numpy and zip / folder at each count:
# time linear in the stations shows as a time per station that holds still
# while the count grows fiftyfold. Checks that the zip's summary and the
# folder's agree but for the inputs' names.
# Environment: STATION_COUNTS (default "100 1000 5000"), YEARS (default 10),
# RUNS (default 3), BUILD_DIR as in bench/bench_lib.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

counts=${STATION_COUNTS:-100 1000 5000}
years=${YEARS:-10}
runs=${RUNS:-3}

. bench/bench_lib.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/zip_network_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

cli_zip() { "$cli" --csv-resumo "$work/cli.csv" "$work/rede.zip"; }
cli_zip_one_task() { "$cli" --tarefas 1 --csv-resumo "$work/cli.csv" "$work/rede.zip"; }
cli_folder() { "$cli" --csv-resumo "$work/folder.csv" "$work"/postos/*.csv; }
# The summary $1 without the inputs' names.
figures() { sed 's/^[^;]*;//' "$1"; }
numpy_zip() { "$python" bench/numpy_hidroweb_reference.py --summary "$work/numpy.csv" "$work/rede.zip"; }

for stations in $counts; do
  echo "A zip of $stations station zips of $years years; median of $runs runs after a warm-up:"
  rm -rf "$work/postos"
  mkdir "$work/postos"
  "$python" bench/make_hidroweb_zip.py "$stations" "$years" "$work/rede.zip" "$work/postos"
  compare "$stations stations, summary" "$stations" cli_zip numpy_zip
  compare "the same, --tarefas 1" "$stations" cli_zip_one_task numpy_zip
  lines=$(($(wc -l <"$work/cli.csv") - 1))
  [ "$lines" -eq "$stations" ] || { echo "the summary has $lines lines, not $stations" >&2; exit 1; }
  ours_label=zip theirs_label=folder compare "the zip against a folder" "$stations" cli_zip cli_folder
  cmp -s <(figures "$work/cli.csv") <(figures "$work/folder.csv") ||
    { echo "the zip's summary and the folder's differ" >&2; exit 1; }
done
