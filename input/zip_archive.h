// The zip files the agency's portal hands out: the daily-flow files are
// the members named vazoes_*.csv or vazoes_*.txt, also inside members that
// are zip files themselves (one per station in a download). Read with
// libzip through the file seam: opening a zip reads its central directory,
// and then only the members asked for; a nested zip is inflated in memory.
// docs/zip_download.md tells which members are taken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace zip_archive {

// True when `bytes` (a file's start) starts a zip archive: a local file
// header, or the end record of an archive with no member.
bool looks_like_zip(std::string_view bytes);

// The names of the daily-flow members of the zip `file`, in the archive's
// order: a member of a nested zip is named "<nested zip's name>:<its
// member's name>". Nested zips are inflated to look into them, the other
// members only to their first bytes. Raises dated::DatedFileError
// "<file_name>: ..." for a zip without such members, and
// "<file_name>[:<nested zip>...]: ..." for a zip that cannot be read, a
// nested zip that is encrypted or inflates past 1 GiB, or zips nested more
// than 4 deep; the file's input/output errors as they are.
std::vector<std::string> flow_member_names(platform::File& file, std::string_view file_name);

// True when `name` is one of flow_member_names(file) and read_member(file,
// name) reads that member; opens only the zips on its way. Raises the
// errors of those zips as flow_member_names does.
bool has_flow_member(platform::File& file, std::string_view name, std::string_view file_name);

// The bytes of the member `name` (as flow_member_names gives it) of the zip
// `file`, inflating only the nested zips on its way and the member. Raises
// dated::DatedFileError "<file_name>: ..." when there is no such member, and
// "<file_name>:<member>: ..." when it (or a zip on its way) cannot be read,
// is encrypted or inflates past 1 GiB; the file's input/output errors as
// they are.
std::string read_member(platform::File& file, std::string_view name, std::string_view file_name);

}  // namespace zip_archive
