#include "output/curve_family_csv.h"

#include "common/number_text.h"
#include "output/curve_csv.h"
#include "output/curve_summary_text.h"

namespace cp::output::curve_families {

namespace {

// ";Q<p>" for each of `percents`.
std::string percent_fields(std::span<const double> percents) {
  std::string fields;
  for (const double percent : percents) fields += ";Q" + curve_summary_text::percent_text(percent);
  return fields;
}

// A flow read by `method` in `form`: by classe, a class's flow, as the
// frequency table's six-byte real's shortest text; by weibull, worked out
// from the flows as read, the shortest text that reads back as the same
// double.
std::string number(analysis::quantiles::Method method, double value, CsvForm form) {
  return csv_form::number_field(
      method == analysis::quantiles::Method::classes ? curve_csv::flow_text(value) : common::number_text(value), form);
}

// The line "<method>;<label>;<n>;<value>..." without its end.
// An empty value is an empty field.
template <typename Values>
std::string row(analysis::quantiles::Method method, const std::string& label, std::size_t n, const Values& values,
                CsvForm form) {
  std::string line = std::string(analysis::quantiles::method_name(method)) + ';' + label + ';' + std::to_string(n);
  for (const std::optional<double> value : values) line += ';' + (value ? number(method, *value, form) : std::string());
  return line;
}

}  // namespace

std::string monthly_curves_csv(const analysis::curve_families::MonthlyCurves& curves, CsvForm form) {
  std::string text = csv_form::first_line("metodo;mes;n" + percent_fields(curves.percents) + ";nota", form);
  const std::string end(csv_form::line_end(form));
  for (const analysis::curve_families::MonthCurve& month : curves.months)
    text += row(curves.method, std::to_string(month.month), month.curve.size(), month.flows, form) +
            ';' + month.note() + end;
  return text;
}

std::string annual_curves_csv(const analysis::curve_families::AnnualCurves& curves, CsvForm form) {
  std::string text = csv_form::first_line(
      "metodo;ano_hidrologico;n" + percent_fields(analysis::curve_families::annual_percents), form);
  const std::string end(csv_form::line_end(form));
  for (const analysis::curve_families::YearCurve& year : curves.years)
    text += row(curves.method, std::to_string(year.start_year), year.curve.size(), year.flows, form) + end;
  if (curves.years.empty()) return text;
  const std::size_t years = curves.years.size();
  text += row(curves.method, median_label, years, curves.band.median, form) + end;
  text += row(curves.method, lower_label, years, curves.band.lower, form) + end;
  text += row(curves.method, upper_label, years, curves.band.upper, form) + end;
  return text;
}

}  // namespace cp::output::curve_families
