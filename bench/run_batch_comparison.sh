#!/usr/bin/env bash
# The whole batch run against the straightforward numpy script on the same
# station file: installs Debian's python3-numpy if it is missing, builds,
# generates long station files (bench/make_station_file.py), then
#  1. for 10 000 years runs curva-permanencia-cli and bench/numpy_reference.py
#     side by side after a warm-up (RUNS runs each, alternating) and prints
#     both median times and their ratio (target: C++ at most 1/4 of numpy);
#  2. for 10 000 years runs curva-permanencia-cli and its lower bound
#     (build/bench/station_report_bound: the same report from plain code
#     doing only the job's unavoidable work) side by side the same way,
#     checks that the two reports are the same bytes, and prints both
#     medians of wall and CPU time, their ratios (target: the program
#     within 2 times the bound) and both peak memories;
#  3. prints the batch run's growth from 100 to 30 000 years: median time,
#     time per observation (which should grow no faster than log n) and
#     peak memory per observation (target: under 40 bytes).
# Environment: RUNS (default 5); BUILD_DIR (default build, built by
# scripts/setup.sh; any other folder is configured and built here, Release,
# without the desktop window, and needs the build packages in place);
# BENCH_YEARS (default "100 300 1000 3000 10000 30000").
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-5}
years_list=${BENCH_YEARS:-"100 300 1000 3000 10000 30000"}

. bench/bench_lib.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/batch_comparison.XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- Helpers.

# Peak resident memory of one run of a program (not a shell function), in
# kilobytes: GNU time when installed (Debian package "time"), else
# getrusage of the child.
peak_kilobytes() {
  if [ -x /usr/bin/time ] && /usr/bin/time -f %M true >/dev/null 2>&1; then
    /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null
    tail -n 1 "$work/peak"
  else
    "$python" -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
  fi
}

# The number of observations the report of the last batch run counts.
observations_in() { tail -n 1 "$1" | tr -dc '0-9'; }

station() { echo "$work/P$1.DSC"; }
batch() { "$cli" -o "$work/report_cli.txt" "$(station "$1")"; }
reference() { "$python" bench/numpy_reference.py "$(station "$1")" "$work/report_numpy.txt"; }

echo "Generating station files: $years_list years"
for years in $years_list; do "$python" bench/make_station_file.py "$years" "$(station "$years")"; done
if [ ! -f "$(station 10000)" ]; then "$python" bench/make_station_file.py 10000 "$(station 10000)"; fi

# --- 1. Side by side on 10 000 years.
echo
echo "10 000 years, $runs runs each after a warm-up (wall time of the whole process):"
batch 10000 >/dev/null
reference 10000 >/dev/null
: >"$work/cli_times"
: >"$work/numpy_times"
for _ in $(seq "$runs"); do
  time_once batch 10000 >>"$work/cli_times"
  time_once reference 10000 >>"$work/numpy_times"
done
cli_ns=$(median <"$work/cli_times")
numpy_ns=$(median <"$work/numpy_times")
awk -v c="$cli_ns" -v p="$numpy_ns" -v n="$(observations_in "$work/report_cli.txt")" 'BEGIN {
  printf "  observations                    %d\n", n
  printf "  curva-permanencia-cli (C++)     %8.1f ms\n", c / 1e6
  printf "  numpy_reference.py              %8.1f ms\n", p / 1e6
  printf "  ratio C++ / numpy               %8.3f   (target: at most 0.25) %s\n", c / p, (c * 4 <= p) ? "met" : "NOT MET"
}'
if cmp -s "$work/report_cli.txt" "$work/report_numpy.txt"; then
  echo "  the two reports are byte for byte the same"
else
  echo "  the two reports differ (the numpy script rounds as Python does)"
fi
echo "  numpy script's own steps (one run, after its start-up and imports):"
"$python" bench/numpy_reference.py --times "$(station 10000)" "$work/report_numpy.txt" 2>&1 | sed 's/^/    /'
cli_kb=$(peak_kilobytes "$cli" -o "$work/report_cli.txt" "$(station 10000)")
numpy_kb=$(peak_kilobytes "$python" bench/numpy_reference.py "$(station 10000)" "$work/report_numpy.txt")
echo "  peak memory: C++ $((cli_kb / 1024)) MB, numpy $((numpy_kb / 1024)) MB"

# --- 2. Beside the lower bound on 10 000 years.
bound="$PWD/${BUILD_DIR:-build}/bench/station_report_bound"
[ -x "$bound" ] || cmake --build "${BUILD_DIR:-build}" --target station_report_bound
# Wall and CPU (user + system) time of one run of a program, in
# nanoseconds, on one line; its output is dropped and a failure ends the script.
wall_and_cpu() {
  "$python" -c 'import resource, subprocess, sys, time
start = time.perf_counter_ns()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
wall = time.perf_counter_ns() - start
u = resource.getrusage(resource.RUSAGE_CHILDREN)
print(wall, int((u.ru_utime + u.ru_stime) * 1e9))' "$@"
}
bound_run() { "$bound" "$(station 10000)" "$work/report_bound.txt"; }
echo
echo "10 000 years beside the lower bound, $runs runs each after a warm-up (the whole process):"
batch 10000 >/dev/null
bound_run
: >"$work/cli_runs"
: >"$work/bound_runs"
for _ in $(seq "$runs"); do
  wall_and_cpu "$cli" -o "$work/report_cli.txt" "$(station 10000)" >>"$work/cli_runs"
  wall_and_cpu "$bound" "$(station 10000)" "$work/report_bound.txt" >>"$work/bound_runs"
done
cli_wall=$(cut -d' ' -f1 "$work/cli_runs" | median)
cli_cpu=$(cut -d' ' -f2 "$work/cli_runs" | median)
bound_wall=$(cut -d' ' -f1 "$work/bound_runs" | median)
bound_cpu=$(cut -d' ' -f2 "$work/bound_runs" | median)
cli_kb=$(peak_kilobytes "$cli" -o "$work/report_cli.txt" "$(station 10000)")
bound_kb=$(peak_kilobytes "$bound" "$(station 10000)" "$work/report_bound.txt")
awk -v cw="$cli_wall" -v cc="$cli_cpu" -v bw="$bound_wall" -v bc="$bound_cpu" -v ck="$cli_kb" -v bk="$bound_kb" 'BEGIN {
  printf "  %-30s %10s %10s %10s\n", "", "wall ms", "CPU ms", "peak MB"
  printf "  %-30s %10.1f %10.1f %10.1f\n", "curva-permanencia-cli", cw / 1e6, cc / 1e6, ck / 1024
  printf "  %-30s %10.1f %10.1f %10.1f\n", "station_report_bound", bw / 1e6, bc / 1e6, bk / 1024
  printf "  %-30s %10.2f %10.2f %10.2f   (target: wall at most 2) %s\n", "ratio program / bound", cw / bw, cc / bc, ck / bk,
    (cw <= 2 * bw) ? "met" : "NOT MET"
}'
if cmp -s "$work/report_cli.txt" "$work/report_bound.txt"; then
  echo "  the two reports are byte for byte the same"
else
  echo "  the two reports DIFFER" >&2
  exit 1
fi

# --- 3. Growth of the batch run.
echo
echo "Growth of the batch run (median of $runs runs after a warm-up; ns/obs / log2(n) should not grow):"
printf "  %6s %10s %10s %9s %14s %9s %12s\n" years observations "time ms" "ns/obs" "ns/obs/log2 n" "peak MB" "bytes/obs"
for years in $years_list; do
  batch "$years" >/dev/null
  : >"$work/times"
  for _ in $(seq "$runs"); do time_once batch "$years" >>"$work/times"; done
  ns=$(median <"$work/times")
  kb=$(peak_kilobytes "$cli" -o "$work/report_cli.txt" "$(station "$years")")
  n=$(observations_in "$work/report_cli.txt")
  awk -v y="$years" -v n="$n" -v t="$ns" -v kb="$kb" 'BEGIN {
    per = t / n
    printf "  %6d %10d %10.1f %9.1f %14.2f %9.1f %12.1f\n", y, n, t / 1e6, per, per / (log(n) / log(2)), kb / 1024, kb * 1024 / n
  }'
done
echo "  (targets: bytes/obs under 40; time per observation growing no faster than log n)"
