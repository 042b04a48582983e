// USGS NWIS daily values in RDB form: "#" comment lines, a tab-separated
// line of column names, a line of column formats ("5s 15s 20d ..."), then
// one line per day. Flows in ft³/s are converted to m³/s. The layout is
// written up in docs/usgs_rdb.md.
#pragma once

#include <string_view>

#include "input/daily_series.h"

namespace cp::input::usgs_rdb {

// True when `bytes` (a file's start) is RDB: comment lines, then a tab
// separated line of names holding site_no and datetime.
bool looks_like_usgs_rdb(std::string_view bytes);

// The daily series of the RDB file `bytes`, named `file_name` in messages:
// site_no, datetime and the first column named *_00060_00003 (daily mean
// discharge) with its *_cd qualifier; a value that is not a number (empty,
// "Ice", "Eqp", "***") is missing, and so is a day absent from the file.
// Each day's flags are its qualifier's codes (day_flag: A approved, P
// provisional, e estimated; "A:e" both), whether its value is a number or
// not; the flags are empty when no day has one of these codes, and the
// levels always are (the file has none).
// Raises dated::DatedFileError naming the line and what was expected.
dated::DailySeries read_usgs_rdb(std::string_view bytes, std::string_view file_name);

}  // namespace cp::input::usgs_rdb
