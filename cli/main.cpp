// curva-permanencia-cli: the flow-duration curve of station files and text
// series, computed and reported without a display.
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
