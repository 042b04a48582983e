/*
 * Builds the gap report, a header and one line per hydrological year, from a plain list of years
 * or from an import's facts. Both entry points share one line builder and differ in whether it
 * receives the facts that fill the last six columns.
 */
#include "output/gap_report_csv.h"

#include "common/number_text.h"
#include "input/day_text.h"
#include "output/curve_csv.h"

namespace cp::output::gap_report_csv {

namespace {

// `facts` may be null. Each line has the header's 14 fields either way: eight from the year, then
// six counts that may be empty.
std::string lines(const std::vector<analysis::day_selection::HydrologicalYear>& years, const analysis::ImportFacts* facts, CsvForm form) {
  std::string text = csv_form::first_line(header, form);
  const std::string end(csv_form::line_end(form));
  for (std::size_t i = 0; i < years.size(); ++i) {
    const analysis::day_selection::HydrologicalYear& year = years[i];
    text += std::to_string(year.start_year) + ';' + input::dated::iso_date_text(year.first) + ';' +
            input::dated::iso_date_text(year.last) + ';' + std::to_string(year.days) + ';' + std::to_string(year.present) +
            ';' + std::to_string(year.missing) + ';' +
            csv_form::number_field(common::number_text(year.missing_percent()), form) + ';' +
            (year.used ? "usado" : "descartado");
    // year_levels is matched to the years by index. A year beyond its end gets a null pointer,
    // hence empty counts, instead of a read out of range.
    const analysis::consistency::LevelCounts* counts =
        facts != nullptr && i < facts->year_levels.size() ? &facts->year_levels[i] : nullptr;
    const auto add = [&](bool given, std::int64_t count) { text += ';' + (given ? std::to_string(count) : ""); };
    const bool levels = counts != nullptr && facts->has_levels;
    const bool flags = counts != nullptr && facts->has_flags;
    // The argument is evaluated before `add` runs, so the conditional is what keeps a null
    // `counts` from being dereferenced. The 0 is not printed, while a real count of zero appears
    // as "0".
    add(levels, levels ? counts->consisted : 0);
    add(levels, levels ? counts->raw : 0);
    add(flags, flags ? counts->estimated : 0);
    add(flags, flags ? counts->doubtful : 0);
    add(flags, flags ? counts->dry_gauge : 0);
    add(flags, flags ? counts->provisional : 0);
    text += end;
  }
  return text;
}

}  // namespace

std::string gap_report_csv(const std::vector<analysis::day_selection::HydrologicalYear>& years, CsvForm form) {
  return lines(years, nullptr, form);
}

std::string import_gap_report_csv(const analysis::ImportFacts& facts, CsvForm form) { return lines(facts.years, &facts, form); }

}  // namespace cp::output::gap_report_csv
