// The workbook written whole or not at all: a zip (.xlsx) at the path given,
// and on each failure (no scratch folder, a text too long for a cell, a
// full disk) the reason in one sentence, the file there before unchanged
// and nothing left in the scratch folder's parent. The cells themselves
// are read back by openpyxl in tests/cli/batch_workbook_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>

#include "output/workbook_file.h"
#include "platform/errors.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using output::workbook_file::Sheet;

class WorkbookFile : public ::testing::Test {
 protected:
  void write(platform::FileSystem& through, const std::vector<Sheet>& sheets) {
    output::workbook_file::write_workbook(through, path, sheets, scratch.path());
  }

  // The file there before is unchanged and the scratch folder gone.
  void expect_nothing_left() {
    EXPECT_EQ(test_support::read_file(path), "antes");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
  }

  test_support::TempDir folder;
  test_support::TempDir scratch;
  platform::PosixFileSystem files;
  const std::string path = folder.file("planilha.xlsx");
  const std::vector<Sheet> sheets = {{"curva", "vazao;nobs\n2;3\n"}, {"falhas", "inicio\n2001-01-01\n"}};
};

TEST_F(WorkbookFile, IsAZipInPlaceAndTheScratchFolderGone) {
  write(files, sheets);
  EXPECT_EQ(test_support::read_file(path).substr(0, 2), "PK");
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

TEST_F(WorkbookFile, EachFailureSaysWhyAndLeavesNothing) {
  test_support::write_file(path, "antes");
  test_support::FaultyFileSystem faulty(files);
  const std::string failure = "Não foi possível gravar a planilha " + path + ": ";

  faulty.fail_make_directory(platform::io_code::access_denied);
  EXPECT_THROW_MSG(write(faulty, sheets), platform::Error,
                   failure + "a pasta temporária " + scratch.path() +
                       " (TMPDIR) não recebeu a pasta de trabalho (File access denied)");
  expect_nothing_left();

  faulty.clear_faults();
  EXPECT_THROW_MSG(write(faulty, {{"vazoes_minimas", "parametros\n" + std::string(32768, 'x') + "\n"}}),
                   platform::Error,
                   failure + "um texto da tabela vazoes_minimas passa de 32767 caracteres, o mais que uma célula guarda");
  expect_nothing_left();

  faulty.fail_writes_after(10, platform::io_code::disk_full);
  EXPECT_THROW_MSG(write(faulty, sheets), platform::Error, failure + "Disk full");
  expect_nothing_left();
}

}  // namespace
