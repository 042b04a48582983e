// The batch front end's reading of one input, as the window's "A&brir" and
// "&Importar..." read it but with no dialog and no table: a station file or
// a text series by its extension, a dated file (or a zip's member) with the
// import choices of the options. What is loaded are the values the
// frequency classes are made of, and what the summary says of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/frequency_classes.h"
#include "analysis/import_choices.h"
#include "analysis/import_facts.h"
#include "analysis/reference_flows.h"
#include "cli/batch_messages.h"
#include "input/daily_series.h"
#include "input/msdhd_file.h"
#include "input/zip_archive.h"
#include "platform/files/file_system.h"

namespace cp::cli {

struct LoadedInput {
  std::string input_path;       // the report's "Arquivo de Entrada": the path, or "ZIP:member"
  std::string proposed_report;  // the name "&Salvar" proposes for it
  analysis::FlowTally flows;             // a legacy file's values, an import's counted flows
  std::vector<double> dated_flows;       // an import's counted flows as read (the curve's values)
  analysis::ValueStep step = analysis::ValueStep::daily;
  std::optional<input::msdhd::SkippedValues> station_skipped;  // station files only
  // Imports only: the series as read, the choices of what was counted of
  // it, and the facts of the import.
  std::optional<input::dated::DailySeries> series;
  analysis::day_selection::DayChoices choices;
  std::optional<analysis::ImportFacts> facts;
};

// Loads the station file or text series at `path` (absolute) as "A&brir"
// does, a station file's daily values, or its monthly ones when
// `monthly`. Empty, with the job failed by `messages`, when the window would
// show a box: no such file, a type it does not know, "não implementado."
// for .TXT, and the readers' errors (with a full stop).
std::optional<LoadedInput> load_legacy(platform::FileSystem& files, const std::string& path, bool monthly,
                                       char decimal_separator, BatchMessages& messages);

// Imports the dated file at `path` (absolute) as "&Importar..." does with
// `choices`; from a zip (`zip`, as input_source told it), its `member`
// (read_zip_member: the zip must list it), or its only series when
// `member` is empty. Empty, with the job failed by `messages`, on the
// readers' and analysis::day_selection::count_days's errors, for a zip
// without that member and for a zip of several series
// without a member.
std::optional<LoadedInput> load_dated(input::zip_archive::OpenZips& zips, const std::string& path, bool zip,
                                      const std::string& member, const analysis::ImportChoices& choices,
                                      BatchMessages& messages);

// Puts into `summary` what the load said beyond the values: an import's
// facts, the calendar days among a daily station file's missing slots, and
// whether the values are daily or monthly (the window's add_load_facts).
void add_load_facts(const LoadedInput& loaded, analysis::CurveSummary& summary);

}  // namespace cp::cli
