// The series the module's `ler` gives Python: a dated file's daily series
// as its reader made it, with the choices it was read and is counted by,
// so that every statistic of it counts the same days, as the batch front
// end's outputs for one input do. Owns its copy; no file stays open.
#pragma once

#include <string>
#include <vector>

#include "analysis/day_selection.h"
#include "input/daily_series.h"
#include "input/dated_file.h"

namespace cp::python {

struct Series {
  std::string name;  // the file as given, and ":member" for a zip's
  input::dated::Format format = input::dated::Format::date_value_csv;
  input::dated::DailySeries days;
  input::dated::ReadChoices reading;
  analysis::day_selection::DayChoices counting;
};

// The series `member` (empty: the only one) of the dated file at `path`,
// read with `reading` and to be counted by `counting`. Raises
// platform::Error "<path> não existe." for nothing at `path`, "<path>: o
// arquivo tem <n> séries; escolha uma com membro= (<names>)" for a zip of
// several series without `member`, and the readers' errors (dated_file.h).
Series read_series(const std::string& path, const std::string& member, const input::dated::ReadChoices& reading,
                   const analysis::day_selection::DayChoices& counting);

// The names of the series of the dated file at `path`: a zip's daily-flow
// members, or one empty name for another file. Raises as read_series.
std::vector<std::string> series_names(const std::string& path);

// The days `series` counts by its choices. Raises analysis::day_selection::count_days's
// errors.
analysis::day_selection::CountedDays counted_days(const Series& series);

}  // namespace cp::python
