/*
 * Gathers what an import's study found into the Portuguese lines appended to its report.
 * import_study_section works out Q(D,T) and the reference flows, fills a Study with them and hands
 * it to study_section, which builds the lines in their fixed order. The lines and helpers stay in
 * UTF-8 until the end, when report_line turns each line into the report's bytes and adds its line
 * end. The functions after import_study_section lend the private helpers' wording to other
 * callers, so a change to a helper changes both the record and their texts.
 */
#include "output/study_record.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "analysis/day_levels.h"
#include "analysis/low_flow_fits.h"
#include "analysis/quantile_method.h"
#include "common/latin1_text.h"
#include "common/number_text.h"
#include "output/curve_summary_text.h"
#include "output/low_flow_years_text.h"
#include "output/people_text.h"

namespace cp::output::study_record {
namespace {

// Indexed from 0, while the choices count months from 1: readers subtract one, so month 10 is read
// at index 9, "outubro".
constexpr std::array<const char*, 12> month_names = {"janeiro", "fevereiro", "março",    "abril",
                                                     "maio",    "junho",     "julho",    "agosto",
                                                     "setembro", "outubro",  "novembro", "dezembro"};
// As the import dialog names the months.
constexpr std::array<const char*, 12> month_abbreviations = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                             "jul", "ago", "set", "out", "nov", "dez"};

std::string flow_value(double flow) { return people_text::flow_text(flow, '.', flow_unit); }

// "consistido, senão bruto" for {2, 1}, "só consistido" for {2}.
std::string levels_rule(const std::vector<int>& levels) {
  // Level 2 is "consistido"; another number is written as "bruto".
  const auto name = [](int level) { return std::string(level == 2 ? "consistido" : "bruto"); };
  // A single level excludes the other, hence "só". Several are joined in the order given, which is
  // their order of preference, and an empty list falls through to an empty text.
  if (levels.size() == 1) return "só " + name(levels.front());
  std::string rule;
  for (const int level : levels) rule += (rule.empty() ? "" : ", senão ") + name(level);
  return rule;
}

// Names follow the calendar whatever month the hydrological year starts in: with indexes 0, 1 and
// 11 set the text is "jan, fev, dez". With no month set it is empty.
std::string months_text(const std::array<bool, 12>& months) {
  std::string text;
  bool every = true;
  for (std::size_t month = 0; month < months.size(); ++month) {
    every = every && months[month];
    if (months[month]) text += (text.empty() ? "" : ", ") + std::string(month_abbreviations[month]);
  }
  // `every` survives only if all twelve are set; the list built meanwhile is then dropped for the
  // one word.
  return every ? "todos" : text;
}

std::string missing_rule(const analysis::day_selection::DayChoices& choices) {
  // One limit given by the user rules both the curve and the low flows; without it the two have
  // different defaults, so the text must name each.
  if (choices.max_missing_percent)
    return common::number_text(*choices.max_missing_percent) + " % (curva e vazões mínimas)";
  return "padrão (curva: todos os anos; vazões mínimas: " +
         common::number_text(analysis::day_selection::low_flow_default_max_missing) + " %)";
}

std::string dropped_years(const std::vector<analysis::day_selection::HydrologicalYear>& years) {
  std::string list;
  // Lists just the years not used, each with its start year and share of missing days, so that the
  // reader sees why it went. If none was dropped, the shared "none" text stands in for an empty
  // list.
  for (const analysis::day_selection::HydrologicalYear& year : years)
    if (!year.used)
      list += (list.empty() ? "" : ", ") + std::to_string(year.start_year) + " (" +
              low_flow_years_text::missing_share_text(year.missing_percent()) + " % de falhas)";
  return list.empty() ? low_flow_years_text::none_left_out : list;
}

// The fits' parameters for people: each "name=number" with a fractional
// number to 4 significant digits ("k=2.345 lambda=13.4"); the others
// ("n=30", "F=i/(n+1)") as they are.
std::string people_parameters(std::string_view parameters) {
  // Takes one blank-separated word at a time off the front of `parameters` and copies the blanks
  // through, so the spacing of the text is kept.
  std::string text;
  while (!parameters.empty()) {
    const std::size_t blank = parameters.find(' ');
    const std::string_view word = parameters.substr(0, blank);
    const std::size_t equals = word.find('=');
    // A word without "=" gets an empty number, which fails the test below and is copied unchanged.
    const std::string_view number = equals == std::string_view::npos ? std::string_view() : word.substr(equals + 1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Rounds only what is wholly a number and is written with a point or an exponent. "k=2.34512"
    // qualifies; "n=30" parses but has neither, so the count keeps its digits; "F=i/(n+1)" does
    // not parse at all.
    const bool fractional = !number.empty() && error == std::errc() && end == number.data() + number.size() &&
                            number.find_first_of(".eE") != std::string_view::npos;
    text += fractional ? std::string(word.substr(0, equals + 1)) + people_text::number_text(value, '.') : std::string(word);
    // Must come before remove_prefix: at the last word `blank` is npos, npos + 1 wraps to 0,
    // nothing would be removed and the loop would not end.
    if (blank == std::string_view::npos) break;
    text += ' ';
    parameters.remove_prefix(blank + 1);
  }
  return text;
}

// The report's bytes of a UTF-8 line: "≥", which ISO 8859-1 lacks, as ">=".
std::string report_line(std::string_view utf8) {
  std::string line;
  for (std::size_t at = 0; at < utf8.size();) {
    // The sign takes three bytes in UTF-8, hence the comparison and the step of 3; substr shortens
    // itself near the end, so the test cannot run past it. Other bytes are copied singly, which
    // leaves longer characters whole for the conversion below.
    if (utf8.substr(at, 3) == "≥") {
      line += ">=";
      at += 3;
    } else {
      line += utf8[at++];
    }
  }
  return common::latin1_from_utf8(line) + "\r\n";
}

}  // namespace

std::string study_section(const Study& study) {
  const analysis::ImportFacts& facts = study.facts;
  std::vector<std::string> lines{"", "Registro do estudo"};
  // An import may lack a code or a name; its line is then left out, not written empty.
  if (!facts.station_code.empty()) lines.push_back("Estação: " + facts.station_code);
  if (!facts.station_name.empty()) lines.push_back("Nome da estação: " + facts.station_name);
  lines.push_back("Arquivo: " + study.input_path);
  lines.push_back("Período do arquivo: " + curve_summary_text::period_text(facts.covered_first, facts.covered_last));
  lines.push_back("Período contado: " + curve_summary_text::period_text(facts.counted_first, facts.counted_last));
  // The start must be 1 to 12: at() throws std::out_of_range for another number instead of reading
  // outside the table.
  lines.push_back(std::string("Ano hidrológico: a partir de ") +
                  month_names.at(study.choices.hydrological_year_start - 1));
  lines.push_back("Meses: " + months_text(study.choices.months));
  // Worked out ahead of both conditions because the levels' line and the flags' line each read it.
  const analysis::consistency::LevelTotals totals = analysis::consistency::level_totals(facts.years, facts.year_levels);
  if (facts.has_levels) {
    lines.push_back("Nível de consistência: " + levels_rule(study.levels));
    lines.push_back("Dias consistidos: " + curve_summary_text::levels_text(totals));
  }
  if (facts.has_flags) lines.push_back("Dias por situação: " + curve_summary_text::flags_text(totals.days));
  lines.push_back("Máximo de falhas por ano: " + missing_rule(study.choices));
  lines.push_back("Dias com vazão: " + std::to_string(facts.present));
  lines.push_back("Dias sem vazão: " + std::to_string(facts.missing));
  lines.push_back("Anos descartados da curva: " + dropped_years(facts.years));
  // Each reference flow keeps its line even when the curve gives no value for it, with the
  // no-value text in the number's place.
  lines.push_back(curve_summary_text::reference_flows_heading() + ":");
  for (const analysis::ReferenceFlow& flow : study.reference_flows)
    lines.push_back("  Q" + curve_summary_text::percent_text(flow.percent) + ": " +
                    (flow.vazao ? flow_value(static_cast<double>(*flow.vazao)) : curve_summary_text::no_value));
  // A refusal of the whole calculation is written on the heading's own line, after the colon.
  const analysis::dated_figures::LowFlowFigures& low = study.low_flows;
  lines.push_back("Vazões mínimas " + curve_summary_text::low_flows_heading(low) + ":" +
                  (low.refused.empty() ? "" : " " + low.refused));
  // `parameters` has two uses: beside a flow it holds the fit's parameters, shortened for people;
  // without one it holds the reason, which is written as it stands.
  for (const analysis::low_flows::LowFlow& flow : low.flows)
    lines.push_back("  " + curve_summary_text::method_label(flow.method) + ": " +
                    (flow.flow ? flow_value(*flow.flow) + " (" + people_parameters(flow.parameters) + ")"
                               : "sem valor (" + flow.parameters + ")"));
  for (const std::string& line : low_flow_years_text::year_lines(low, low_flow_years_text::SuggestionForm::month_name))
    lines.push_back(line);
  std::string bytes;
  for (const std::string& line : lines) bytes += report_line(line);
  return bytes;
}

std::string import_study_section(const std::string& input_path, const input::dated::DailySeries& series,
                                 const analysis::ImportFacts& facts, const std::vector<int>& levels,
                                 const analysis::day_selection::DayChoices& choices, std::span<const analysis::FrequencyClass> classes,
                                 int duration, double return_period) {
  // Filled by position, so the values must follow the order of Study's members. The empty braces
  // are the reference flows, added just below; low_flow_figures may throw here, before any text is
  // made.
  Study study{input_path, facts, levels, choices, {}, analysis::dated_figures::low_flow_figures(series, choices, duration, return_period)};
  for (const double percent : analysis::reference_flows::default_percents)
    study.reference_flows.push_back({percent, reference_flow(classes, percent)});
  return study_section(study);
}

std::string levels_rule_text(const std::vector<int>& levels) { return levels_rule(levels); }

std::string months_text_of(const std::array<bool, 12>& months) { return months_text(months); }

std::string hydrological_year_text(unsigned start_month) {
  return std::string("a partir de ") + month_names.at(start_month - 1);
}

std::string missing_rule_text(const analysis::day_selection::DayChoices& choices) { return missing_rule(choices); }

std::string dropped_years_text(const std::vector<analysis::day_selection::HydrologicalYear>& years) {
  return dropped_years(years);
}

}  // namespace cp::output::study_record
