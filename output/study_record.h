// The record of an imported series' study that its saved report adds after
// the frequency table and its counts: the station, the file, what was
// counted of it and by which rules, the reference flows and Q(D,T) by each
// distribution. Both fronts' reports take it from import_study_section();
// the lines are written up in docs/report_layout.md ("The study of an
// import"). A station file's or a text series' report has no such section.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "analysis/dated_figures.h"
#include "analysis/day_selection.h"
#include "analysis/frequency_classes.h"
#include "analysis/import_facts.h"
#include "analysis/reference_flows.h"
#include "input/daily_series.h"

namespace cp::output::study_record {

// The unit the section writes after each flow (UTF-8; ³ is the byte B3 in
// the report).
inline constexpr const char* flow_unit = "m³/s";

// What the section is made of.
struct Study {
  std::string input_path;                      // the report's input (UTF-8), "ZIP:member" for a zip's member
  analysis::ImportFacts facts;                           // of the import
  std::vector<int> levels;                     // the levels read, input::dated::ReadChoices::levels
  analysis::day_selection::DayChoices choices;           // what was counted
  std::vector<analysis::ReferenceFlow> reference_flows;  // off the curve's classes, by their rule
  analysis::dated_figures::LowFlowFigures low_flows;     // Q(D,T) by each method, by low_flow_choices(choices)
};

// The section's lines as the report's bytes: ISO 8859-1 (a character it
// lacks as "?"), each line, the last one included, ended by CR LF; the
// first line is empty, so that it follows the report's last line end.
std::string study_section(const Study& study);

// The section of a report of `classes`, the curve of the flows `choices`
// counts of `series` as `facts` says, read at `levels` from `input_path`:
// the reference flows at analysis::reference_flows::default_percents by the classes'
// rule, and Q(`duration`, `return_period`) with low_flow_choices(choices).
// Raises analysis::dated_figures::low_flow_figures's errors.
std::string import_study_section(const std::string& input_path, const input::dated::DailySeries& series,
                                 const analysis::ImportFacts& facts, const std::vector<int>& levels,
                                 const analysis::day_selection::DayChoices& choices, std::span<const analysis::FrequencyClass> classes,
                                 int duration = analysis::dated_figures::default_duration,
                                 double return_period = analysis::dated_figures::default_return_period);

// The record's texts of the choices, for the dossier's first page
// (output/study_dossier.h) to say them the same way: the levels' rule
// ("consistido, senão bruto", "só consistido"), the months ("todos", "dez,
// jan, fev"), the start of the hydrological year ("a partir de outubro"),
// the limit on missing days ("padrão (curva: todos os anos; vazões mínimas:
// 5 %)") and the years the curve left out ("1987 (12.1 % de falhas)", or
// "nenhum"). Raise nothing.
std::string levels_rule_text(const std::vector<int>& levels);
std::string months_text_of(const std::array<bool, 12>& months);
std::string hydrological_year_text(unsigned start_month);
std::string missing_rule_text(const analysis::day_selection::DayChoices& choices);
std::string dropped_years_text(const std::vector<analysis::day_selection::HydrologicalYear>& years);

}  // namespace cp::output::study_record
