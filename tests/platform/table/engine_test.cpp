// The engine's private folder: locked for the run's life, removed with what
// is left in it, and at start the folders that ended runs left behind are
// removed, while nothing of a live run, of another user, or reached through
// a link is touched. All of it goes through the file seam, so a folder that
// cannot be made, locked or removed is shown with a failing file system.
#include "platform/table/engine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "platform/files/file_system.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::write_file;

// A folder with a work table in it, as a run leaves it.
fs::path left_folder(const TempDir& root, const std::string& name) {
  fs::create_directories(root.file(name) + "/qt-runtime");
  write_file(root.file(name) + "/arqtmp1.dbf", "tabela");
  return root.file(name);
}

// A test's root stands in for the folder in which engines make their private folders; `files` is
// the real file system, used directly here and wrapped by the fixture derived below. Each test
// starts with an empty root.
class EngineFolders : public ::testing::Test {
 protected:
  TempDir root;
  platform::PosixFileSystem files;
};

TEST_F(EngineFolders, StartRemovesOnlyTheAbandonedFoldersOfThisUser) {
  const fs::path abandoned = left_folder(root, "curva-permanencia-run-Ab12Cd");
  const fs::path held = left_folder(root, "curva-permanencia-run-held01");
  // A flock belongs to the open descriptor, so this lock conflicts with the engine's own attempt
  // even within one process and makes the folder look like a live run's.
  const int held_lock = ::open(held.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held_lock, LOCK_EX | LOCK_NB), 0);
  // The link's target lies outside root, so a sweep that followed the link would show as a loss
  // there.
  const TempDir elsewhere;
  const fs::path target = left_folder(elsewhere, "alvo");
  fs::create_directory_symlink(target, root.file("curva-permanencia-run-link01"));
  write_file(root.file("curva-permanencia-run-file01"), "não é pasta");
  // Near misses of the name: seven characters after the prefix where the swept folder has six, no
  // suffix at all, and another prefix.
  const fs::path other_names[] = {left_folder(root, "curva-permanencia-run-seven01"),
                                  left_folder(root, "curva-permanencia-run"), left_folder(root, "cp-test-Ab12Cd")};
  const passwd* nobody = ::getpwnam("nobody");
  // Giving a folder to another user needs root's rights; without them the folder stays this user's
  // own and its fate is not checked.
  const bool other_user = ::geteuid() == 0 && nobody != nullptr;
  const fs::path foreign = left_folder(root, "curva-permanencia-run-nobody");
  if (other_user) {
    ASSERT_EQ(::chown(foreign.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }

  const platform::Engine engine(files, '.', root.path());

  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_TRUE(fs::exists(held / "arqtmp1.dbf"));
  EXPECT_TRUE(fs::is_symlink(root.file("curva-permanencia-run-link01")));
  EXPECT_TRUE(fs::exists(target / "arqtmp1.dbf"));
  EXPECT_TRUE(fs::is_regular_file(root.file("curva-permanencia-run-file01")));
  for (const fs::path& folder : other_names) EXPECT_TRUE(fs::exists(folder / "arqtmp1.dbf")) << folder;
  if (other_user) {
    EXPECT_TRUE(fs::exists(foreign / "arqtmp1.dbf"));
  } else {
    std::cout << "Not root: the case of another user's folder is not checked.\n";
  }
  ::close(held_lock);
}

TEST_F(EngineFolders, ALiveRunsFolderIsLockedAndOutlivesAnotherStart) {
  const platform::Engine first(files, '.', root.path());
  write_file(first.private_directory() + "/arqtmp1.dbf", "tabela");

  const platform::Engine second(files, '.', root.path());

  EXPECT_TRUE(fs::exists(first.private_directory() + "/arqtmp1.dbf"));
  EXPECT_NE(first.private_directory(), second.private_directory());
  EXPECT_EQ(fs::path(first.private_directory()).filename().string().rfind("curva-permanencia-run-", 0), 0u);
  const int probe = ::open(first.private_directory().c_str(), O_RDONLY | O_DIRECTORY);
  // The probe has its own open descriptor, so a refused lock shows that the engine still holds
  // one.
  EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
  ::close(probe);
}

TEST_F(EngineFolders, AFolderLeftWithFilesIsTheNextStartsToRemove) {
  std::string folder;
  {
    const platform::Engine ended(files, '.', root.path());
    folder = ended.private_directory();
    write_file(folder + "/arqtmp1.dbf", "tabela");
  }
  // Ending the engine releases its lock but leaves a folder with files in place; that is what the
  // next start recognises as abandoned.
  ASSERT_TRUE(fs::exists(folder));

  const platform::Engine next(files, '.', root.path());

  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(EngineFolders, RemovingThePrivateFolderTakesWhatIsLeftInIt) {
  platform::Engine engine(files, '.', root.path());
  fs::create_directory(engine.private_directory() + "/qt-runtime");
  write_file(engine.private_directory() + "/relatorio.txt", "r");

  engine.remove_private_directory();
  // The second call finds the folder already gone and must pass without an error.
  engine.remove_private_directory();

  EXPECT_TRUE(fs::is_empty(root.path()));
}

class EngineOnAFailingSeam : public EngineFolders {
 protected:
  // The base fixture's members are built first, so `files` exists when the wrapper takes it.
  test_support::FaultyFileSystem faulty{files};
};

TEST_F(EngineOnAFailingSeam, AFolderThatCannotBeMadeStopsTheStartWithTheEnginesError) {
  // Different codes must all end in the same engine error, with the cause not shown in the
  // message.
  for (const int code : {platform::io_code::access_denied, platform::io_code::disk_full, 28}) {
    SCOPED_TRACE(code);
    faulty.fail_make_directory(code);

    EXPECT_THROW_MSG(platform::Engine engine(faulty, '.', root.path()), platform::EngineInitError,
                     "An error occurred while attempting to initialize the database engine (error $2108)");
  }
  EXPECT_TRUE(fs::is_empty(root.path()));
}

// A medium without locks: the run keeps its folder unlocked, and no start
// takes a folder it cannot lock for abandoned.
TEST_F(EngineOnAFailingSeam, AFolderThatCannotBeLockedIsKeptUnlockedAndNeverSwept) {
  faulty.fail_lock(37);
  const platform::Engine first(faulty, '.', root.path());
  write_file(first.private_directory() + "/arqtmp1.dbf", "tabela");

  // The second start cannot lock the first folder, so it has no proof that the run ended and
  // leaves the work table alone.
  const platform::Engine second(faulty, '.', root.path());

  EXPECT_TRUE(fs::exists(first.private_directory() + "/arqtmp1.dbf"));
  EXPECT_NE(first.private_directory(), second.private_directory());
  const int probe = ::open(first.private_directory().c_str(), O_RDONLY | O_DIRECTORY);
  // The probe calls the system directly, past the failing seam; that it gets the lock shows the
  // first engine holds none.
  EXPECT_EQ(::flock(probe, LOCK_EX | LOCK_NB), 0);
  ::close(probe);
}

TEST_F(EngineOnAFailingSeam, AFolderThatCannotBeRemovedAtCloseIsReportedAndRemovedByTheNextTry) {
  platform::Engine engine(faulty, '.', root.path());
  write_file(engine.private_directory() + "/relatorio.txt", "r");
  faulty.fail_remove_tree(platform::io_code::access_denied);

  EXPECT_THROW_MSG(engine.remove_private_directory(), platform::InOutError, "File access denied");
  // After the failed removal the engine still knows its folder, and the file in it is intact, so
  // the call can be repeated.
  EXPECT_TRUE(fs::exists(engine.private_directory() + "/relatorio.txt"));

  faulty.clear_faults();
  engine.remove_private_directory();
  EXPECT_TRUE(fs::is_empty(root.path()));
}

}  // namespace
