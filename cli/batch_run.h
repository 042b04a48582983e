// One run of the batch front end: the main window is created once, then for
// each input the open, frequency and save commands run as a user would run
// them from the menu, with the curve outputs (summary, CSV) read from the
// frequency table in between, and the window is closed at the end.
// Pictures of the curve (--grafico) are drawn without a display.
#pragma once

#include <ostream>
#include <string>

#include "cli/batch_options.h"
#include "platform/files/file_system.h"

// Writes the usage (--help) to `out`. Returns the exit status: 0, or 1 with
// a message to `err` when it could not be written.
int print_help(std::ostream& out, std::ostream& err);

// Runs the whole job. Reports go where the options say ("-" to `out`), and
// so do the CSV files and the pictures; the printed summaries go to `out`,
// messages to `err`. The summary CSV is written once, after the last input.
// Returns the exit status: 0 when everything asked for was written, 1 when
// an input, the summary CSV or a write to `out` failed, or the engine could
// not start.
// Requires: no --grafico in a build without pictures (parse_batch_options
// refuses it).
// `temp_root` is where the engine makes its private folder (the system's
// temporary folder when empty).
int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& err,
              platform::FileSystem& files, char decimal_separator, const std::string& temp_root = {});
