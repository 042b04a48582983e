// The batch front end on files that are not plain ones: inputs that are a
// FIFO or a device, and outputs written over links, devices and files whose
// permission bits must stay.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/batch_run.h"
#include "support/batch_fixture.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

class BatchFiles : public BatchFixture {
 protected:
  // Runs the batch front end in a child process, which is killed when it has
  // not ended within `seconds`: an input that blocks the run fails the test
  // instead of stopping the suite. Only the status and standard error come
  // back.
  BatchResult run_with_deadline(const std::vector<std::string>& arguments, int seconds) {
    const auto parsed = cli::parse_batch_options(files, arguments);
    EXPECT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed));
    int channel[2];
    EXPECT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      std::ostringstream out, err;
      const int status = cli::run_batch(std::get<cli::BatchOptions>(parsed), out, err, files, '.', engine_root.path());
      const std::string said = err.str();
      if (::write(channel[1], said.data(), said.size()) < 0) ::_exit(100);
      ::_exit(status);
    }
    ::close(channel[1]);
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd ready{channel[0], POLLIN, 0};
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
        ::kill(child, SIGKILL);
        ADD_FAILURE() << "the run did not end within " << seconds << " s";
        break;
      }
      char piece[4096];
      const ssize_t got = ::read(channel[0], piece, sizeof piece);
      if (got <= 0) break;
      said.append(piece, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int child_status = 0;
    ::waitpid(child, &child_status, 0);
    // A killed run leaves its work folder; the test has failed already.
    for (const auto& entry : fs::directory_iterator(engine_root.path())) fs::remove_all(entry.path());
    return {WIFEXITED(child_status) ? WEXITSTATUS(child_status) : -1, "", said};
  }
};

TEST_F(BatchFiles, OnlyARegularFileIsASeriesFile) {
  ASSERT_EQ(::mkfifo(temp.file("CANO.DSC").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", temp.file("ZEROS.DES"));
  fs::create_directory(temp.file("PASTA.DSC"));

  fs::create_directory(temp.file("saida"));

  for (const char* name : {"CANO.DSC", "ZEROS.DES", "PASTA.DSC"}) {
    const BatchResult result = run_with_deadline({"-o", temp.file("saida/"), temp.file(name)}, 10);
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_EQ(result.err, temp.file(name) + " não é um arquivo comum.\n");
  }
  EXPECT_EQ(fs::symlink_status(temp.file("CANO.DSC")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_empty(temp.file("saida")));
}

// Report, CSV and summary CSV, each written through a link onto a file of
// its own permission bits.
TEST_F(BatchFiles, EveryOutputKeepsTheLinkAndTheBitsItIsWrittenOver) {
  const std::string input = worked_example_station();
  fs::create_directory(temp.file("alvos"));
  for (const char* name : {"R.TXT", "T.csv", "S.csv"}) {
    write_file(temp.file("alvos/") + name, "old");
    ASSERT_EQ(::chmod((temp.file("alvos/") + name).c_str(), 0600), 0);
    fs::create_symlink(std::string("alvos/") + name, temp.file(name));
  }

  const BatchResult result = run({"-o", temp.file("R.TXT"), "--csv", temp.file("T.csv"), "--csv-resumo",
                                  temp.file("S.csv"), input});

  EXPECT_EQ(result.status, 0) << result.err;
  for (const char* name : {"R.TXT", "T.csv", "S.csv"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_symlink(temp.file(name)));
    EXPECT_NE(read_file(temp.file(name)), "old");
    EXPECT_EQ(fs::status(temp.file(name)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
  EXPECT_EQ(read_file(temp.file("T.csv")).substr(0, 21), "vazao;nobs;frel;facu\n");
}

// The device is made in the test's folder: a fault must never replace the
// machine's own /dev/full.
TEST_F(BatchFiles, AReportOntoAFullDeviceIsWrittenThereAndItsErrorSaid) {
  const std::string input = worked_example_station();
  const std::string full_device = temp.file("full");
  if (::mknod(full_device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "devices cannot be made here (not root, or no CAP_MKNOD)";

  const BatchResult result = run({"-o", full_device, input});

  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, input + ": Disk full.\n");
  EXPECT_EQ(fs::symlink_status(full_device).type(), fs::file_type::character);
}

}  // namespace
