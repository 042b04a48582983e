// The summary's lines of a dated series' low-flow indices (MAM(D), the
// base-flow index, the trends of the annual minima and means): Portuguese,
// UTF-8, each ended by LF, the flows for people (output/people_text.h).
// The figures are defined in docs/low_flows.md.
#pragma once

#include <string>
#include <string_view>

#include "analysis/low_flow_indices.h"

namespace cp::output::low_flow_indices_text {

// A p-value with three decimals and `decimal_separator`, "0,034", "1,000";
// "< 0,001" below 0.0005 (where three decimals would read 0).
std::string p_value_text(double p, char decimal_separator);

// Four lines:
//   "MAM(<D>): <flow>"
//   "Índice de vazão de base (IH, blocos de 5 dias): <index>"
//   "Tendência das mínimas anuais (Mann–Kendall): p = <p>; Sen: <slope> por ano"
//   "Tendência das médias anuais (Mann–Kendall): p = <p>; Sen: <slope> por ano"
// the flows and the slopes as people_text::flow_text writes them with
// `decimal_separator` and `unit`, the index as people_text::number_text,
// p as p_value_text ("p < 0,001" for the smallest). A figure not given
// reads "—", a trend's with "(menos de 3 anos)". Raises nothing.
std::string low_flow_indices_text(const analysis::low_flows::LowFlowIndices& indices, char decimal_separator,
                                  std::string_view unit);

}  // namespace cp::output::low_flow_indices_text
