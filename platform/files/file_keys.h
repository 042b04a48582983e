// Which paths name one file, as the system will see them: a key per path
// that two paths share exactly when they name the same file, or will once
// it is written, through links, "..", other spellings and the letter case a
// case-ignoring file system (a FAT stick, a Windows or macOS share) does not
// tell apart. Asked of a FileSystem; keeps what it learnt of each folder.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace cp::platform {

// `path` made absolute (against the current folder) and lexically normal,
// without a final "/" but at the root; as given, made normal, when the
// current folder cannot be known. Raises nothing.
std::string absolute_normal(const std::string& path);

class FileKeys {
 public:
  // Requires: `files` outlives this object.
  explicit FileKeys(FileSystem& files) : files_(files) {}

  // The key of `path`: for an existing file (or folder), its device and
  // inode, a link followed; for a missing one, its folder's device and
  // inode and its name, the name in lower case (common::lower_case_letters)
  // when that folder's file system ignores case; when the folder is missing
  // too, the path made absolute and lexically normal. Empty for a device, a
  // FIFO or another file that is no regular file nor folder: what is
  // written to it replaces nothing. Raises nothing.
  std::optional<std::string> key(const std::string& path);

  // True when the file system of the existing folder `folder` ignores the
  // letter case of names: an entry of it (else the folder itself, in its
  // parent) is found under its name in the other case as the same file.
  // False when no entry nor the folder's own name has a letter.
  bool ignores_case(const std::string& folder);

 private:
  FileSystem& files_;
  std::map<std::string, bool> ignores_case_;  // by the folder's identity
};

}  // namespace cp::platform
