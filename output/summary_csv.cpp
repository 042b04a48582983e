/*
 * Builds the batch summary's header and its lines, field by field. Each field is written with its
 * separator in front, so the order of the calls in station_line is the order of the columns and
 * must match `header` followed by what header_line adds. A figure that is lacking still writes an
 * empty field, which keeps every line as long as the header made from the same Columns. New fields
 * go at the end, so that earlier ones keep their positions.
 */
#include "output/summary_csv.h"

#include "analysis/dated_figures.h"
#include "common/number_text.h"
#include "input/day_text.h"
#include "output/curve_csv.h"
#include "output/curve_summary_text.h"
#include "output/low_flow_years_text.h"

namespace cp::output::summary_csv {

namespace {

// The methods whose columns follow retorno; the later ones' columns, with a
// note of their own, come after every earlier column.
constexpr std::size_t first_methods = 5;

// q_<method> of the methods [first, last) of analysis::low_flows::methods.
std::string flow_columns(std::size_t first, std::size_t last) {
  // Each name brings its own leading ";", so the result is joined straight onto the text before
  // it.
  std::string columns;
  for (std::size_t i = first; i < last; ++i)
    columns += std::string(";q_") + analysis::low_flows::method_name(analysis::low_flows::methods[i]);
  return columns;
}

}  // namespace

std::string field(std::string_view text) {
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // An inner quote is doubled so that a reader does not take it for the closing one: a"b becomes
    // "a""b", which csv_lines in output/workbook_cells.cpp turns back into a"b.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string station_line(std::string_view file, const analysis::FlowDurationCurve* curve, std::string_view error) {
  return station_line(file, curve, error, Columns{}, nullptr);
}

// Takes the same conditions in the same order as station_line; a column added to one needs its
// field at the same place in the other.
std::string header_line(const Columns& columns) {
  std::string line = header;
  if (columns.method) line += ";metodo";
  if (columns.low_flows) {
    line += ";duracao;retorno" + flow_columns(0, first_methods) + ";vazoes_minimas_nota";
  }
  line += ';';
  line += values_field;
  if (columns.low_flows)
    line += ";anos_sem_minima;minimas_na_borda;sugestao_ano_hidrologico" +
            flow_columns(first_methods, analysis::low_flows::methods.size()) + ";vazoes_minimas_nota_3p";
  return line;
}

std::string station_line(std::string_view file, const analysis::FlowDurationCurve* curve, std::string_view error,
                         const Columns& columns, const analysis::dated_figures::LowFlowFigures* low_flows) {
  // Without a chosen method the quantiles are read by classes. The same variable later fills
  // `metodo`, so the name always matches the way the flows were read.
  const analysis::quantiles::Method method = columns.method.value_or(analysis::quantiles::Method::classes);
  std::string line = field(file);
  const auto add = [&line](const std::string& value) { line += ';' + value; };
  // For numbers that may have decimals, whose form depends on columns.form; whole counts go to
  // add() directly.
  const auto number = [&columns](const std::string& text) { return csv_form::number_field(text, columns.form); };
  if (curve == nullptr) {
    // n, classes, the reference flows, the share at zero, the missing slots.
    line += std::string(2 + percents.size() + 2, ';');
  } else {
    const analysis::CurveSummary& summary = curve->summary;
    add(std::to_string(summary.observations));
    add(std::to_string(summary.classes));
    const std::vector<std::optional<double>> flows = analysis::curve_quantiles(*curve, percents, method);
    // Read off a dated series' flows as read (weibull, tipo7, hazen), the shortest text of
    // the double; a class's flow, the six-byte real's.
    const bool from_values = method != analysis::quantiles::Method::classes && !curve->values.empty();
    for (const std::optional<double>& flow : flows)
      add(!flow ? std::string() : number(from_values ? common::number_text(*flow) : curve_csv::flow_text(*flow)));
    add(summary.flows ? number(common::number_text(static_cast<double>(summary.flows->zero_share)))
                      : std::string());
    add(summary.missing_slots ? std::to_string(*summary.missing_slots) : std::string());
  }
  add(field(error));
  // Folds the missing cases into two pointers: a failed input leaves both null, a curve without an
  // import only the second. The code below then needs one test for each.
  const analysis::CurveSummary* summary = curve == nullptr ? nullptr : &curve->summary;
  const analysis::ImportFacts* import = summary != nullptr && summary->import ? &*summary->import : nullptr;
  const auto add_count = [&add](const std::optional<std::int64_t>& count) {
    add(count ? std::to_string(*count) : std::string());
  };
  if (import == nullptr) {
    // One separator for each field of the other branch: 1 station, 4 dates and 3 counts make 8. A
    // field added there changes this number too.
    line += std::string(8, ';');  // the station, the two periods, the days, the years
  } else {
    add(field(import->station_code));
    for (const std::chrono::sys_days day :
         {import->covered_first, import->covered_last, import->counted_first, import->counted_last})
      add(input::dated::iso_date_text(day));
    add_count(import->present);
    add_count(import->missing);
    add_count(import->years_dropped);
  }
  // These two counts belong to the curve's summary, not to the import, so they are written outside
  // the branch above.
  add_count(summary != nullptr ? summary->missing_calendar_days : std::nullopt);
  add_count(summary != nullptr ? summary->missing_february_29 : std::nullopt);
  if (columns.method) add(analysis::quantiles::method_name(method));
  // The flows of the methods [first, last) and their note.
  const auto add_flows = [&](std::size_t first, std::size_t last) {
    // A refusal opens the note, and so appears in both groups' notes. Otherwise the note gathers
    // the methods without a flow: two of them give "<name>: <reason> / <name>: <reason>".
    std::string note = low_flows != nullptr ? low_flows->refused : std::string();
    for (std::size_t i = first; i < last; ++i) {
      // Flows are matched to columns by position, so low_flows->flows must be in the order of
      // analysis::low_flows::methods. An index past its end gives an empty field and no reason.
      const analysis::low_flows::LowFlow* flow =
          low_flows != nullptr && i < low_flows->flows.size() ? &low_flows->flows[i] : nullptr;
      add(flow != nullptr && flow->flow ? number(common::number_text(static_cast<double>(*flow->flow))) : std::string());
      if (flow != nullptr && !flow->flow)
        note += (note.empty() ? "" : " / ") + std::string(analysis::low_flows::method_name(flow->method)) + ": " +
                flow->parameters;
    }
    add(field(note));
  };
  if (columns.low_flows) {
    add(std::to_string(columns.duration));
    add(number(common::number_text(columns.return_period)));
    add_flows(0, first_methods);
  }
  const std::optional<analysis::ValueStep> values = summary != nullptr ? summary->values : std::nullopt;
  add(!values ? "" : *values == analysis::ValueStep::daily ? "diarios" : "mensais");
  if (columns.low_flows) {
    // Without dates the three fields stay empty: a 0 for the minima at the edge would read as a
    // count that was made.
    const bool years = low_flows != nullptr && low_flows->from_dates;
    add(years ? field(low_flow_years_text::left_out_list(low_flows->left_out)) : std::string());
    add(years ? std::to_string(low_flows->minima_at_edge) : std::string());
    add(years && low_flows->suggested_year_start ? std::to_string(*low_flows->suggested_year_start) : std::string());
    add_flows(first_methods, analysis::low_flows::methods.size());
  }
  return line + std::string(csv_form::line_end(columns.form));
}

}  // namespace cp::output::summary_csv
