/*
 * Reads and parses the named members one after another and keeps only a summary of each, so that
 * one unreadable series does not stop the others from being listed.
 */
#include "input/series_outline.h"

#include "input/dated_error.h"
#include "input/dated_file.h"

namespace cp::input::dated {

std::vector<SeriesOutline> outline_series(zip_archive::OpenZips& zips, const std::string& path,
                                          const std::vector<std::string>& members) {
  std::vector<SeriesOutline> outlines;
  outlines.reserve(members.size());
  for (const std::string& member : members) {
    SeriesOutline outline{member, {}, {}, std::nullopt, std::nullopt, {}};
    try {
      // This throws before any field below is set, so a refused member keeps only its name and the
      // message.
      const DailySeries series = parse_series(read_series_text(zips, path, member), ReadChoices());
      outline.station_code = series.station_code;
      outline.station_name = series.station_name;
      // A series without flows has no last day to give.
      if (!series.flows.empty()) {
        outline.first_day = series.first_day;
        outline.last_day = series.last_day();
      }
    } catch (const DatedFileError& error) {
      outline.error = error.what();
    }
    outlines.push_back(std::move(outline));
  }
  return outlines;
}

}  // namespace cp::input::dated
