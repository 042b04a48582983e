// The zip files the agency's portal hands out: the daily-flow files are
// the members named vazoes_*.csv or vazoes_*.txt, also inside members that
// are zip files themselves (one per station in a download). Read with
// libzip through the file seam: opening a zip reads its central directory,
// and then only the members asked for; a nested zip is inflated in memory.
// docs/zip_download.md tells which members are taken and what is refused.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace cp::input::zip_archive {

// True when `bytes` (a file's start) starts a zip archive: a local file
// header, or the end record of an archive with no member.
bool looks_like_zip(std::string_view bytes);

// The zip files one run reads (the batch front end's inputs, or one import
// of the window), each opened at its first use and kept until this object
// goes: libzip reads a zip's central directory once, and each member is
// then found by its name and read where its entry says, so that reading
// the k-th member of a zip of thousands touches no other entry. Between
// two calls a zip's file is closed (a run may name thousands of zips) and
// opened again for the next. A zip whose members overlap is refused when it
// is opened. Thread-safe: the batch's tasks share one, and the reads of one
// zip happen one at a time. A zip that changes during the run is not seen
// to change.
class OpenZips {
 public:
  // Requires: `files` outlives this object.
  explicit OpenZips(platform::FileSystem& files);
  ~OpenZips();
  OpenZips(const OpenZips&) = delete;
  OpenZips& operator=(const OpenZips&) = delete;

  // The file system the zips, and the other dated files, are read through.
  platform::FileSystem& files() { return files_; }

  // The names of the daily-flow members of the zip at `path`, named
  // `file_name` in messages, in the archive's order: a member of a nested
  // zip is named "<nested zip's name>:<its member's name>". Nested zips are
  // inflated to look into them, the other members only to their first
  // bytes. Raises dated::DatedFileError "<file_name>: ..." for a zip
  // without such members, and "<file_name>[:<nested zip>...]: ..." for a
  // zip that cannot be read, whose members overlap, a nested zip that is
  // encrypted or inflates past 1 GiB, or zips nested more than 4 deep; the
  // file's input/output errors as they are.
  std::vector<std::string> flow_member_names(const std::string& path, std::string_view file_name);

  // True when `name` is one of flow_member_names(path) and read_member(path,
  // name) reads that member; inflates only the zips on its way. Raises the
  // errors of those zips as flow_member_names does.
  bool has_flow_member(const std::string& path, std::string_view name, std::string_view file_name);

  // read_member(path, name) when has_flow_member(path, name), else empty:
  // both in one walk, each zip on the member's way inflated once. Raises as
  // read_member does.
  std::optional<std::string> read_flow_member(const std::string& path, std::string_view name,
                                              std::string_view file_name);

  // The bytes of the member `name` (as flow_member_names gives it) of the
  // zip at `path`, inflating only the nested zips on its way and the
  // member, whose buffer grows with what it inflates to, whatever it
  // declares. Raises dated::DatedFileError "<file_name>: ..." when there is
  // no such member, and "<file_name>:<member>: ..." when it (or a zip on its
  // way) cannot be read, is encrypted or inflates past 1 GiB (as soon as it
  // passes); the file's input/output errors as they are.
  std::string read_member(const std::string& path, std::string_view name, std::string_view file_name);

 private:
  class Zip;

  // The zip at `path`, opened at its first use.
  std::shared_ptr<Zip> zip(const std::string& path, std::string_view file_name);

  platform::FileSystem& files_;
  std::mutex mutex_;  // over zips_
  std::map<std::string, std::shared_ptr<Zip>> zips_;
};

}  // namespace cp::input::zip_archive
