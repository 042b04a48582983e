// Which paths name one file: existing files by device and inode through
// links and other spellings, files not yet written by their folder and name,
// the name's letter case folded only where the folder's file system ignores
// it (a case-ignoring file system played by a fake over the real one).
#include "platform/files/file_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/case_ignoring_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;

class FileKeysTest : public ::testing::Test {
 protected:
  FileKeysTest() {
    test_support::write_file(temp.file("vazoes.csv"), "x");
    test_support::write_file(temp.file("outro.csv"), "x");
    fs::create_directory(temp.file("sub"));
    fs::create_symlink("vazoes.csv", temp.file("ligado.csv"));
    fs::create_hard_link(temp.file("vazoes.csv"), temp.file("sub/mesmo.csv"));
  }

  test_support::TempDir temp;
  platform::PosixFileSystem real;
  test_support::CaseIgnoringFileSystem case_ignoring{real};
};

TEST_F(FileKeysTest, PathsOfOneFileShareTheirKeyAndOthersDoNot) {
  platform::FileKeys keys(real);
  const std::optional<std::string> file = keys.key(temp.file("vazoes.csv"));
  ASSERT_TRUE(file);
  for (const char* same : {"ligado.csv", "sub/mesmo.csv", "sub/../vazoes.csv", "./vazoes.csv"})
    EXPECT_EQ(keys.key(temp.file(same)), file) << same;
  for (const char* other : {"outro.csv", "VAZOES.CSV", "sub", "sub/vazoes.csv"})
    EXPECT_NE(keys.key(temp.file(other)), file) << other;

  // Files not written yet: one folder and name, however spelt.
  const std::optional<std::string> missing = keys.key(temp.file("novo.csv"));
  ASSERT_TRUE(missing);
  EXPECT_EQ(keys.key(temp.file("sub/../novo.csv")), missing);
  EXPECT_EQ(keys.key(temp.file("./novo.csv")), missing);
  EXPECT_NE(keys.key(temp.file("NOVO.csv")), missing);
  EXPECT_NE(keys.key(temp.file("sub/novo.csv")), missing);
  // Nor their folder: the path made absolute and normal.
  EXPECT_EQ(keys.key(temp.file("falta/x.csv")), keys.key(temp.file("falta/../falta/x.csv")));
  EXPECT_NE(keys.key(temp.file("falta/x.csv")), keys.key(temp.file("falta/X.csv")));

  // A device replaces nothing: no key.
  EXPECT_EQ(keys.key("/dev/null"), std::nullopt);
}

TEST_F(FileKeysTest, WhereTheFileSystemIgnoresCaseSoDoTheKeys) {
  platform::FileKeys ignoring(case_ignoring);
  EXPECT_TRUE(ignoring.ignores_case(temp.path()));
  EXPECT_EQ(ignoring.key(temp.file("VAZOES.CSV")), ignoring.key(temp.file("vazoes.csv")));
  EXPECT_EQ(ignoring.key(temp.file("Novo.csv")), ignoring.key(temp.file("NOVO.CSV")));
  EXPECT_EQ(ignoring.key(temp.file("Ação.csv")), ignoring.key(temp.file("AÇÃO.CSV")));
  EXPECT_NE(ignoring.key(temp.file("Novo.csv")), ignoring.key(temp.file("outro.csv")));

  platform::FileKeys keys(real);
  EXPECT_FALSE(keys.ignores_case(temp.path()));
  // A folder of names without letters: its own name tells.
  fs::create_directory(temp.file("Dados"));
  test_support::write_file(temp.file("Dados/1234"), "x");
  EXPECT_TRUE(ignoring.ignores_case(temp.file("Dados")));
  EXPECT_FALSE(keys.ignores_case(temp.file("Dados")));
}

}  // namespace
