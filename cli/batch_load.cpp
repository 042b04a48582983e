/*
 * Reads one input into a LoadedInput in one of two ways: with the loader its extension calls for,
 * or as a dated series with the import choices. Both do their reading as a step of
 * BatchMessages::run, so that an error raised there fails the job and comes back as an empty
 * optional, with nothing half loaded handed on. add_load_facts later copies into a curve's summary
 * what the load found out beyond the values.
 */
#include "cli/batch_load.h"

#include <utility>

#include "analysis/day_selection.h"
#include "cli/batch_inputs.h"
#include "input/dated_file.h"
#include "input/des_file.h"
#include "input/open_input.h"
#include "output/report_file.h"

namespace cp::cli {

std::optional<LoadedInput> load_legacy(platform::FileSystem& files, const std::string& path, bool monthly,
                                       char decimal_separator, BatchMessages& messages) {
  LoadedInput loaded;
  loaded.input_path = path;
  loaded.proposed_report = output::report_file::proposed_name(path);
  const input::msdhd::StationValues station_values =
      monthly ? input::msdhd::StationValues::monthly : input::msdhd::StationValues::daily;
  std::string refusal;
  const input::open_input::Loader loader = input::open_input::loader_by_extension(files, path, station_values, refusal);
  if (!refusal.empty()) {
    messages.fail(refusal);
    return std::nullopt;
  }
  if (loader == input::open_input::Loader::plain_text) {
    messages.fail(input::open_input::not_implemented);
    return std::nullopt;
  }
  const bool read = messages.run([&] {
    if (loader == input::open_input::Loader::text_series) {
      loaded.flows.add(input::des::read_text_series(files, path, decimal_separator));
      return;
    }
    loaded.station_skipped = input::msdhd::read_station_file(
        files, path, station_values, [&loaded](std::span<const double> taken) { loaded.flows.add(taken); });
    // A text series has returned above, so it keeps the default step, daily, even when `monthly`
    // is true.
    loaded.step = monthly ? analysis::ValueStep::monthly : analysis::ValueStep::daily;
  });
  if (!read) return std::nullopt;
  return loaded;
}

std::optional<LoadedInput> load_dated(input::zip_archive::OpenZips& zips, const std::string& path, bool zip,
                                      const std::string& member, const analysis::ImportChoices& choices,
                                      BatchMessages& messages) {
  LoadedInput loaded;
  const bool read = messages.run([&] {
    std::string chosen = member;
    if (member.empty() && zip) {
      const std::vector<std::string> names = input::dated::series_names(zips, path);
      if (names.size() != 1) {
        messages.fail(path + ": arquivo zip com vários arquivos de vazões; escolha um (ZIP:membro)");
        return;
      }
      chosen = names.front();
    }
    // A member asked for goes through read_zip_member, which raises when the zip does not list it.
    // Otherwise `chosen` is the zip's only series, or empty for a file that is no zip.
    const input::dated::SeriesText text =
        member.empty() ? input::dated::read_series_text(zips, path, chosen) : read_zip_member(zips, path, member);
    // Read with the default levels first, as the import's dialog shows the
    // series, then again with the levels chosen.
    input::dated::DailySeries series = input::dated::parse_series(text, input::dated::ReadChoices());
    if (choices.reading.levels != input::dated::ReadChoices().levels)
      series = input::dated::parse_series(text, choices.reading);
    analysis::day_selection::CountedDays counted = analysis::day_selection::count_days(series, choices.counting);
    loaded.input_path = chosen.empty() ? path : path + ":" + chosen;
    loaded.proposed_report = output::report_file::proposed_import_name(path, chosen);
    loaded.facts = analysis::import_facts_of(series, counted, choices.counting);
    // The facts and the tally are made before `counted.flows` and `series` are moved from, as a
    // moved vector need not keep its values.
    loaded.flows.add(counted.flows);
    loaded.dated_flows = std::move(counted.flows);
    loaded.series = std::move(series);
    loaded.choices = choices.counting;
  });
  // The step also ends normally after its own fail() for a zip without a single series, and run()
  // then returns true; job_failed() catches that case.
  if (!read || messages.job_failed()) return std::nullopt;
  return loaded;
}

void add_load_facts(const LoadedInput& loaded, analysis::CurveSummary& summary) {
  summary.import = loaded.facts;
  summary.values = loaded.step;
  // Monthly values have no slots for days, and a text series has no `station_skipped`: both leave
  // the two counts of `summary` untouched.
  if (loaded.station_skipped && loaded.step == analysis::ValueStep::daily) {
    summary.missing_calendar_days = loaded.station_skipped->calendar_days;
    summary.missing_february_29 = loaded.station_skipped->february_29;
  }
}

}  // namespace cp::cli
