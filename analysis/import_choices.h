// The choices of an import of a dated series: what is read of the file
// (its levels) and what is counted of its days (period, months,
// hydrological year, gap rule). The window's import dialog and the batch
// front end's options both fill one.
#pragma once

#include "analysis/day_selection.h"
#include "input/dated_file.h"

namespace cp::analysis {

struct ImportChoices {
  input::dated::ReadChoices reading;
  day_selection::DayChoices counting;
};

}  // namespace cp::analysis
