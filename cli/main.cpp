// curva-permanencia-cli: the flow-duration curve of station files and text
// series, computed and reported without a display.
#include <malloc.h>

#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/batch_options.h"
#include "cli/batch_run.h"
#include "cli/program_version.h"
#include "cli/standard_streams.h"
#include "platform/files/file_system.h"
#include "platform/numbers/float_text.h"
#include "platform/interrupts/interrupt_watch.h"

int main(int argc, char** argv) {
  // Each input's buffers (its bytes, rows and days: some hundreds of KB
  // each) come from the heap and stay there once freed, for the next input:
  // with malloc's own limits they were mapped and unmapped for every input,
  // 650 page faults and some 2 ms of system time a 40-year Hidroweb
  // station (bench/run_station_cpu_bench.sh, 65 600 faults for 100
  // stations, 1 000 with these). What stays is bounded by the trim limit,
  // whatever the number of inputs.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  cp::cli::prepare_standard_streams();
  // Before any thread: SIGINT, SIGTERM and SIGHUP remove the run's work
  // folder before they end it.
  const cp::platform::InterruptWatch interrupts;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  cp::platform::PosixFileSystem files;
  const auto parsed = cp::cli::parse_batch_options(files, arguments);
  if (const auto* reason = std::get_if<std::string>(&parsed)) {
    std::cerr << "curva-permanencia-cli: " << *reason << "\nUse --help para ver as opções.\n";
    return 2;
  }
  const cp::cli::BatchOptions& options = std::get<cp::cli::BatchOptions>(parsed);
  if (options.help) return cp::cli::print_help(std::cout, std::cerr);
  if (options.version) return cp::cli::print_version(std::cout, std::cerr);
  return cp::cli::run_batch(options, std::cout, std::cerr, files, cp::platform::decimal_separator_from_environment());
}
