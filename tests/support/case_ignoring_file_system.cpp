/*
 * Each operation resolves its path through a fresh listing of the folder, then hands the result to
 * the wrapped file system, so no name is remembered between calls.
 */
#include "support/case_ignoring_file_system.h"

#include "common/path_text.h"
#include "platform/errors.h"

using namespace cp;

namespace test_support {

std::string CaseIgnoringFileSystem::found(const std::string& path) {
  // Only the file name is matched without case; the folder goes to the target as spelled.
  const std::string folder = common::folder_part(path);
  const std::string name = common::lower_case_letters(common::file_name_part(path));
  // A folder that cannot be listed leaves the path as given, and the operation that follows
  // decides the outcome.
  try {
    for (const std::string& entry : target().list_directory(folder))
      if (common::lower_case_letters(entry) == name) return platform::path_in(folder, entry);
  } catch (const platform::Error&) {
  }
  return path;
}

std::unique_ptr<platform::File> CaseIgnoringFileSystem::open(const std::string& path, platform::OpenMode mode) {
  return target().open(found(path), mode);
}

void CaseIgnoringFileSystem::remove(const std::string& path) { target().remove(found(path)); }

// The destination is resolved too: with b.dbf present, renaming to B.DBF targets b.dbf, not a
// second entry differing only in case.
void CaseIgnoringFileSystem::rename(const std::string& from, const std::string& to) {
  target().rename(found(from), found(to));
}

bool CaseIgnoringFileSystem::is_existing_file(const std::string& path) {
  return target().is_existing_file(found(path));
}

bool CaseIgnoringFileSystem::is_directory(const std::string& path) { return target().is_directory(found(path)); }

platform::FileStatus CaseIgnoringFileSystem::status(const std::string& path) { return target().status(found(path)); }

std::optional<platform::FileIdentity> CaseIgnoringFileSystem::identity(const std::string& path) {
  return target().identity(found(path));
}

void CaseIgnoringFileSystem::truncate(const std::string& path, std::uint64_t size) {
  target().truncate(found(path), size);
}

}  // namespace test_support
