/*
 * Builds one semicolon-separated line of the batch summary from a curve, or from the lack of one.
 * Each field after the first is appended with its separator in front, so the order of the calls
 * must follow the columns named in the header. A missing figure still adds its separator, which
 * keeps every line at the same 19 fields.
 */
#include "analysis/summary_csv.h"

#include "analysis/curve_csv.h"
#include "analysis/curve_summary_text.h"
#include "input/day_text.h"

namespace summary_csv {

std::string field(std::string_view text) {
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // The text a"b becomes "a""b", quotes included.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string station_line(std::string_view file, const FlowDurationCurve* curve, std::string_view error) {
  std::string line = field(file);
  const auto add = [&line](const std::string& value) { line += ';' + value; };
  // Here 2 + 3 + 2 = 7 separators stand for seven empty fields; the separator before the error
  // comes from its own add.
  if (curve == nullptr) {
    // n, classes, the reference flows, the share at zero, the missing slots.
    line += std::string(2 + percents.size() + 2, ';');
  } else {
    const CurveSummary& summary = curve->summary;
    add(std::to_string(summary.observations));
    add(std::to_string(summary.classes));
    for (const double percent : percents) {
      const auto flow = reference_flow(curve->classes, percent);
      add(flow ? curve_summary_text::flow_text(*flow) : std::string());
    }
    add(summary.flows ? curve_csv::number_text(static_cast<double>(summary.flows->zero_share))
                      : std::string());
    add(summary.missing_slots ? std::to_string(*summary.missing_slots) : std::string());
  }
  add(field(error));
  const CurveSummary* summary = curve == nullptr ? nullptr : &curve->summary;
  // Null both for a failed input and for a curve that was not imported, so one test below covers
  // the two cases.
  const ImportFacts* import = summary != nullptr && summary->import ? &*summary->import : nullptr;
  const auto add_count = [&add](const std::optional<std::int64_t>& count) {
    add(count ? std::to_string(*count) : std::string());
  };
  if (import == nullptr) {
    // Must equal the number of fields the other branch adds: one station, four dates and three
    // counts.
    line += std::string(8, ';');  // the station, the two periods, the days, the years
  } else {
    add(field(import->station_code));
    for (const std::chrono::sys_days day :
         {import->covered_first, import->covered_last, import->counted_first, import->counted_last})
      add(dated::iso_date_text(day));
    add_count(import->present);
    add_count(import->missing);
    add_count(import->years_dropped);
  }
  add_count(summary != nullptr ? summary->missing_calendar_days : std::nullopt);
  add_count(summary != nullptr ? summary->missing_february_29 : std::nullopt);
  return line + '\n';
}

}  // namespace summary_csv
