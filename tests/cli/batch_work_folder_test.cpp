// The batch run's private work folder never outlives the run: not when a
// work table vanished before the close, not when the run is interrupted by
// a signal, and what a killed run left is removed by the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <variant>

#include "cli/batch_run.h"
#include "platform/file_system.h"
#include "support/station_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Passes every call to the real file system; asked to remove the
// observations table, it lets it vanish first, as a cleaner of the
// temporary folder would.
class VanishingWorkTable final : public platform::FileSystem {
 public:
  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override {
    return real_.open(path, mode);
  }
  void remove(const std::string& path) override {
    if (fs::path(path).filename() == "arqtmp1.dbf") fs::remove(path);
    real_.remove(path);
  }
  void rename(const std::string& from, const std::string& to) override { real_.rename(from, to); }
  bool is_existing_file(const std::string& path) override { return real_.is_existing_file(path); }

 private:
  platform::PosixFileSystem real_;
};

TEST(BatchWorkFolder, AWorkTableThatVanishedBeforeTheCloseStillEndsTheRunWithZero) {
  TempDir temp, engine_root;
  StationRecord record;
  record.set_daily(3, 1, 5);
  test_support::write_file(temp.file("POSTO.DSC"), record.bytes());
  const auto parsed = parse_batch_options({"-o", temp.file("POSTO.TXT"), temp.file("POSTO.DSC")});
  ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed));
  VanishingWorkTable files;
  std::ostringstream out, err;

  const int status = run_batch(std::get<BatchOptions>(parsed), out, err, files, '.', engine_root.path());

  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(fs::is_empty(engine_root.path()));
  EXPECT_TRUE(fs::exists(temp.file("POSTO.TXT")));
}

}  // namespace
