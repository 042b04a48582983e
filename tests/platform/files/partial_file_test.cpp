/*
 * Checks what a save leaves on disk: new bytes go into a locked temporary file in the target's
 * folder, which takes the target's name once it is complete. The tests call write_whole_file, or
 * hold a PartialFile open when they must look between the write and the commit. They then compare
 * the bytes, the mode, owner or inode, and the names in the folder, where a forgotten temporary
 * file would show. Targets that a rename would destroy, such as a file with several hard links, a
 * FIFO or a device, must be written in place.
 */
#include "platform/files/partial_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/errors.h"
#include "platform/interrupts/interrupt_removals.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;
using platform::write_whole_file;
using test_support::read_file;
using test_support::write_file;

// The user id and group id of `nobody`.
constexpr uid_t nobody = 65534;

// Uses lstat, so a symbolic link is reported as itself and not as its target. A failed call is
// recorded as a test failure and the zeroed struct is returned.
struct stat status_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

class PartialFileTest : public ::testing::Test {
 protected:
  // The names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    // Names with a leading dot are listed too, so a leftover .cp- file gets noticed. The
    // iterator's order is unspecified, hence the sort.
    for (const auto& entry : fs::directory_iterator(temp.path())) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }

  test_support::TempDir temp;
  platform::PosixFileSystem files;
};

TEST_F(PartialFileTest, AReplacedFileKeepsItsPermissionBits) {
  // The rounds share one path, so 0444 comes last: after it, an ordinary user would have no write
  // permission to prepare another round.
  for (const mode_t mode : {0600, 0640, 0755, 0444}) {
    SCOPED_TRACE(mode);
    const std::string path = temp.file("relatorio.txt");
    write_file(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    if (mode == 0444 && ::geteuid() != 0) continue;  // only root may write it

    write_whole_file(files, path, "new report");

    EXPECT_EQ(read_file(path), "new report");
    // st_mode also holds the file type: a regular file with mode 0640 reads 0100640, and the mask
    // leaves 0640.
    EXPECT_EQ(status_of(path).st_mode & 07777, mode);
  }
}

TEST_F(PartialFileTest, AReplacedFileKeepsItsOwnerWhereTheSystemAllows) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const std::string path = temp.file("relatorio.txt");
  write_file(path, "old");
  ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);

  write_whole_file(files, path, "new report");

  EXPECT_EQ(status_of(path).st_uid, nobody);
  EXPECT_EQ(status_of(path).st_gid, nobody);
}

TEST_F(PartialFileTest, ALinkStaysALinkAndItsTargetReceivesTheBytes) {
  fs::create_directory(temp.file("alvos"));
  write_file(temp.file("alvos/relatorio.txt"), "old");
  fs::create_symlink("alvos/relatorio.txt", temp.file("relativo.txt"));
  fs::create_symlink(temp.file("relativo.txt"), temp.file("absoluto.txt"));  // a link to a link
  fs::create_symlink("alvos/novo.txt", temp.file("pendente.txt"));           // names no file yet

  write_whole_file(files, temp.file("absoluto.txt"), "through two links");
  write_whole_file(files, temp.file("pendente.txt"), "a new target");

  EXPECT_EQ(read_file(temp.file("alvos/relatorio.txt")), "through two links");
  EXPECT_EQ(read_file(temp.file("alvos/novo.txt")), "a new target");
  for (const char* link : {"relativo.txt", "absoluto.txt", "pendente.txt"})
    EXPECT_TRUE(S_ISLNK(status_of(temp.file(link)).st_mode)) << link;
  EXPECT_EQ(names(), (std::vector<std::string>{"absoluto.txt", "alvos", "pendente.txt", "relativo.txt"}));
}

TEST_F(PartialFileTest, AHardLinkedFileIsWrittenInPlaceForEveryLink) {
  const std::string path = temp.file("relatorio.txt");
  // Far longer than the 7 new bytes, so writing in place without cutting the file would leave a
  // tail of x.
  write_file(path, std::string(1000, 'x'));
  fs::create_hard_link(path, temp.file("copia.txt"));
  const ino_t inode = status_of(path).st_ino;

  write_whole_file(files, path, "shorter");

  EXPECT_EQ(read_file(temp.file("copia.txt")), "shorter");
  // A rename would give this name a new inode and leave copia.txt on the old one with the old
  // text.
  EXPECT_EQ(status_of(path).st_ino, inode);
  EXPECT_EQ(status_of(path).st_nlink, 2u);
  EXPECT_EQ(names(), (std::vector<std::string>{"copia.txt", "relatorio.txt"}));
}

TEST_F(PartialFileTest, ANameOfUpTo255BytesIsWritten) {
  for (const std::size_t length : {250, 255}) {
    // The extension takes 4 bytes, so 255 gives 251 letters and .TXT. Linux file systems commonly
    // accept no longer name, so a temporary name made by lengthening this one could not be
    // created.
    const std::string path = temp.file(std::string(length - 4, 'n') + ".TXT");
    write_whole_file(files, path, "report");
    write_whole_file(files, path, "again");
    EXPECT_EQ(read_file(path), "again") << length;
  }
}

TEST_F(PartialFileTest, TheTemporaryNameIsShortUnpredictableAndNamesTheRun) {
  fs::create_directory(temp.file("sub"));
  platform::TemporaryFile first = files.create_temporary(temp.file("sub"), std::nullopt);
  platform::TemporaryFile second = files.create_temporary(temp.file("sub/"), std::nullopt);

  // With process id 4242 the prefix is .cp-4242-, 9 characters, and the whole name has 15. The two
  // names share this prefix, so they must differ in the last six.
  const std::string run = ".cp-" + std::to_string(::getpid()) + "-";
  for (const std::string& path : {first.path, second.path}) {
    EXPECT_EQ(fs::path(path).parent_path(), temp.file("sub"));
    const std::string name = fs::path(path).filename();
    EXPECT_EQ(name.size(), run.size() + 6) << name;
    EXPECT_EQ(name.substr(0, run.size()), run);
  }
  EXPECT_NE(first.path, second.path);
}

// True when another open file description can take the lock of `path`.
bool lock_is_free(const std::string& path) {
  // A flock lock belongs to the open file description, so this separate open competes even with a
  // lock held by the same process.
  const int descriptor = ::open(path.c_str(), O_RDONLY);
  // LOCK_NB makes a held lock fail at once instead of waiting. A file that cannot be opened gives
  // false too.
  const bool free = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
  if (descriptor >= 0) ::close(descriptor);
  return free;
}

TEST_F(PartialFileTest, TheTemporaryFileIsLockedUntilItIsRenamedOrRemoved) {
  const std::string path = temp.file("R.TXT");
  {
    platform::PartialFile partial(files, path);
    partial.file().write("novo", 4);
    ASSERT_EQ(names().size(), 1u);
    EXPECT_FALSE(lock_is_free(temp.file(names()[0])));
    partial.commit();
    // partial is still alive here, so the lock must have been released by the commit and not by
    // the destructor.
    EXPECT_TRUE(lock_is_free(path));
  }
  {
    platform::PartialFile partial(files, path);
    partial.file().write("outro", 5);
    const std::string temporary = temp.file(names()[0] == "R.TXT" ? names()[1] : names()[0]);
    EXPECT_FALSE(lock_is_free(temporary));
  }
  // The second object left its block without a commit: its temporary file is gone and R.TXT keeps
  // the first text.
  EXPECT_EQ(names(), std::vector<std::string>{"R.TXT"});
  EXPECT_EQ(read_file(path), "novo");
}

// A killed run leaves its temporary file, unlocked: the next run that writes
// into that folder removes it, and nothing else.
TEST_F(PartialFileTest, TheFirstFileWrittenIntoAFolderRemovesTheTemporaryFilesOfEndedRuns) {
  const std::string dead = temp.file(".cp-4194304-aZ09bY");
  const std::string live = temp.file(".cp-4194305-Qw12Er");
  // Each name misses the pattern in one place: no process id, five final characters, a letter
  // among the digits, no digits at all, and a prefix that is not at the start.
  const std::vector<std::string> kept = {".cpABCDEF", ".cp-12-abcde", ".cp-x1-abcdef", ".cp--abcdef",
                                         "relatorio.cp-1-abcdef"};
  write_file(dead, "restos");
  write_file(live, "em uso");
  for (const std::string& name : kept) write_file(temp.file(name), "do usuário");
  // This folder and the link below match the pattern by name, so it is their type that must spare
  // them.
  fs::create_directory(temp.file(".cp-7-pAsTa1"));
  write_file(temp.file("fora.txt"), "fica");
  fs::create_symlink(temp.file("fora.txt"), temp.file(".cp-8-LiNk00"));
  // This descriptor plays the running writer. It stays open until the checks are done, since
  // closing it would release the lock.
  const int held = ::open(live.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

  write_whole_file(files, temp.file("R.TXT"), "relatório");

  EXPECT_FALSE(fs::exists(dead));
  EXPECT_EQ(read_file(live), "em uso");
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(temp.file(name))) << name;
  EXPECT_TRUE(fs::is_directory(temp.file(".cp-7-pAsTa1")));
  EXPECT_TRUE(fs::is_symlink(temp.file(".cp-8-LiNk00")));
  EXPECT_EQ(read_file(temp.file("fora.txt")), "fica");
  ::close(held);
}

TEST_F(PartialFileTest, AnInterruptionRemovesTheTemporaryFileAndNothingElse) {
  write_file(temp.file("R.TXT"), "antigo");
  {
    platform::PartialFile partial(files, temp.file("R.TXT"));
    partial.file().write("novo", 4);
    ASSERT_EQ(names().size(), 2u);

    // Calls the clean-up directly, without a signal. The names are checked inside the block,
    // before partial's destructor could remove the file itself.
    platform::remove_interrupt_paths();

    EXPECT_EQ(names(), std::vector<std::string>{"R.TXT"});
  }
  platform::PartialFile partial(files, temp.file("R.TXT"));
  partial.file().write("novo", 4);
  partial.commit();

  platform::remove_interrupt_paths();

  EXPECT_EQ(names(), std::vector<std::string>{"R.TXT"});
  EXPECT_EQ(read_file(temp.file("R.TXT")), "novo");
}

// A FIFO with a reader, written whole and left a FIFO.
TEST_F(PartialFileTest, AFifoIsWrittenDirectly) {
  const std::string path = temp.file("saida");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The reader comes first: opening a FIFO for writing normally waits for one. O_NONBLOCK lets
  // this open return although there is no writer yet.
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  write_whole_file(files, path, "into the pipe");

  char got[64] = {};
  const ssize_t count = ::read(reader, got, sizeof got);
  ::close(reader);
  // read gives -1 on failure; raising it to 0 makes an empty string instead of a huge length after
  // the cast.
  EXPECT_EQ(std::string(got, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), "into the pipe");
  EXPECT_TRUE(S_ISFIFO(status_of(path).st_mode));
  EXPECT_EQ(names(), std::vector<std::string>{"saida"});
}

// The devices are made in the test's folder, so that a fault can never
// replace the machine's own /dev/null or /dev/full.
TEST_F(PartialFileTest, ADeviceIsWrittenDirectlyAndItsErrorsReported) {
  const std::string null_device = temp.file("null");
  const std::string full_device = temp.file("full");
  if (::mknod(null_device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(full_device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "devices cannot be made here (not root, or no CAP_MKNOD)";
  fs::create_symlink(null_device, temp.file("ligado"));

  write_whole_file(files, null_device, "gone");
  write_whole_file(files, temp.file("ligado"), "gone too");
  EXPECT_THROW_MSG(write_whole_file(files, full_device, "too much"), platform::InOutError, "Disk full");

  EXPECT_TRUE(S_ISCHR(status_of(null_device).st_mode));
  EXPECT_TRUE(S_ISCHR(status_of(full_device).st_mode));
  EXPECT_TRUE(S_ISLNK(status_of(temp.file("ligado")).st_mode));
  EXPECT_EQ(names(), (std::vector<std::string>{"full", "ligado", "null"}));
}

TEST_F(PartialFileTest, WhatCannotBeWrittenIsRefusedAndKept) {
  fs::create_directory(temp.file("pasta"));
  fs::create_symlink("laco2", temp.file("laco1"));
  fs::create_symlink("laco1", temp.file("laco2"));
  EXPECT_THROW_MSG(write_whole_file(files, temp.file("pasta"), "x"), platform::InOutError,
                   "File access denied");
  EXPECT_THROW_MSG(write_whole_file(files, temp.file("nada/x.txt"), "x"), platform::InOutError,
                   "Invalid filename");
  EXPECT_THROW_MSG(write_whole_file(files, temp.file("laco1"), "x"), platform::InOutError,
                   "Invalid filename");
  EXPECT_TRUE(fs::is_symlink(temp.file("laco1")));
  EXPECT_EQ(names(), (std::vector<std::string>{"laco1", "laco2", "pasta"}));
}

TEST_F(PartialFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryOne) {
  enum class Second { none, hard_link, symbolic_link };
  for (const Second second : {Second::none, Second::hard_link, Second::symbolic_link}) {
    SCOPED_TRACE(static_cast<int>(second));
    // names() returns its own list before the loop starts, so removing files does not disturb the
    // iteration.
    for (const std::string& name : names()) fs::remove(temp.file(name));
    const std::string path = temp.file("relatorio.txt");
    const std::string other = temp.file("outro.txt");
    write_file(path, "old report");
    if (second == Second::hard_link) fs::create_hard_link(path, other);
    if (second == Second::symbolic_link) fs::create_symlink(path, other);
    test_support::FaultyFileSystem faulty(files);
    // Of the 10 bytes of the new text, 4 get through before the error. In the hard-link round both
    // names share one inode, and the old text must still read back whole.
    faulty.fail_writes_after(4, platform::io_code::disk_full);

    EXPECT_THROW_MSG(write_whole_file(faulty, second == Second::none ? path : other, "new report"),
                     platform::InOutError, "Disk full");

    EXPECT_EQ(read_file(path), "old report");
    const std::vector<std::string> alone = {"relatorio.txt"}, two = {"outro.txt", "relatorio.txt"};
    EXPECT_EQ(names(), second == Second::none ? alone : two);
  }
}

// The suite runs as root, who may write anything: the case runs in a child
// that has become `nobody`, in a folder it may write.
TEST_F(PartialFileTest, AFileTheUserMayNotWriteIsRefusedAndKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  // With the folder open to all, nobody could create a temporary file and rename it over the old
  // one. The refusal must therefore come from the file's own mode, 0444, which denies writing even
  // to its owner.
  ASSERT_EQ(::chmod(temp.path().c_str(), 0777), 0);
  const std::string path = temp.file("relatorio.txt");
  write_file(path, "old report");
  ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
    try {
      // A failed expectation in the child would not reach the parent's results, so the outcome
      // travels as an exit code. _exit also skips destructors and exit handlers, which belong to
      // the parent's run.
      write_whole_file(files, path, "new report");
    } catch (const platform::InOutError& error) {
      ::_exit(std::string(error.what()) == "File access denied" ? 0 : 3);
    }
    ::_exit(4);  // written
  }
  int child_status = 0;
  ASSERT_EQ(::waitpid(child, &child_status, 0), child);
  ASSERT_TRUE(WIFEXITED(child_status));
  EXPECT_EQ(WEXITSTATUS(child_status), 0) << "2 cannot become nobody, 3 another error, 4 written";
  EXPECT_EQ(read_file(path), "old report");
  EXPECT_EQ(status_of(path).st_mode & 07777, 0444u);
  EXPECT_EQ(names(), std::vector<std::string>{"relatorio.txt"});
}

}  // namespace
