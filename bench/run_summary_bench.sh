#!/usr/bin/env bash
# The batch summary over a folder of station files, as a hydrologist runs it
# over a whole basin: generates one station file of YEARS years with
# bench/make_station_file.py (installing Debian's python3-numpy if it is
# missing), copies it to STATIONS files in a folder, then times
#   curva-permanencia-cli --resumo --csv-resumo FILE DIR/*.DSC
# (wall time of the whole process, median of RUNS runs after a warm-up) and
# prints the total and the time per station. Checks the exit status and that
# the summary file holds a header and one line per station.
# Environment: STATIONS (default 100), YEARS (default 30), RUNS (default 5);
# BUILD_DIR (default build, built by scripts/setup.sh; any other folder is
# configured and built here, Release, without the desktop window).
set -euo pipefail
cd "$(dirname "$0")/.."

stations=${STATIONS:-100}
years=${YEARS:-30}
runs=${RUNS:-5}

. bench/bench_lib.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/summary_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/postos"

echo "Generating $stations station files of $years years"
"$python" bench/make_station_file.py "$years" "$work/model.DSC"
for i in $(seq -w "$stations"); do cp "$work/model.DSC" "$work/postos/P$i.DSC"; done

summary() { "$cli" --resumo --csv-resumo "$work/resumo.csv" "$work"/postos/*.DSC; }

summary >/dev/null
lines=$(wc -l <"$work/resumo.csv")
if [ "$lines" -ne $((stations + 1)) ]; then
  echo "the summary file holds $lines lines, not $((stations + 1))" >&2
  exit 1
fi
: >"$work/times"
for _ in $(seq "$runs"); do
  start=$(now_ns)
  summary >/dev/null
  end=$(now_ns)
  echo $((end - start)) >>"$work/times"
done
ns=$(median <"$work/times")
observations=$(sed -n 2p "$work/resumo.csv" | cut -d';' -f2)
awk -v t="$ns" -v s="$stations" -v y="$years" -v n="$observations" -v r="$runs" 'BEGIN {
  printf "--resumo --csv-resumo over %d station files of %d years (%d observations each), median of %d runs:\n", s, y, n, r
  printf "  total        %8.1f ms\n", t / 1e6
  printf "  per station  %8.2f ms\n", t / 1e6 / s
}'
echo "First summary line: $(sed -n 2p "$work/resumo.csv")"
