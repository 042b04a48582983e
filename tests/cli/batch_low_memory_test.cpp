// A picture run in little memory (an address-space limit, ulimit -v) ends:
// whether the pictures' module does not fit, Qt's drawing thread cannot
// start or the drawing has no room, the run says "Memória insuficiente para
// concluir o comando." and ends with 1, and when the pictures do not fit it
// writes its other outputs; with room enough, it draws the picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/running_child.h"
#include "support/station_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ChildProcess;
using test_support::TempDir;

// The outcome of one run under an address-space limit.
struct LimitedRun {
  int status;
  std::string err;
};

// Runs `--csv CSV --grafico PNG` on `input` under an address-space limit
// of `kilobytes`; a run that has not ended after a minute is killed
// (SIGKILL), so a hang fails the test instead of stopping it.
LimitedRun run_limited(const TempDir& temp, const std::string& input, int kilobytes) {
  const std::string command = "ulimit -v " + std::to_string(kilobytes) + " && exec timeout -s KILL 60 " +
                              CP_CLI_EXECUTABLE + " --csv " + temp.file("curva.csv") + " --grafico " +
                              temp.file("curva.png") + " " + input + " 2>" + temp.file("erros.txt");
  ChildProcess run("/bin/sh", {"-c", command}, {{"TMPDIR", temp.file("tmp")}});
  const int status = run.wait();
  return {status, test_support::read_file(temp.file("erros.txt"))};
}

TEST(BatchLowMemory, APictureRunInLittleMemoryEndsSayingSoAndWritesTheRest) {
  const TempDir inputs;
  StationRecord record;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 28; ++day) record.set_daily(month, day, month * 100 + day);
  test_support::write_file(inputs.file("POSTO.DSC"), record.bytes());
  const std::string out_of_memory = "Memória insuficiente para concluir o comando.";

  int refused = 0;
  bool drawn = false;
  for (int megabytes = 40; megabytes <= 600 && !drawn; megabytes += 20) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB");
    const TempDir temp;
    fs::create_directory(temp.file("tmp"));

    const LimitedRun run = run_limited(temp, inputs.file("POSTO.DSC"), megabytes * 1024);

    ASSERT_TRUE(WIFEXITED(run.status)) << "wait status " << run.status << ", messages: " << run.err;
    if (WEXITSTATUS(run.status) == 2 && run.err.find("sem Qt") != std::string::npos)
      GTEST_SKIP() << "This build draws no pictures.";
    if (WEXITSTATUS(run.status) == 0) {
      drawn = fs::file_size(temp.file("curva.png")) > 0;
      EXPECT_TRUE(drawn);
      EXPECT_TRUE(fs::exists(temp.file("curva.csv")));
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
      EXPECT_NE(run.err.find(out_of_memory), std::string::npos) << run.err;
      EXPECT_FALSE(fs::exists(temp.file("curva.png")));
      // Said without the input's name, the pictures did not fit and the
      // input's other outputs are written; said with it, the input itself
      // ran out of memory (how far it got depends on the libraries' size).
      if (run.err == out_of_memory + "\n") {
        ++refused;
        EXPECT_TRUE(fs::exists(temp.file("curva.csv")));
      }
    }
    EXPECT_TRUE(fs::is_empty(temp.file("tmp"))) << "work folder left behind";
  }
  EXPECT_GT(refused, 0);
  EXPECT_TRUE(drawn);
}

}  // namespace
