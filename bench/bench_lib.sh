# Shared by the benchmark scripts (sourced, run from the project's root):
# the packages, the build and the timing helpers.
# Reads BUILD_DIR (default build, built by scripts/setup.sh; any other
# folder is configured and built here, Release, without the desktop window)
# and CLI (an executable to time instead of the build's, e.g. an older
# build's: nothing is then built); sets `python` (Debian's, which
# python3-numpy belongs to) and `cli`.

python=/usr/bin/python3
build_dir=${BUILD_DIR:-build}

scripts/install-packages.sh python3-numpy
if [ -n "${CLI:-}" ]; then
  :
elif [ "$build_dir" = build ]; then
  scripts/setup.sh
else
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCP_BUILD_GUI=OFF
  fi
  cmake --build "$build_dir" -j"$(nproc)"
fi
cli=${CLI:-"$PWD/$build_dir/bin/curva-permanencia-cli"}

now_ns() { date +%s%N; }

# Median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wall time of one run of the command, in nanoseconds; its output is dropped
# and a failure ends the script.
time_once() {
  local start end
  start=$(now_ns)
  "$@" >/dev/null
  end=$(now_ns)
  echo $((end - start))
}

# Times the pair of jobs $3 (ours) and $4 (numpy's), RUNS times each after a
# warm-up, alternating, and prints the line of the comparison $1: both
# medians, each per unit of $2 items, and their ratio. Uses the folder $work.
# The two are named by ours_label (default C++) and theirs_label (default
# numpy).
compare() {
  local name=$1 items=$2 ours=$3 theirs=$4
  "$ours" >/dev/null
  "$theirs" >/dev/null
  : >"$work/ours"
  : >"$work/theirs"
  for _ in $(seq "${runs:-5}"); do
    time_once "$ours" >>"$work/ours"
    time_once "$theirs" >>"$work/theirs"
  done
  awk -v name="$name" -v c="$(median <"$work/ours")" -v p="$(median <"$work/theirs")" -v n="$items" \
    -v ours="${ours_label:-C++}" -v theirs="${theirs_label:-numpy}" 'BEGIN {
    printf "  %-28s %s %8.1f ms (%7.2f ms each)   %s %8.1f ms (%7.2f ms each)   ratio %6.3f\n",
      name, ours, c / 1e6, c / 1e6 / n, theirs, p / 1e6, p / 1e6 / n, c / p
  }'
}
