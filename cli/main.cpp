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

namespace cp::cli {
namespace {

// Each input's buffers (its file's bytes, its days, its classes: a few
// hundred kB each for 40 years) come and go once an input. With glibc's
// defaults each was mapped and unmapped, or its arena trimmed, every time,
// the tasks queueing on the kernel's lock of the address space: 2 000
// Hidroweb files of 40 years, --q7-10 --csv-resumo, took 2.6-3.1 s and
// 4 s of system time with the default tasks, and 2.2 s and 0.35 s so
// (16.6 against 12.9 s with --tarefas 1), for 10 MB more at the peak.
// Larger buffers (a series of centuries) are still mapped apart.
void keep_input_buffers_in_the_heap() {
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
}

}  // namespace
}  // namespace cp::cli

int main(int argc, char** argv) {
  cp::cli::keep_input_buffers_in_the_heap();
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
