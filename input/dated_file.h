// The dated files by their content: Hidroweb, USGS RDB, GRDC, a plain CSV
// of dates and values, or a zip of Hidroweb files, whatever the file's
// extension. Reads a file through the file system and hands it to its
// reader; a zip holds one series per daily-flow member.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/daily_series.h"
#include "platform/files/file_system.h"

namespace dated {

enum class Format { hidroweb, usgs_rdb, grdc, date_value_csv, zip };

// The format of a file whose content starts with `bytes`; empty for none.
std::optional<Format> recognise(std::string_view bytes);

// The choices made at reading: the Hidroweb consistency levels in order of
// preference (--nivel 2,1).
struct ReadChoices {
  std::vector<int> levels = {2, 1};
};

// True when the file at `path` exists and its content is one of the
// formats. Raises the file's input/output errors.
bool is_dated_file(platform::FileSystem& files, const std::string& path);

// The series of the dated file at `path`: for a zip its daily-flow members'
// names (zip_archive::flow_member_names), for another format one empty
// name. Raises DatedFileError "<file>: ..." for a file of no known format,
// and the file's input/output errors.
std::vector<std::string> series_names(platform::FileSystem& files, const std::string& path);

// Reads the series `member` (empty for a file that is not a zip) of the
// dated file at `path`, named in messages by its file name (and member).
// Raises the reader's DatedFileError and the file's input/output errors.
DailySeries read_series(platform::FileSystem& files, const std::string& path, const std::string& member,
                        const ReadChoices& choices);

}  // namespace dated
