// The CSV text of a dated series' base flow (--vazao-de-base): one line a
// day the series covers, `data;vazao;vazao_de_base`, the flows as the
// shortest text that reads back as the same double. The layout is written
// up in docs/curve_csv.md, the method in docs/low_flows.md.
#pragma once

#include <string>

#include "analysis/base_flow.h"
#include "input/daily_series.h"
#include "output/csv_form.h"

namespace cp::output::base_flow_csv {

inline constexpr const char* header = "data;vazao;vazao_de_base";

// The header, then for each day of `series` its ISO date, its flow and its
// base flow in `form`, each empty when missing. Requires: `base` made from
// `series` (base.flows one per day). Raises nothing.
std::string base_flow_csv(const input::dated::DailySeries& series, const analysis::base_flow::BaseFlow& base,
                          CsvForm form);

}  // namespace cp::output::base_flow_csv
