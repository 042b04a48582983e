// What a dossier (--estudo) says of where and when it was made: the
// program's name and version, and the day, taken from SOURCE_DATE_EPOCH
// when it is set (so that a build or a test makes the same bytes again),
// else today's, in UTC.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "output/study_dossier.h"

namespace cp::cli {

// The day of `seconds` since 1970 in UTC, "2026-12-31".
std::string day_text(std::time_t seconds);

// SOURCE_DATE_EPOCH's seconds when it holds a whole number of seconds
// from 0 on; empty otherwise.
std::optional<std::time_t> source_date_epoch();

// version_text() and day_text of source_date_epoch(), else of now.
output::study_dossier::Stamp study_stamp();

}  // namespace cp::cli
