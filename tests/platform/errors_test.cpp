/*
 * Checks the codes and messages the error types carry, and how errno values become the codes that
 * InOutError puts into words. Three of the tests walk a table of cases, with a trace that names
 * the row when one fails. They share no state, and only the errno test needs a folder on disk,
 * because there the path matters as well as the number.
 */
#include "platform/errors.h"

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using platform::EngineError;
using platform::EngineInitError;
using platform::InOutError;

// A code without a sentence of its own falls back to "I/O error " and its decimal number, so 23
// reads "I/O error 23".
TEST(InOutError, MessageByCode) {
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {2, "File not found"},          {3, "Invalid filename"},
      {4, "Too many open files"},     {5, "File access denied"},
      {15, "Invalid drive"},          {100, "Read beyond end of file"},
      {101, "Disk full"},             {106, "Invalid numeric input"},
      {23, "I/O error 23"},           {1, "I/O error 1"},
      {103, "I/O error 103"},         {154, "I/O error 154"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const InOutError error(c.code);
    EXPECT_EQ(error.code(), c.code);
    EXPECT_STREQ(error.what(), c.message);
  }
}

// Given texts are joined by ". " and leave the number to code() alone; with none, the code is
// padded to four hexadecimal digits, so 0x0001 reads "$0001".
TEST(EngineError, TextsJoinedOrTheCodeInHexadecimal) {
  const struct {
    int code;
    std::vector<std::string> texts;
    const char* message;
  } cases[] = {
      {0x2a04, {}, "Engine error $2a04"},
      {0x0001, {}, "Engine error $0001"},
      {0x2c08, {"Key violation"}, "Key violation"},
      {0x2904,
       {"Unknown database format", "File: C:\\ARQTMP1.DBF"},
       "Unknown database format. File: C:\\ARQTMP1.DBF"},
      {0x2501, {"a", "b", "c"}, "a. b. c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const EngineError error(c.code, c.texts);
    EXPECT_EQ(error.code(), c.code);
    EXPECT_STREQ(error.what(), c.message);
  }
}

TEST(EngineInitError, NamesTheCodeInHexadecimal) {
  EXPECT_STREQ(EngineInitError(0x2109).what(),
               "An error occurred while attempting to initialize the database engine "
               "(error $2109)");
}

TEST(IoCodeFromErrno, MapsTheSystemsErrorsToTheRuntimesCodes) {
  test_support::TempDir dir;
  const std::string in_existing_directory = dir.file("posto.dsc");
  // This folder is never made, which alone separates the two ENOENT rows: 2 where the file's
  // folder exists, 3 where it does not.
  const std::string in_missing_directory = dir.file("missing/posto.dsc");
  const struct {
    int error_number;
    const std::string& path;
    int code;
  } cases[] = {
      {ENOENT, in_existing_directory, 2},
      {ENOENT, in_missing_directory, 3},
      {ENOTDIR, in_existing_directory, 3},
      {EMFILE, in_existing_directory, 4},
      {ENFILE, in_existing_directory, 4},
      {EACCES, in_existing_directory, 5},
      {EROFS, in_existing_directory, 5},
      {EISDIR, in_existing_directory, 5},
      {ENOSPC, in_existing_directory, 101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.error_number) + " on " + c.path);
    EXPECT_EQ(platform::io_code_from_errno(c.error_number, c.path), c.code);
  }
}

}  // namespace
