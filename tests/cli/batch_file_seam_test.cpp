// The batch front end reaches its files only through the file seam: a
// report to standard output opens no file but the input, and whether an
// output option names a folder is asked of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
#include "dated_fixtures.h"
#include "support/batch_fixture.h"
#include "support/counting_files.h"
#include "support/zip_builder.h"

using namespace cp;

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
  const auto parsed = cli::parse_batch_options(seam, {"-o", "-", station});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed));
  std::ostringstream out, err;

  const int status = cli::run_batch(std::get<cli::BatchOptions>(parsed), out, err, seam, '.', engine_root.path());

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
  if (cli::curve_images_available()) options.push_back("--grafico");
  for (const std::string& option : options) {
    SCOPED_TRACE(option);
    const auto through_seam = cli::parse_batch_options(seam, {option, folder, "a/A.DSC", "b/B.DSC"});
    const auto on_disk = cli::parse_batch_options(files, {option, folder, "a/A.DSC", "b/B.DSC"});
    EXPECT_TRUE(std::holds_alternative<cli::BatchOptions>(through_seam));
    EXPECT_TRUE(std::holds_alternative<std::string>(on_disk));
  }
  EXPECT_EQ(cli::output_path(seam, folder, "a/POSTO.DSC", ".TXT"), folder + "/POSTO.TXT");
  EXPECT_EQ(cli::output_path(files, folder, "a/POSTO.DSC", ".TXT"), folder);
}

// A zip of a whole network, one zip per station as the portal makes them,
// is read about once in a run, not once per station: each input reads its
// own station's entry, never the zip's central directory again.
TEST_F(BatchFileSeam, AZipOfManyStationsIsReadAboutOnceInARun) {
  using namespace std::chrono;
  const dated_fixtures::KnownSeries series{2000y / 1, 2000y / 1,
                                           {{sys_days(2000y / 1 / 1), 10.5}, {sys_days(2000y / 1 / 2), 7}}};
  constexpr int stations = 120;
  std::vector<test_support::ZipMember> members;
  for (int i = 0; i < stations; ++i) {
    const std::string code = std::to_string(56110000 + i);
    members.push_back({code + ".zip", test_support::zip_of({{"vazoes_C_" + code + ".csv",
                                                             dated_fixtures::hidroweb_of({{2, series}}, code)}})});
  }
  const std::string zip = temp.file("rede.zip");
  test_support::write_file(zip, test_support::zip_of(members));
  const std::uint64_t size = std::filesystem::file_size(zip);

  for (const char* tasks : {"1", "4"}) {
    SCOPED_TRACE(tasks);
    test_support::CountingFiles seam(files, "/rede.zip");
    const auto parsed =
        cli::parse_batch_options(seam, {"--tarefas", tasks, "--csv-resumo", temp.file("resumo.csv"), zip});
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed));
    std::ostringstream out, err;

    const int status = cli::run_batch(std::get<cli::BatchOptions>(parsed), out, err, seam, '.', engine_root.path());

    EXPECT_EQ(status, 0) << err.str();
    const std::string summary = test_support::read_file(temp.file("resumo.csv"));
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), stations + 1);
    EXPECT_LT(seam.bytes_read.load(), 10 * size) << "the zip of " << size << " bytes";
  }
}

}  // namespace
