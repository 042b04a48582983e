#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

using namespace cp;

namespace {

// With standard output closed by the shell, a file the run opens would take
// descriptor 1 and receive what is meant for standard output. Held, it
// stays apart, and writes to standard output fail.
TEST(StandardStreams, AClosedStandardOutputTakesNoFileAndFailsItsWrites) {
  const test_support::TempDir temp;
  const std::string table = temp.file("arqtmp1.dbf");
  EXPECT_EXIT(
      {
        ::close(1);
        cli::prepare_standard_streams();
        const int file = ::open(table.c_str(), O_RDWR | O_CREAT, 0600);
        const bool apart = file > 2 && ::write(1, "x", 1) == -1;
        ::_exit(apart ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
