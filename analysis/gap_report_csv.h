// The gap report (--falhas): one line per hydrological year of an import,
// with its days present and missing and whether it was used or dropped.
// The layout is written up in docs/gap_report.md.
#pragma once

#include <string>
#include <vector>

#include "analysis/day_selection.h"

// The report's text: a header line, then one line per year, LF ended.
std::string gap_report_csv(const std::vector<day_selection::HydrologicalYear>& years);
