// The zip files the agency's portal hands out: the daily-flow files are
// the members named vazoes_*.csv or vazoes_*.txt, also inside members that
// are zip files themselves (one per station in a download). Read with
// libzip, in memory; docs/zip_download.md tells which members are taken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zip_archive {

// True when `bytes` (a file's start) starts a zip archive: a local file
// header, or the end record of an archive with no member.
bool looks_like_zip(std::string_view bytes);

// The names of the daily-flow members of the zip `bytes`, in the archive's
// order: a member of a nested zip is named "<nested zip's name>:<its
// member's name>". Nested zips are inflated to look into them, the other
// members only to their first bytes. Raises dated::DatedFileError
// "<file_name>: ..." for a zip without such members, and
// "<file_name>[:<nested zip>...]: ..." for a zip that cannot be read, a
// nested zip that is encrypted or inflates past 1 GiB, or zips nested more
// than 4 deep.
std::vector<std::string> flow_member_names(std::string_view bytes, std::string_view file_name);

// The bytes of the member `name` (as flow_member_names gives it) of the zip
// `bytes`, inflating only the nested zips on its way and the member. Raises
// dated::DatedFileError "<file_name>: ..." when there is no such member, and
// "<file_name>:<member>: ..." when it (or a zip on its way) cannot be read,
// is encrypted or inflates past 1 GiB.
std::string read_member(std::string_view bytes, std::string_view name, std::string_view file_name);

}  // namespace zip_archive
