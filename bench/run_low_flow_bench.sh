#!/usr/bin/env bash
# Q7,10 with every distribution, each fit assessed (the tests of fit and the
# parametric bootstrap's interval of 1000 resamples), for one station of
# YEARS years: a generated Hidroweb file (bench/make_hidroweb_file.py), then
#   curva-permanencia-cli --resumo --q7-10 --ajuste A FILE
#   curva-permanencia-cli --vazoes-minimas CSV --ajuste A FILE
# for A in momentos, lmomentos and mv, each RUNS times after a warm-up,
# alternating with the numpy and SciPy script doing the same job by moments
# (bench/numpy_low_flow_reference.py: the file read, the annual 7-day minima,
# the eight distributions fitted and each bootstrapped, all resamples at
# once). Prints, per run, the median wall time and the median user + system
# CPU time of the whole process (getrusage of the child) and their ratios
# to the numpy script's. Checks that the minima's file holds a line per
# method.
# Environment: YEARS (default 100), RUNS (default 7); BUILD_DIR and CLI as
# for the other benchmarks (bench/bench_lib.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

years=${YEARS:-100}
runs=${RUNS:-7}

. bench/bench_lib.sh
scripts/install-packages.sh python3-scipy

work=$(mktemp -d "${TMPDIR:-/tmp}/low_flow_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Generating a Hidroweb file of $years years"
"$python" bench/make_hidroweb_file.py "$years" "$work/vazoes_C_1.csv" 1
station="$work/vazoes_C_1.csv"

# The child's wall and user + system CPU time in nanoseconds, apart by a blank.
times_ns() {
  "$python" -c '
import resource, subprocess, sys, time
start = time.perf_counter_ns()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
wall = time.perf_counter_ns() - start
u = resource.getrusage(resource.RUSAGE_CHILDREN)
print(wall, int((u.ru_utime + u.ru_stime) * 1e9))' "$@"
}

reference() { times_ns "$python" bench/numpy_low_flow_reference.py "$station"; }

# Times the command after the label $1, alternating with the reference, and
# prints its line.
measure() {
  local name=$1
  shift
  times_ns "$@" >/dev/null
  reference >/dev/null
  : >"$work/ours"
  : >"$work/theirs"
  for _ in $(seq "$runs"); do
    times_ns "$@" >>"$work/ours"
    reference >>"$work/theirs"
  done
  awk -v name="$name" \
    -v w="$(cut -d' ' -f1 "$work/ours" | median)" -v c="$(cut -d' ' -f2 "$work/ours" | median)" \
    -v pw="$(cut -d' ' -f1 "$work/theirs" | median)" -v pc="$(cut -d' ' -f2 "$work/theirs" | median)" 'BEGIN {
    printf "  %-30s C++ wall %8.1f ms  CPU %8.1f ms   numpy wall %7.1f ms  CPU %7.1f ms   ratio wall %6.3f  CPU %6.3f\n",
      name, w / 1e6, c / 1e6, pw / 1e6, pc / 1e6, w / pw, c / pc
  }'
}

echo "One station of $years years, every distribution assessed with 1000 resamples, median of $runs runs:"
for fit in momentos lmomentos mv; do
  measure "--resumo --q7-10 --ajuste $fit" "$cli" --resumo --q7-10 --ajuste "$fit" "$station"
  measure "--vazoes-minimas --ajuste $fit" "$cli" --vazoes-minimas "$work/minimas.csv" --ajuste "$fit" "$station"
  lines=$(wc -l <"$work/minimas.csv")
  [ "$lines" -ge 10 ] || { echo "the minima's file holds $lines lines" >&2; exit 1; }
done
echo "numpy's Q7,10 and bounds by moments:"
"$python" bench/numpy_low_flow_reference.py "$station" | sed 's/^/  /'
