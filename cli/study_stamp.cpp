/*
 * Makes a dossier's stamp from the program's version and a UTC day, which the environment can fix
 * in place of the clock.
 */
#include "cli/study_stamp.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/program_version.h"

namespace cp::cli {

std::string day_text(std::time_t seconds) {
  // Rounds down rather than towards zero, so -1 second falls on 1969-12-31 and not on 1970-01-01.
  const std::chrono::year_month_day day(
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::from_time_t(seconds)));
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}

std::optional<std::time_t> source_date_epoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == '\0') return std::nullopt;
  long long seconds = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, seconds);
  // The whole text must be the number: "12abc" or a negative value counts as unset, and today's
  // date is used.
  if (error != std::errc() || stop != end || seconds < 0) return std::nullopt;
  return static_cast<std::time_t>(seconds);
}

output::study_dossier::Stamp study_stamp() {
  return {version_text(), day_text(source_date_epoch().value_or(std::time(nullptr)))};
}

}  // namespace cp::cli
