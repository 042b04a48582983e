#!/usr/bin/env bash
# A network of Hidroweb stations against pandas: STATIONS generated files of
# YEARS years (bench/make_hidroweb_file.py, one seed per station, both
# consistency levels for all but the last two years), then
#   curva-permanencia-cli --q7-10 --csv-resumo FILE DIR/*.csv
# with the default tasks, side by side with one pandas process doing the
# same work (bench/pandas_hidroweb_reference.py: levels per month, Q50/Q90/
# Q95 by the class rule, annual 7-day minima, Q7,10 by log-Pearson III),
# RUNS times each after a warm-up, alternating. Prints both medians of the
# wall time, per station, their ratio (target: at most 0.05), and the peak
# resident memory of each (GNU time's %M, one more run each); checks that
# the two summaries agree (pandas_hidroweb_reference.py --compare: n and
# classes exactly, the flows within 1e-9, Q7,10 within 1e-10).
# Installs Debian's python3-pandas, python3-scipy and time if missing.
# Environment: STATIONS (default 2000), YEARS (default 40), RUNS (default
# 3); BUILD_DIR and CLI as for the other benchmarks (bench/bench_lib.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

stations=${STATIONS:-2000}
years=${YEARS:-40}
runs=${RUNS:-3}

. bench/bench_lib.sh
scripts/install-packages.sh python3-pandas python3-scipy time

work=$(mktemp -d "${TMPDIR:-/tmp}/network_pandas_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/postos"

echo "Generating $stations Hidroweb files of $years years"
seq -w "$stations" | xargs -P "$(nproc)" -I{} sh -c \
  '"$1" bench/make_hidroweb_file.py "$2" "$3/vazoes_C_$4.csv" "$(expr "$4" + 0)"' _ "$python" "$years" "$work/postos" {}

cli_run=("$cli" --q7-10 --csv-resumo "$work/cli.csv" "$work"/postos/*.csv)
pandas_run=("$python" bench/pandas_hidroweb_reference.py "$work/pandas.csv" "$work"/postos/*.csv)
cli_summary() { "${cli_run[@]}"; }
pandas_summary() { "${pandas_run[@]}"; }

# The peak resident memory of the command in MB; its output is dropped.
peak_mb() {
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null
  awk '{ kb = $1 } END { printf "%.1f", kb / 1024 }' "$work/peak"
}

echo "$stations stations of $years years, --q7-10 --csv-resumo, median of $runs runs after a warm-up (wall time of the whole process):"
theirs_label=pandas compare "default tasks vs one pandas" "$stations" cli_summary pandas_summary
lines=$(wc -l <"$work/cli.csv")
[ "$lines" -eq $((stations + 1)) ] || { echo "the summary file holds $lines lines, not $((stations + 1))" >&2; exit 1; }
echo "  peak memory: C++ $(peak_mb "${cli_run[@]}") MB, pandas $(peak_mb "${pandas_run[@]}") MB"
echo "  $("$python" bench/pandas_hidroweb_reference.py --compare "$work/cli.csv" "$work/pandas.csv")"
echo "  (target: a ratio of at most 0.05)"
