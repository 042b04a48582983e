// One run of the batch front end: a main window is created over an engine
// of its own, then for each input the open, frequency and save commands run
// as a user would run them from the menu, with the curve outputs (summary,
// CSV) read from the frequency table in between, and the window is closed
// at the end. With --tarefas above 1 several windows run inputs at once,
// each on a thread and a private folder of its own, and what they write is
// handed on in input order. Pictures of the curve (--grafico) are drawn
// without a display, one input after another.
#pragma once

#include <ostream>
#include <string>

#include "cli/batch_options.h"
#include "platform/files/file_system.h"

namespace cp::cli {

// Writes the usage (--help) to `out`. Returns the exit status: 0, or 1 with
// a message to `err` when it could not be written.
int print_help(std::ostream& out, std::ostream& err);

// Runs the whole job. Reports go where the options say ("-" to `out`), and
// so do the CSV files and the pictures; the printed summaries go to `out`,
// messages to `err`. The summary CSV is written once, after the last input.
// Each input's outputs to `out` and its messages come as one block, in
// input order, whatever the number of inputs run at once.
// A folder named for outputs (ending in "/") that does not exist is said
// once, with its path as given, before any work, and nothing is written.
// Returns the exit status: 0 when everything asked for was written, 1 when
// a folder for the outputs is missing, an input, the summary CSV or a write
// to `out` failed, or the engine could not start; also when the pictures'
// module does not fit in memory, which is said once ("Memória insuficiente
// para concluir o comando.") while every other output is written.
// Requires: no --grafico in a build without pictures (parse_batch_options
// refuses it).
// `temp_root` is where the engine makes its private folder (the system's
// temporary folder when empty).
int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& err,
              platform::FileSystem& files, char decimal_separator, const std::string& temp_root = {});

}  // namespace cp::cli
