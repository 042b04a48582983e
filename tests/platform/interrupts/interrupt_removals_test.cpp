// The paths removed when a run is interrupted: what is registered goes
// (a folder with all it holds, links not followed), what is no longer
// registered stays, and a path the table cannot take is refused.
#include "platform/interrupts/interrupt_removals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"

using namespace cp;

namespace {

namespace fs = std::filesystem;
using platform::RemovalKind;
using platform::RemoveOnInterrupt;
using test_support::TempDir;
using test_support::write_file;

TEST(InterruptRemovals, RegisteredPathsGoAndOthersStay) {
  const TempDir temp;
  write_file(temp.file("relatorio.cp1234"), "parte");
  write_file(temp.file("fora.txt"), "fica");
  write_file(temp.file("ja-nao.txt"), "fica");
  fs::create_directories(temp.file("pasta/sub"));
  write_file(temp.file("pasta/sub/arqtmp1.dbf"), "tabela");
  // fora.txt is never registered itself. It must keep its text after the folder goes, which shows
  // that the link was unlinked and not followed.
  fs::create_symlink(temp.file("fora.txt"), temp.file("pasta/link"));
  { const RemoveOnInterrupt ended(temp.file("ja-nao.txt").c_str(), RemovalKind::file); }
  // These three entries stay alive during the removal. `ended` above dies at its closing brace and
  // takes its entry with it, so ja-nao.txt stays.
  const RemoveOnInterrupt file(temp.file("relatorio.cp1234").c_str(), RemovalKind::file);
  const RemoveOnInterrupt folder(temp.file("pasta").c_str(), RemovalKind::folder);
  // Nothing ever creates this path. It registers all the same, and the removal has to get past it.
  const RemoveOnInterrupt missing(temp.file("nunca-feito").c_str(), RemovalKind::file);
  ASSERT_TRUE(file.registered() && folder.registered() && missing.registered());

  platform::remove_interrupt_paths();

  EXPECT_FALSE(fs::exists(temp.file("relatorio.cp1234")));
  EXPECT_FALSE(fs::exists(temp.file("pasta")));
  EXPECT_EQ(test_support::read_file(temp.file("fora.txt")), "fica");
  EXPECT_TRUE(fs::exists(temp.file("ja-nao.txt")));
}

TEST(InterruptRemovals, TakesEachPathOnce) {
  const TempDir temp;
  const RemoveOnInterrupt file(temp.file("relatorio.cp1234").c_str(), RemovalKind::file);
  platform::remove_interrupt_paths();
  // `file` is still alive here, but the first call used up its entry, so the second call must
  // leave the new file alone.
  write_file(temp.file("relatorio.cp1234"), "novo");

  platform::remove_interrupt_paths();

  EXPECT_TRUE(fs::exists(temp.file("relatorio.cp1234")));
}

TEST(InterruptRemovals, APathTheTableCannotTakeIsNotRegistered) {
  EXPECT_FALSE(RemoveOnInterrupt("", RemovalKind::file).registered());
  // The longest path taken has 4095 characters, which with the terminating null makes 4096 bytes.
  EXPECT_FALSE(RemoveOnInterrupt(std::string(4096, 'a').c_str(), RemovalKind::file).registered());
  // The temporary is destroyed at the end of the statement, so its place is free again before the
  // count below.
  EXPECT_TRUE(RemoveOnInterrupt(std::string(4095, 'a').c_str(), RemovalKind::file).registered());

  std::vector<std::unique_ptr<RemoveOnInterrupt>> entries;
  // The same path takes a new place each time. The bound of 200 ends the loop even if no entry is
  // refused.
  while (entries.size() < 200) {
    entries.push_back(std::make_unique<RemoveOnInterrupt>("/nao/existe", RemovalKind::file));
    if (!entries.back()->registered()) break;
  }
  EXPECT_EQ(entries.size(), 129u);  // 128 taken, the 129th refused
  entries.clear();
  EXPECT_TRUE(RemoveOnInterrupt("/nao/existe", RemovalKind::file).registered());
}

}  // namespace
