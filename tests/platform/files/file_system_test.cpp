// The operating system's files through the seam: what counts as an existing
// file, and what status() says a path names.
#include "platform/files/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PosixFileSystem, OnlyARegularFileIsAnExistingFile) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  test_support::write_file(temp.file("POSTO.DSC"), "x");
  fs::create_symlink("POSTO.DSC", temp.file("LIGADO.DSC"));
  ASSERT_EQ(::mkfifo(temp.file("CANO.DSC").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", temp.file("ZEROS.DES"));
  fs::create_symlink("NADA.DSC", temp.file("PENDENTE.DSC"));
  fs::create_directory(temp.file("PASTA.DSC"));

  struct Case {
    std::string path;
    bool existing;
    platform::FileKind kind;
  };
  const Case cases[] = {
      {temp.file("POSTO.DSC"), true, platform::FileKind::regular},
      {temp.file("LIGADO.DSC"), true, platform::FileKind::symbolic_link},
      {temp.file("CANO.DSC"), false, platform::FileKind::other},
      {temp.file("ZEROS.DES"), false, platform::FileKind::symbolic_link},
      {"/dev/null", false, platform::FileKind::other},
      {temp.file("PENDENTE.DSC"), false, platform::FileKind::symbolic_link},
      {temp.file("PASTA.DSC"), false, platform::FileKind::directory},
      {temp.file("NADA.DSC"), false, platform::FileKind::missing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.is_existing_file(c.path), c.existing) << c.path;
    EXPECT_EQ(files.status(c.path).kind, c.kind) << c.path;
  }
}

}  // namespace
