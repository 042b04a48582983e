/*
 * Checks, on plain strings and without touching the disk, how a path is split into file name and
 * extension and how the extension is replaced.
 */
#include "common/path_text.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
  const char* path;
  const char* file_name;
  const char* extension;
};

TEST(PathText, FileNamePartAndExtension) {
  // A dot in a folder name does not count, and ".DES" is all extension, unlike in std::filesystem.
  const PathCase cases[] = {
      {"/dados/POSTO.DSC", "POSTO.DSC", ".DSC"},
      {"/dados/posto.dsc", "posto.dsc", ".dsc"},
      {"/dados.v1/POSTO", "POSTO", ""},
      {"POSTO", "POSTO", ""},
      {"/dados/A.B.C", "A.B.C", ".C"},
      {"", "", ""},
      {"/dados/", "", ""},
      {"/dados/.DES", ".DES", ".DES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(common::file_name_part(c.path), c.file_name);
    EXPECT_EQ(common::extension_of(c.path), c.extension);
  }
}

// Only the last extension is replaced; without one, the new one is appended.
TEST(PathText, ChangeExtension) {
  EXPECT_EQ(common::change_extension("POSTO.DSC", ".TXT"), "POSTO.TXT");
  EXPECT_EQ(common::change_extension("POSTO", ".TXT"), "POSTO.TXT");
  EXPECT_EQ(common::change_extension("A.B.C", ".TXT"), "A.B.TXT");
  EXPECT_EQ(common::change_extension("", ".TXT"), ".TXT");
}

}  // namespace
