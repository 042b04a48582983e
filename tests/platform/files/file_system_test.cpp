// The operating system's files through the seam: what counts as an existing
// file or directory, and what status() says a path names.
#include "platform/files/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(PosixFileSystem, OnlyARegularFileIsAnExistingFileAndOnlyAFolderADirectory) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  test_support::write_file(temp.file("POSTO.DSC"), "x");
  fs::create_symlink("POSTO.DSC", temp.file("LIGADO.DSC"));
  ASSERT_EQ(::mkfifo(temp.file("CANO.DSC").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", temp.file("ZEROS.DES"));
  fs::create_symlink("NADA.DSC", temp.file("PENDENTE.DSC"));
  fs::create_directory(temp.file("PASTA.DSC"));
  fs::create_symlink("PASTA.DSC", temp.file("ATALHO"));

  struct Case {
    std::string path;
    bool existing;
    platform::FileKind kind;
    bool directory;
  };
  const Case cases[] = {
      {temp.file("POSTO.DSC"), true, platform::FileKind::regular, false},
      {temp.file("LIGADO.DSC"), true, platform::FileKind::symbolic_link, false},
      {temp.file("CANO.DSC"), false, platform::FileKind::other, false},
      {temp.file("ZEROS.DES"), false, platform::FileKind::symbolic_link, false},
      {"/dev/null", false, platform::FileKind::other, false},
      {temp.file("PENDENTE.DSC"), false, platform::FileKind::symbolic_link, false},
      {temp.file("PASTA.DSC"), false, platform::FileKind::directory, true},
      {temp.file("ATALHO"), false, platform::FileKind::symbolic_link, true},
      {temp.file("NADA.DSC"), false, platform::FileKind::missing, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.is_existing_file(c.path), c.existing) << c.path;
    EXPECT_EQ(files.status(c.path).kind, c.kind) << c.path;
    EXPECT_EQ(files.is_directory(c.path), c.directory) << c.path;
  }
}

}  // namespace
