/*
 * Checks the text handling of paths: taking out the folder, name and extension, replacing the
 * extension, changing letter case, and building the stem of an output's name. The paths are only
 * strings, and the tests create no files.
 */
#include "common/path_text.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

struct PathCase {
  const char* path;
  const char* file_name;
  const char* extension;
};

// The extension runs from the last dot of the last component and keeps that dot. The dot in
// "/dados.v1/POSTO" belongs to a folder and does not count, while ".DES" is both the whole name
// and the extension.
TEST(PathText, FileNamePartAndExtension) {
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

// Only the last extension is replaced, and one is appended where there is none.
TEST(PathText, ChangeExtension) {
  EXPECT_EQ(common::change_extension("POSTO.DSC", ".TXT"), "POSTO.TXT");
  EXPECT_EQ(common::change_extension("POSTO", ".TXT"), "POSTO.TXT");
  EXPECT_EQ(common::change_extension("A.B.C", ".TXT"), "A.B.TXT");
  EXPECT_EQ(common::change_extension("", ".TXT"), ".TXT");
}

// The slash is dropped except for the root, and a bare name gives "." rather than an empty folder.
TEST(PathText, FolderPart) {
  EXPECT_EQ(common::folder_part("/dados/POSTO.DSC"), "/dados");
  EXPECT_EQ(common::folder_part("dados/sub/POSTO.DSC"), "dados/sub");
  EXPECT_EQ(common::folder_part("/POSTO.DSC"), "/");
  EXPECT_EQ(common::folder_part("POSTO.DSC"), ".");
}

// In UTF-8 these accented letters are 0xC3 and a second byte that differs by 0x20 between cases: Ç
// is C3 87, ç is C3 A7. The signs × (C3 97) and ÷ (C3 B7) lie the same distance apart, so a plain
// shift over the range would turn one into the other.
TEST(PathText, LetterCaseOfAsciiAndLatin1LettersOnly) {
  EXPECT_EQ(common::lower_case_letters("VAZOES_T_123.TXT"), "vazoes_t_123.txt");
  EXPECT_EQ(common::upper_case_letters("vazoes_t_123.txt"), "VAZOES_T_123.TXT");
  EXPECT_EQ(common::lower_case_letters("AÇUDE ÀÉÎÕÜ ÞÝ"), "açude àéîõü þý");
  EXPECT_EQ(common::upper_case_letters("açude àéîõü þý"), "AÇUDE ÀÉÎÕÜ ÞÝ");
  // × and ÷ are no letters; ß and ÿ have no upper case in Latin-1; other
  // bytes, a lone 0xC3 at the end among them, stay as they are.
  EXPECT_EQ(common::lower_case_letters("×÷ß"), "×÷ß");
  EXPECT_EQ(common::upper_case_letters("×÷ÿ"), "×÷ÿ");
  EXPECT_EQ(common::upper_case_letters("a\xC3"), "A\xC3");
  EXPECT_EQ(common::lower_case_letters("€ 1-2"), "€ 1-2");
}

// A colon in the member separates nested archives. Each link loses its folders and extension and
// is joined by an underscore: "d.zip" with "pasta/12345.zip:sub/vazoes_1.txt" gives
// "d_12345_vazoes_1". An empty member adds nothing.
TEST(PathText, OutputStemsHoldNoColon) {
  struct Case {
    const char* path;
    const char* member;
    const char* stem;
  };
  const Case cases[] = {
      {"/dados/POSTO.DSC", "", "POSTO"},
      {"/dados/A.B.C", "", "A.B"},
      {"/dados.v1/POSTO", "", "POSTO"},
      {"/dados/jacarei.zip", "vazoes_C_58096000.csv", "jacarei_vazoes_C_58096000"},
      {"d.zip", "12345.zip:vazoes_C_12345.csv", "d_12345_vazoes_C_12345"},
      {"d.zip", "a.zip:b.zip:vazoes_1.txt", "d_a_b_vazoes_1"},
      {"d.zip", "pasta/12345.zip:sub/vazoes_1.txt", "d_12345_vazoes_1"},
      {"/dados/DOWNLOAD.ZIP", "sem_extensao:vazoes_5.TXT", "DOWNLOAD_sem_extensao_vazoes_5"},
  };
  for (const Case& c : cases) EXPECT_EQ(common::output_stem(c.path, c.member), c.stem) << c.path << " " << c.member;
}

}  // namespace
