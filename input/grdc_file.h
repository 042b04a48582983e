// GRDC day files: "#" header lines (GRDC-No., Station, River, the unit),
// then after "# DATA" a line of column names and rows
// "AAAA-MM-DD;hh:mm;value", -999 marking a missing day. The layout is
// written up in docs/grdc.md.
#pragma once

#include <string_view>

#include "input/daily_series.h"

namespace cp::input::grdc {

// True when `bytes` (a file's start) opens with GRDC's "#" header lines.
bool looks_like_grdc(std::string_view bytes);

// The daily series of the GRDC day file `bytes`, named `file_name` in
// messages: the first value column, blanks around a value ignored, -999
// (any -999.0...) missing, and so is a day absent from the file; the
// levels and flags stay empty (the format has none). Raises
// dated::DatedFileError naming the line and what was expected.
dated::DailySeries read_grdc(std::string_view bytes, std::string_view file_name);

}  // namespace cp::input::grdc
