// The operating system's files through the seam: what counts as an existing
// file or directory, what status() says a path names, and the folders: made
// under a unique name, locked, listed and removed, never through a link.
#include "platform/files/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/errors.h"
#include "support/expect_error.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;
using platform::InOutError;

// Existence and being a directory are asked of a link's target, while status() describes the link
// itself. So LIGADO.DSC is an existing file and ATALHO a directory, though both have the kind
// symbolic_link.
TEST(PosixFileSystem, OnlyARegularFileIsAnExistingFileAndOnlyAFolderADirectory) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  test_support::write_file(temp.file("POSTO.DSC"), "x");
  fs::create_symlink("POSTO.DSC", temp.file("LIGADO.DSC"));
  // Opening a pipe to read can wait for a writer, and /dev/zero below never ends, so neither may
  // count as an existing file.
  ASSERT_EQ(::mkfifo(temp.file("CANO.DSC").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", temp.file("ZEROS.DES"));
  // The target is never made: the link has a kind of its own, but both questions that follow it
  // answer no, while NADA.DSC itself is missing.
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

TEST(PosixFileSystem, AUniqueFolderIsNewPrivateAndNamedByThePrefix) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;

  const std::string first = files.create_unique_directory(temp.path(), "run-");
  // The slash at the end of the parent must not be doubled: the path made is compared below with
  // the plain spelling from temp.file().
  const std::string second = files.create_unique_directory(temp.path() + "/", "run-");

  EXPECT_NE(first, second);
  for (const std::string& made : {first, second}) {
    const std::string name = fs::path(made).filename();
    EXPECT_EQ(made, temp.file(name));
    // Four characters of "run-" and six that make the name unique.
    ASSERT_EQ(name.size(), 10u) << name;
    EXPECT_EQ(name.rfind("run-", 0), 0u) << name;
    EXPECT_TRUE(std::all_of(name.begin() + 4, name.end(), [](unsigned char c) { return std::isalnum(c); })) << name;
    EXPECT_EQ(files.status(made).kind, platform::FileKind::directory);
    // Only the permission bits are expected in mode; with the directory's type bits it would be
    // 040700.
    EXPECT_EQ(files.status(made).mode, 0700u);
  }
  // A missing parent is code 3, not 2, as for any path whose folder is absent.
  EXPECT_THROW_MSG(files.create_unique_directory(temp.file("nada"), "run-"), InOutError, "Invalid filename");
}

TEST(PosixFileSystem, AFolderHasOneLockAtATimeAndNoneThroughALink) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  fs::create_directory(temp.file("pasta"));
  fs::create_directory_symlink(temp.file("pasta"), temp.file("atalho"));
  test_support::write_file(temp.file("arquivo"), "x");

  // The lock lasts as long as the object returned, so it must be kept in a variable while the
  // folder is in use.
  std::unique_ptr<platform::DirectoryLock> lock = files.lock_directory(temp.file("pasta"));

  ASSERT_NE(lock, nullptr);
  // A folder already locked gives null instead of an error, even to the process that holds the
  // lock.
  EXPECT_EQ(files.lock_directory(temp.file("pasta")), nullptr);
  // flock belongs to the open description, so a descriptor opened separately meets the lock as
  // another process would: refused while it is held, granted once the object is gone.
  const int probe = ::open(temp.file("pasta").c_str(), O_RDONLY | O_DIRECTORY);
  EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
  lock.reset();
  EXPECT_EQ(::flock(probe, LOCK_EX | LOCK_NB), 0);
  ::close(probe);
  // This lock is a temporary, released at the end of the statement.
  EXPECT_NE(files.lock_directory(temp.file("pasta")), nullptr);
  // A missing folder also gives null, so null alone does not tell a caller whether the folder is
  // busy or gone. A link or a plain file throws instead.
  EXPECT_EQ(files.lock_directory(temp.file("nada")), nullptr);
  EXPECT_THROW_MSG(files.lock_directory(temp.file("atalho")), InOutError, "Invalid filename");
  EXPECT_THROW_MSG(files.lock_directory(temp.file("arquivo")), InOutError, "Invalid filename");
}

TEST(PosixFileSystem, AFolderIsListedAndRemovedWithWhatItHoldsButNotWhatItLinksTo) {
  test_support::TempDir temp;
  const test_support::TempDir elsewhere;
  platform::PosixFileSystem files;
  const std::string tree = temp.file("arvore");
  fs::create_directories(tree + "/galho");
  test_support::write_file(tree + "/galho/folha.dbf", "f");
  test_support::write_file(elsewhere.file("alvo.dbf"), "a");
  // The link leads out of the tree to a folder with a file in it; following it during the removal
  // would delete alvo.dbf, which is checked below.
  fs::create_directory_symlink(elsewhere.path(), tree + "/atalho");

  std::vector<std::string> names = files.list_directory(tree);
  // A directory is read in no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"atalho", "galho"}));
  EXPECT_THROW_MSG(files.list_directory(temp.file("nada")), InOutError, "File not found");
  // 39 is Linux's ENOTEMPTY, which has no sentence of its own and keeps its number. The folder
  // must be empty for this call, unlike remove_tree.
  EXPECT_THROW_MSG(files.remove_directory(tree), InOutError, "I/O error 39");

  files.remove_tree(tree);
  // The second call finds nothing and must not throw, whereas remove_directory reports a missing
  // folder as "File not found".
  files.remove_tree(tree);

  EXPECT_FALSE(fs::exists(tree));
  EXPECT_TRUE(fs::exists(elsewhere.file("alvo.dbf")));
  fs::create_directory(tree);
  files.remove_directory(tree);
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_THROW_MSG(files.remove_directory(tree), InOutError, "File not found");
}

TEST(PosixFileSystem, TheTemporaryFolderIsTheOneTmpdirNames) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  test_support::write_file(temp.file("arquivo"), "x");
  const char* set = std::getenv("TMPDIR");
  // Copied into a string, because the pointer from getenv may no longer hold the old value after
  // setenv.
  const std::optional<std::string> old = set ? std::optional<std::string>(set) : std::nullopt;

  ::setenv("TMPDIR", temp.path().c_str(), 1);
  const std::string named = files.temporary_directory();
  ::setenv("TMPDIR", temp.file("arquivo").c_str(), 1);
  // The variable names a plain file here, which is refused when the folder is asked for, not later
  // when something is written there.
  EXPECT_THROW_MSG(files.temporary_directory(), InOutError, "Invalid filename");
  if (old) {
    ::setenv("TMPDIR", old->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }

  // Compared only after TMPDIR is as it was, since the variable belongs to the whole process and
  // later tests read it too.
  EXPECT_EQ(named, temp.path());
}

}  // namespace
