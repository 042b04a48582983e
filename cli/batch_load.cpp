#include "cli/batch_load.h"

#include <utility>

#include "analysis/day_selection.h"
#include "cli/batch_inputs.h"
#include "input/dated_file.h"
#include "input/des_file.h"
#include "input/open_input.h"
#include "output/report_file.h"

std::optional<LoadedInput> load_legacy(platform::FileSystem& files, const std::string& path, bool monthly,
                                       char decimal_separator, BatchMessages& messages) {
  LoadedInput loaded;
  loaded.input_path = path;
  loaded.proposed_report = report_file::proposed_name(path);
  const msdhd::StationValues station_values = monthly ? msdhd::StationValues::monthly : msdhd::StationValues::daily;
  std::string refusal;
  const open_input::Loader loader = open_input::loader_by_extension(files, path, station_values, refusal);
  if (!refusal.empty()) {
    messages.fail(refusal);
    return std::nullopt;
  }
  if (loader == open_input::Loader::plain_text) {
    messages.fail(open_input::not_implemented);
    return std::nullopt;
  }
  const bool read = messages.run([&] {
    if (loader == open_input::Loader::text_series) {
      loaded.values = des::read_text_series(files, path, decimal_separator);
      return;
    }
    msdhd::StationSeries station = msdhd::read_station_file(files, path, station_values);
    loaded.values = std::move(station.values);
    loaded.station_skipped = station.skipped;
    loaded.step = monthly ? ValueStep::monthly : ValueStep::daily;
  });
  if (!read) return std::nullopt;
  return loaded;
}

std::optional<LoadedInput> load_dated(zip_archive::OpenZips& zips, const std::string& path, const std::string& member,
                                      const ImportChoices& choices, BatchMessages& messages) {
  LoadedInput loaded;
  const bool read = messages.run([&] {
    std::string chosen = member;
    if (member.empty() && dated::is_zip_file(zips.files(), path)) {
      const std::vector<std::string> names = dated::series_names(zips, path);
      if (names.size() != 1) {
        messages.fail(path + ": arquivo zip com vários arquivos de vazões; escolha um (ZIP:membro)");
        return;
      }
      chosen = names.front();
    }
    const dated::SeriesText text =
        member.empty() ? dated::read_series_text(zips, path, chosen) : read_zip_member(zips, path, member);
    // Read with the default levels first, as the import's dialog shows the
    // series, then again with the levels chosen.
    dated::DailySeries series = dated::parse_series(text, dated::ReadChoices());
    if (choices.reading.levels != dated::ReadChoices().levels) series = dated::parse_series(text, choices.reading);
    day_selection::CountedDays counted = day_selection::count_days(series, choices.counting);
    loaded.input_path = chosen.empty() ? path : path + ":" + chosen;
    loaded.proposed_report = report_file::proposed_import_name(path, chosen);
    loaded.facts = import_facts_of(series, counted);
    loaded.values = std::move(counted.flows);
    loaded.series = std::move(series);
    loaded.choices = choices.counting;
  });
  if (!read || messages.job_failed()) return std::nullopt;
  return loaded;
}

void add_load_facts(const LoadedInput& loaded, CurveSummary& summary) {
  summary.import = loaded.facts;
  summary.values = loaded.step;
  if (loaded.station_skipped && loaded.step == ValueStep::daily) {
    summary.missing_calendar_days = loaded.station_skipped->calendar_days;
    summary.missing_february_29 = loaded.station_skipped->february_29;
  }
}
