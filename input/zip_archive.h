// The zip files the agency's portal hands out: the daily-flow files are
// the members named vazoes_*.csv or vazoes_*.txt, also inside members that
// are zip files themselves (one per station in a download). Read with
// libzip, in memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zip_archive {

// True when `bytes` (a file's start) opens as a zip archive.
bool looks_like_zip(std::string_view bytes);

// The names of the daily-flow members of the zip `bytes`, in the archive's
// order: a member of a nested zip is named "<nested zip's name>:<its
// member's name>". Raises dated::DatedFileError "<file_name>: ..." for a
// zip that cannot be read.
std::vector<std::string> flow_member_names(std::string_view bytes, std::string_view file_name);

// The bytes of the member `name` (as flow_member_names gives it) of the zip
// `bytes`. Raises dated::DatedFileError "<file_name>: ..." when there is no
// such member or it cannot be read.
std::string read_member(std::string_view bytes, std::string_view name, std::string_view file_name);

}  // namespace zip_archive
