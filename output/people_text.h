// Numbers as a person reads them in the summaries, the window's side table,
// the plot's labels and the report's record of a study: flows to 4
// significant digits, the thousands grouped, with the decimal separator of
// the front end that shows them; scripts' CSVs keep the shortest text of
// the double instead (common::number_text). A legacy series' flows, without
// a unit, keep their six-byte text.
#pragma once

#include <string>
#include <string_view>

namespace cp::output::people_text {

// `value` to 4 significant digits, correctly rounded, its significant zeros
// kept, no exponent, `decimal_separator` ('.' or ',') before its decimals
// and the digits before it grouped by threes with a blank from 1 000 on:
// "0.8857", "12.35", "3.000", "12 350", "1 235 000", "-0.001235", "0"
// ("0,8857" with a comma). An infinity or a NaN as common::number_text
// writes it. Raises nothing.
std::string number_text(double value, char decimal_separator);

// A flow for people. An import's, whose series gives its `unit`:
// number_text, a blank and the unit, "0,8857 m³/s". A legacy series',
// without a unit, whose values are six-byte reals: as the report and the
// summaries have always written it, curve_csv::flow_text ("514.42", exact),
// with `decimal_separator` ("514,42"). Raises curve_csv::flow_text's
// "Floating point overflow" for a legacy flow of 2^127 or more.
std::string flow_text(double flow, char decimal_separator, std::string_view unit);

}  // namespace cp::output::people_text
