// The batch run leaves nothing in the temporary folder: not when a file
// there vanishes, not when the run is interrupted by a signal; the
// temporary files of its outputs go on a signal, and those of killed runs
// with the next run; Qt's runtime folder of a run with pictures goes with
// the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/batch_run.h"
#include "platform/files/file_system.h"
#include "support/running_child.h"
#include "support/station_file.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;
using test_support::ChildProcess;
using test_support::TempDir;
using test_support::wait_until;

// Passes every call to the real file system and counts the folders made.
class CountedFolders final : public platform::ForwardingFileSystem {
 public:
  explicit CountedFolders(platform::FileSystem& real) : ForwardingFileSystem(real) {}
  std::string create_unique_directory(const std::string& parent, const std::string& prefix) override {
    ++made;
    return ForwardingFileSystem::create_unique_directory(parent, prefix);
  }
  int made = 0;
};

// The batch front end keeps no work tables: a run makes no folder and
// leaves the temporary folder as it was. (A work table that vanished
// before the window's close: tests/app/work_tables_test.cpp.)
TEST(BatchWorkFolder, ARunMakesNoFolderAndEndsWithZero) {
  TempDir temp, engine_root;
  StationRecord record;
  record.set_daily(3, 1, 5);
  test_support::write_file(temp.file("POSTO.DSC"), record.bytes());
  platform::PosixFileSystem posix;
  CountedFolders files(posix);
  const auto parsed = cli::parse_batch_options(files, {"-o", temp.file("POSTO.TXT"), temp.file("POSTO.DSC")});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed));
  std::ostringstream out, err;

  const int status = cli::run_batch(std::get<cli::BatchOptions>(parsed), out, err, files, '.', engine_root.path());

  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(files.made, 0);
  EXPECT_TRUE(fs::is_empty(engine_root.path()));
  EXPECT_TRUE(fs::exists(temp.file("POSTO.TXT")));
}

// The folders that runs made in `root` (by the name every version gives
// them).
std::vector<fs::path> run_folders(const std::string& root) {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.path().filename().string().starts_with("curva-permanencia-")) folders.push_back(entry.path());
  return folders;
}

std::string small_station(const TempDir& temp) {
  StationRecord record;
  record.set_daily(1, 1, 3).set_daily(1, 2, 4);
  test_support::write_file(temp.file("CURTO.DSC"), record.bytes());
  return temp.file("CURTO.DSC");
}

// True while the process `pid` holds the file `path` open.
bool holds_open(pid_t pid, const std::string& path) {
  std::error_code error;
  for (fs::directory_iterator entry("/proc/" + std::to_string(pid) + "/fd", error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code link_error;
    if (fs::read_symlink(entry->path(), link_error) == path) return true;
  }
  return false;
}

class InterruptedBatch : public ::testing::Test {
 protected:
  // 20 000 years with a flow in each of the 372 daily slots: a read of 7.4
  // million observations.
  static void SetUpTestSuite() {
    inputs_ = new TempDir;
    StationRecord year;
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 31; ++day) year.set_daily(month, day, month * 100 + day + 0.5);
    std::ofstream file(inputs_->file("LONGO.DSC"), std::ios::binary);
    for (int count = 0; count < 20'000; ++count) file << year.bytes();
    ASSERT_TRUE(file.flush());
  }
  static void TearDownTestSuite() {
    delete inputs_;
    inputs_ = nullptr;
  }

  // The batch front end on the long station file, its temporary folder
  // `root`, stopped (SIGSTOP) while it reads the file.
  static std::unique_ptr<ChildProcess> stopped_while_reading(const TempDir& root) {
    const std::string input = inputs_->file("LONGO.DSC");
    auto child = std::make_unique<ChildProcess>(
        CP_CLI_EXECUTABLE, std::vector<std::string>{"--resumo", input},
        std::map<std::string, std::optional<std::string>>{{"TMPDIR", root.path()}});
    EXPECT_TRUE(wait_until([&] { return holds_open(child->pid(), input); })) << "the read never began";
    EXPECT_TRUE(child->stop()) << "the run ended before it could be interrupted";
    return child;
  }

  static TempDir* inputs_;
};

TempDir* InterruptedBatch::inputs_ = nullptr;

// The batch front end has no work folder: interrupted while it reads, it
// ends by the signal and has left nothing in the temporary folder. (The
// window's work folder on a signal: tests/gui/interrupt_close_test.cpp;
// the sweep of killed runs' folders: tests/platform/table/engine_test.cpp.)
TEST_F(InterruptedBatch, EachInterruptingSignalEndsTheRunBySignalAndLeavesNothing) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir root;
    const auto child = stopped_while_reading(root);

    child->send(signal);
    child->send(SIGCONT);
    const int status = child->wait();

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
    EXPECT_TRUE(fs::is_empty(root.path()));
  }
}

// The temporary files of outputs (".cp" and more) in `folder`.
std::vector<std::string> temporary_files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".cp")) names.push_back(entry.path().filename());
  return names;
}

std::size_t files_in(const std::string& folder) {
  std::error_code error;
  std::size_t count = 0;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) ++count;
  return count;
}

// Interrupted while 32 tasks write reports and CSV files, whichever is
// being made, written or renamed then, the run leaves none of their
// temporary files behind.
TEST(InterruptedOutputs, AnInterruptionDuringManyOutputsLeavesNoTemporaryFile) {
  const TempDir inputs;
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) {
    std::string years;
    for (int year = 0; year < 5; ++year) {
      StationRecord record;
      for (int day = 1; day <= 28; ++day) record.set_daily(1 + day % 12, day, 100 * i + 10 * year + day);
      years += record.bytes();
    }
    names.push_back(inputs.file(std::to_string(1000 + i) + ".DSC"));
    test_support::write_file(names.back(), years);
  }
  int interrupted = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const TempDir root, outputs;
    fs::create_directory(outputs.file("relatorios"));
    fs::create_directory(outputs.file("tabelas"));
    std::vector<std::string> arguments = {"--tarefas", "32", "-o", outputs.file("relatorios") + "/",
                                          "--csv", outputs.file("tabelas") + "/"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    ChildProcess run(CP_CLI_EXECUTABLE, arguments, {{"TMPDIR", root.path()}});
    EXPECT_TRUE(wait_until([&] { return files_in(outputs.file("relatorios")) >= 40; }));

    run.send(SIGINT);
    const int status = run.wait();

    // A run that ended before the signal came shows no interruption, but
    // must leave no temporary file either.
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "wait status " << status;
    if (WIFSIGNALED(status)) ++interrupted;
    EXPECT_EQ(temporary_files(outputs.file("relatorios")), std::vector<std::string>{});
    EXPECT_EQ(temporary_files(outputs.file("tabelas")), std::vector<std::string>{});
    EXPECT_EQ(run_folders(root.path()), std::vector<fs::path>{});
  }
  EXPECT_GT(interrupted, 0);
}

// A run killed outright leaves its temporary file, unlocked; the next run
// that writes into that folder removes it, but not one a live run holds.
TEST(InterruptedOutputs, TheNextRunRemovesTheTemporaryFilesOfKilledRunsButNotOfLiveOnes) {
  const TempDir root, inputs, outputs;
  const std::string killed = outputs.file(".cp-4194304-aZ09bY");
  const std::string live = outputs.file(".cp-4194305-Qw12Er");
  test_support::write_file(killed, "restos");
  test_support::write_file(live, "em uso");
  const int held = ::open(live.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

  ChildProcess next(CP_CLI_EXECUTABLE, {"-o", outputs.file("CURTO.TXT"), small_station(inputs)},
                    {{"TMPDIR", root.path()}});
  const int status = next.wait();

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_TRUE(fs::exists(outputs.file("CURTO.TXT")));
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(live));
  ::close(held);
}

// Without XDG_RUNTIME_DIR, Qt makes a "runtime-<user>" folder in the
// temporary folder for a picture; the run must not leave it there.
TEST(BatchPictures, QtsRuntimeFolderGoesWithTheRun) {
  const TempDir root, inputs;

  ChildProcess run(CP_CLI_EXECUTABLE, {"--grafico", inputs.file("curva.png"), small_station(inputs)},
                   {{"TMPDIR", root.path()}, {"XDG_RUNTIME_DIR", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}});
  const int status = run.wait();

  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "This build draws no pictures.";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_TRUE(fs::exists(inputs.file("curva.png")));
  EXPECT_TRUE(fs::is_empty(root.path()));
}

}  // namespace
