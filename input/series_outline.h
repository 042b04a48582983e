// What a list of a zip's daily-flow series shows of each before one is
// chosen: its station's code and name and the days it covers, read with the
// default choices, or why it cannot be read. Each member is read and parsed
// whole (a Hidroweb file's months come in any order), one at a time.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "input/zip_archive.h"

namespace cp::input::dated {

struct SeriesOutline {
  std::string member;        // the series' name in the zip, as series_names gives it
  std::string station_code;  // empty when the file names none
  std::string station_name;  // empty when the file names none
  // The days the series covers; empty when it cannot be read or has none.
  std::optional<std::chrono::sys_days> first_day;
  std::optional<std::chrono::sys_days> last_day;
  std::string error;  // the reader's message when it cannot be read; empty otherwise
};

// One outline per name of `members`, in their order, each read from the
// zip at `path` through `zips` with dated::ReadChoices(). A member the
// reader refuses (DatedFileError: a damaged or protected member, a broken
// file) gets its message in `error`. Raises the file's input/output errors.
std::vector<SeriesOutline> outline_series(zip_archive::OpenZips& zips, const std::string& path,
                                          const std::vector<std::string>& members);

}  // namespace cp::input::dated
