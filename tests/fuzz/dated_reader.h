// The body of the fuzz targets of the dated readers: the fuzzer's bytes
// read by one reader as a file of that name; a reader may refuse them with
// its DatedFileError, and a series it gives must hold its days.
#pragma once

#include <cstdlib>
#include <string_view>

#include "input/daily_series.h"
#include "input/dated_error.h"

namespace fuzz_input {

// Runs `read` (bytes, file name -> DailySeries) on `bytes`; aborts, so that
// the fuzzer keeps the input, when a series has no day.
template <class Read>
void read_dated(std::string_view bytes, Read read) {
  try {
    const cp::input::dated::DailySeries series = read(bytes, std::string_view("entrada.fuzz"));
    if (series.flows.empty()) std::abort();
  } catch (const cp::input::dated::DatedFileError&) {
  }
}

}  // namespace fuzz_input
