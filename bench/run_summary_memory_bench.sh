#!/usr/bin/env bash
# The peak memory of a network's summary against the number of stations:
# for each count in COUNTS, that many copies of one generated station file
# of YEARS years (bench/make_station_file.py) in a folder, then
#   curva-permanencia-cli --csv-resumo CSV DIR/*.DSC
# with the default --tarefas and with --tarefas 1, and one numpy process
# writing the same summary (bench/numpy_reference.py --summary), each run
# once after a warm-up. Prints the peak resident memory of each (GNU time's
# %M, the finished child's ru_maxrss), its ratio to numpy's, and the ratio of
# each count's peak to the first count's: flat memory keeps that near 1.
# Checks that every summary holds a header and one line per station.
# Environment: COUNTS (default "100 2000 5000"), YEARS (default 30);
# BUILD_DIR (default build, built by scripts/setup.sh; any other folder is
# configured and built here, Release, without the desktop window); CLI, an
# executable to measure in place of the build's (an older build, say).
set -euo pipefail
cd "$(dirname "$0")/.."

counts=${COUNTS:-100 2000 5000}
years=${YEARS:-30}

. bench/bench_lib.sh
scripts/install-packages.sh time
cli=${CLI:-$cli}

work=$(mktemp -d "${TMPDIR:-/tmp}/summary_memory_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$python" bench/make_station_file.py "$years" "$work/model.DSC"

# The peak resident memory of the command, in kB; its output is dropped and
# its exit status ignored (a station that fails is a line of the summary).
peak_kb() {
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/peak"
}

# Checks that the summary $1 has one line per station ($2) and a header.
check_lines() {
  local lines
  lines=$(wc -l <"$1")
  [ "$lines" -eq $(($2 + 1)) ] || { echo "$1 holds $lines lines, not $(($2 + 1))" >&2; exit 1; }
}

echo "--csv-resumo over copies of one station file of $years years; peak resident memory of the whole process:"
first_tasks= first_one= first_numpy=
for count in $counts; do
  rm -rf "$work/postos"
  mkdir "$work/postos"
  for i in $(seq -w "$count"); do cp "$work/model.DSC" "$work/postos/P$i.DSC"; done
  tasks_run() { peak_kb "$cli" --csv-resumo "$work/tasks.csv" "$work"/postos/*.DSC; }
  one_run() { peak_kb "$cli" --tarefas 1 --csv-resumo "$work/one.csv" "$work"/postos/*.DSC; }
  numpy_run() { peak_kb "$python" bench/numpy_reference.py --summary "$work/numpy.csv" "$work"/postos/*.DSC; }
  tasks_run >/dev/null
  tasks=$(tasks_run)
  one=$(one_run)
  numpy=$(numpy_run)
  check_lines "$work/tasks.csv" "$count"
  check_lines "$work/one.csv" "$count"
  check_lines "$work/numpy.csv" "$count"
  : "${first_tasks:=$tasks}" "${first_one:=$one}" "${first_numpy:=$numpy}"
  awk -v n="$count" -v t="$tasks" -v o="$one" -v p="$numpy" -v ft="$first_tasks" -v fo="$first_one" -v fp="$first_numpy" 'BEGIN {
    printf "  %5d stations: default tasks %8.1f MB (%5.2f of numpy, %5.2f of the first count)\n", n, t / 1024, t / p, t / ft
    printf "  %5s           --tarefas 1   %8.1f MB (%5.2f of numpy, %5.2f of the first count)\n", "", o / 1024, o / p, o / fo
    printf "  %5s           numpy         %8.1f MB (%16s %5.2f of the first count)\n", "", p / 1024, "", p / fp
  }'
done
