/*
 * Builds comparable text keys for paths from what the FileSystem reports. FileKeys::key tries the
 * file's own identity first, then its folder's identity plus the name, and last the path text. The
 * middle form depends on ignores_case, which probes the folder by looking up a name in its other
 * letter case and keeps the answer. Compare keys taken while the same files exist, since creating
 * a missing file changes its key.
 */
#include "platform/files/file_keys.h"

#include <filesystem>

#include "common/path_text.h"
#include "platform/errors.h"

namespace cp::platform {
namespace {

std::string identity_text(const FileIdentity& identity) {
  return std::to_string(identity.device) + ':' + std::to_string(identity.inode);
}

// Whether `name` of `folder` is found as the same file under its name in
// the other letter case; empty when it has no letter or is not there.
std::optional<bool> found_in_other_case(FileSystem& files, const std::string& folder, const std::string& name) {
  std::string other = common::upper_case_letters(name);
  if (other == name) other = common::lower_case_letters(name);
  if (other == name) return std::nullopt;
  const std::optional<FileIdentity> found = files.identity(path_in(folder, name));
  if (!found) return std::nullopt;
  // A name missing in the other case gives an empty identity, which differs from `found`, so the
  // answer is false, not empty.
  return files.identity(path_in(folder, other)) == found;
}

}  // namespace

std::string absolute_normal(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // Normalising keeps a final slash: "/a/../b/" becomes "/b/", which the loop cuts to "/b".
  std::string normal = (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

bool FileKeys::ignores_case(const std::string& folder) {
  const std::optional<FileIdentity> identity = files_.identity(folder);
  if (!identity) return false;
  // Keyed by identity, so two spellings of one folder share one answer.
  const std::string known_as = identity_text(*identity);
  if (const auto known = ignores_case_.find(known_as); known != ignores_case_.end()) return known->second;
  std::optional<bool> ignores;
  try {
    for (const std::string& name : files_.list_directory(folder)) {
      ignores = found_in_other_case(files_, folder, name);
      if (ignores) break;
    }
  } catch (const Error&) {  // a folder it may not list: its own name tells
  }
  if (!ignores) {
    const std::string absolute = absolute_normal(folder);
    ignores = found_in_other_case(files_, common::folder_part(absolute), common::file_name_part(absolute));
  }
  // An undecided folder is stored as false too, so it is not listed again.
  return ignores_case_[known_as] = ignores.value_or(false);
}

std::optional<std::string> FileKeys::key(const std::string& path) {
  if (const std::optional<FileIdentity> identity = files_.identity(path)) {
    if (identity->kind == FileKind::other) return std::nullopt;
    return "file " + identity_text(*identity);
  }
  const std::string name = common::file_name_part(path);
  const std::string folder = common::folder_part(path);
  const std::optional<FileIdentity> folder_identity = files_.identity(folder);
  if (name.empty() || name == "." || name == ".." || !folder_identity ||
      folder_identity->kind != FileKind::directory)
    return "path " + absolute_normal(path);
  // On device 8, inode 42, a missing "Out.TXT" gives "in 8:42/out.txt" when case is ignored.
  return "in " + identity_text(*folder_identity) + '/' +
         (ignores_case(folder) ? common::lower_case_letters(name) : name);
}

}  // namespace cp::platform
