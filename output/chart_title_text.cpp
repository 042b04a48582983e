#include "output/chart_title_text.h"

#include "common/path_text.h"

namespace cp::output::chart_title_text {
namespace {

// Where the last zip member's name starts: after the last ":" that follows
// a ".zip" of any case; 0 when there is none.
std::size_t member_start(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t colon = path.find(':'); colon != std::string_view::npos; colon = path.find(':', colon + 1)) {
    if (colon < 4) continue;
    const std::string extension = common::lower_case_letters(path.substr(colon - 4, 4));
    if (extension == ".zip") start = colon + 1;
  }
  return start;
}

}  // namespace

std::string input_title(std::string_view input_path) {
  return common::file_name_part(input_path.substr(member_start(input_path)));
}

std::string station_title(const analysis::ImportFacts& facts, std::string_view input_path) {
  std::string title = facts.station_code;
  if (!facts.station_code.empty() && !facts.station_name.empty()) title += " \u2013 ";
  title += facts.station_name;
  if (title.empty()) return input_title(input_path);
  if (!facts.river.empty()) title += " (" + facts.river + ")";
  return title;
}

}  // namespace cp::output::chart_title_text
