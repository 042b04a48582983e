// The workbook written whole or not at all: a zip (.xlsx) at the path given,
// its numbers with a full stop under a decimal-comma locale too, and on each
// failure (no scratch folder, a text too long for a cell, a
// full disk) the reason in one sentence, the file there before unchanged
// and nothing left in the scratch folder's parent. The cells themselves
// are read back by openpyxl in tests/cli/batch_workbook_test.cpp.
#include <gtest/gtest.h>

#include <locale.h>
#include <zip.h>

#include <filesystem>
#include <stdexcept>

#include "output/workbook_file.h"
#include "platform/errors.h"
#include "support/comma_locale.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using output::workbook_file::Sheet;

// The member `name` of the zip `bytes`.
std::string zip_member(const std::string& bytes, const char* name) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (archive == nullptr) {
    if (source) zip_source_free(source);
    throw std::runtime_error("not a zip");
  }
  std::string member;
  if (zip_file_t* file = zip_fopen(archive, name, 0)) {
    char buffer[4096];
    for (zip_int64_t got; (got = zip_fread(file, buffer, sizeof buffer)) > 0;)
      member.append(buffer, static_cast<std::size_t>(got));
    zip_fclose(file);
  }
  zip_discard(archive);
  return member;
}

// The process's numbers in another locale for one test.
class NumericLocale {
 public:
  explicit NumericLocale(const char* name) : old_(setlocale(LC_NUMERIC, nullptr)) { set_ = setlocale(LC_NUMERIC, name); }
  ~NumericLocale() { setlocale(LC_NUMERIC, old_.c_str()); }
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;
  bool set() const { return set_ != nullptr; }

 private:
  std::string old_;
  const char* set_ = nullptr;
};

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

// libxlsxwriter prints its numbers with the C library's printf, which
// follows LC_NUMERIC: a comma there would make 2.5 read as a text.
TEST_F(WorkbookFile, NumbersHaveAFullStopWhateverTheLocale) {
  const test_support::TempDir locales;
  const std::string failure = test_support::make_comma_locale(locales.path());
  ASSERT_TRUE(failure.empty()) << failure;
  const test_support::ScopedEnvironment path_of_locales("LOCPATH", locales.path().c_str());
  {
    const NumericLocale comma(test_support::comma_locale);
    ASSERT_TRUE(comma.set());
    write(files, {{"curva", "vazao\n2.5\n1.5e-07\n"}});
  }
  const std::string sheet = zip_member(test_support::read_file(path), "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<v>2.5</v>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<v>1.5E-07</v>"), std::string::npos) << sheet;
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
