#!/usr/bin/env bash
# CPU time a station of one task: a network of STATIONS generated Hidroweb
# files of YEARS years (bench/make_hidroweb_file.py, one seed per station,
# both consistency levels for all but the last two years), then
#   curva-permanencia-cli --tarefas 1 --q7-10 --csv-resumo FILE DIR/*.csv
# RUNS times after a warm-up; prints the median user + system CPU time of
# the whole process (getrusage of the child), in total and per station.
# Environment: STATIONS (default 100), YEARS (default 40), RUNS (default 5);
# BUILD_DIR and CLI as for the other benchmarks (bench/bench_lib.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

stations=${STATIONS:-100}
years=${YEARS:-40}
runs=${RUNS:-5}

. bench/bench_lib.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/station_cpu_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/postos"

echo "Generating $stations Hidroweb files of $years years"
for i in $(seq -w "$stations"); do
  "$python" bench/make_hidroweb_file.py "$years" "$work/postos/vazoes_C_$i.csv" "$((10#$i))"
done

# The child's user + system CPU time in nanoseconds.
cpu_ns() {
  "$python" -c '
import os, resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
u = resource.getrusage(resource.RUSAGE_CHILDREN)
print(int((u.ru_utime + u.ru_stime) * 1e9))' "$@"
}

run() { cpu_ns "$cli" --tarefas 1 --q7-10 --csv-resumo "$work/resumo.csv" "$work"/postos/*.csv; }

run >/dev/null
lines=$(wc -l <"$work/resumo.csv")
[ "$lines" -eq $((stations + 1)) ] || { echo "the summary file holds $lines lines, not $((stations + 1))" >&2; exit 1; }
: >"$work/times"
for _ in $(seq "$runs"); do run >>"$work/times"; done
ns=$(median <"$work/times")
awk -v t="$ns" -v s="$stations" -v y="$years" -v r="$runs" 'BEGIN {
  printf "--tarefas 1 --q7-10 --csv-resumo over %d Hidroweb files of %d years, CPU (user + system), median of %d runs:\n", s, y, r
  printf "  total        %8.1f ms\n", t / 1e6
  printf "  per station  %8.2f ms\n", t / 1e6 / s
}'
echo "First summary line: $(sed -n 2p "$work/resumo.csv")"
