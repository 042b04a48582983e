// The batch front end reaches its files only through the file seam: a
// report to standard output opens no file but the input, and whether an
// output option names a folder is asked of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/batch_run.h"
#include "cli/curve_images.h"
#include "platform/errors.h"
#include "support/batch_fixture.h"

namespace {

// Records each file opened; one in the temporary folder fails as a
// medium's fault does.
class OpenedFiles final : public platform::ForwardingFileSystem {
 public:
  OpenedFiles(platform::FileSystem& real, std::string work_root)
      : ForwardingFileSystem(real), work_root_(std::move(work_root)) {}
  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override {
    opened.push_back(path);
    if (path.starts_with(work_root_)) throw platform::InOutError(23);
    return ForwardingFileSystem::open(path, mode);
  }
  std::vector<std::string> opened;

 private:
  std::string work_root_;
};

// Shows `folder`, which is not on the disk, as an existing folder.
class ImaginedFolder final : public platform::ForwardingFileSystem {
 public:
  ImaginedFolder(platform::FileSystem& real, std::string folder)
      : ForwardingFileSystem(real), folder_(std::move(folder)) {}
  bool is_directory(const std::string& path) override {
    return path == folder_ || ForwardingFileSystem::is_directory(path);
  }

 private:
  std::string folder_;
};

using BatchFileSeam = BatchFixture;

TEST_F(BatchFileSeam, AReportToStandardOutputOpensNoFileButTheInput) {
  const std::string station = worked_example_station();
  OpenedFiles seam(files, engine_root.path());
  const auto parsed = parse_batch_options(seam, {"-o", "-", station});
  ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed));
  std::ostringstream out, err;

  const int status = run_batch(std::get<BatchOptions>(parsed), out, err, seam, '.', engine_root.path());

  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(out.str().starts_with("Arquivo de Entrada: " + station + "\r\n"));
  EXPECT_EQ(seam.opened, std::vector<std::string>{station});
  EXPECT_TRUE(std::filesystem::is_empty(engine_root.path()));
}

TEST_F(BatchFileSeam, WhetherAnOutputNamesAFolderIsAskedOfTheFileSystem) {
  const std::string folder = temp.file("saida");
  ImaginedFolder seam(files, folder);

  std::vector<std::string> options = {"-o", "--csv"};
  if (curve_images_available()) options.push_back("--grafico");
  for (const std::string& option : options) {
    SCOPED_TRACE(option);
    const auto through_seam = parse_batch_options(seam, {option, folder, "a/A.DSC", "b/B.DSC"});
    const auto on_disk = parse_batch_options(files, {option, folder, "a/A.DSC", "b/B.DSC"});
    EXPECT_TRUE(std::holds_alternative<BatchOptions>(through_seam));
    EXPECT_TRUE(std::holds_alternative<std::string>(on_disk));
  }
  EXPECT_EQ(output_path(seam, folder, "a/POSTO.DSC", ".TXT"), folder + "/POSTO.TXT");
  EXPECT_EQ(output_path(files, folder, "a/POSTO.DSC", ".TXT"), folder);
}

}  // namespace
