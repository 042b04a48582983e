/*
 * A MemoryFile stands under a BufferedFile, and the tests check when bytes pass from the one to
 * the other. The memory file holds references to the fixture's disk_, writes_ and full_, so a test
 * can look at the disk, count writes or fill it while the file is open. Each test writes at chosen
 * positions, checks that the disk lags behind while the window holds the bytes, then flushes,
 * closes or moves the window and compares again.
 */
#include "platform/files/buffered_file.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/expect_error.h"

namespace {

using platform::BufferedFile;

// A file in memory that counts the writes reaching it and can be made to
// refuse them as a full disk does.
class MemoryFile final : public platform::File {
 public:
  MemoryFile(std::string& bytes, int& writes, bool& full) : bytes_(bytes), writes_(writes), full_(full) {}
  std::size_t read(void* data, std::size_t size) override {
    // A position at or past the end gives 0 bytes; without that test the unsigned subtraction
    // would wrap to a huge size.
    const std::size_t got = position_ >= bytes_.size() ? 0 : std::min(size, bytes_.size() - position_);
    std::memcpy(data, bytes_.data() + position_, got);
    position_ += got;
    return got;
  }
  void write(const void* data, std::size_t size) override {
    if (full_) throw platform::InOutError(platform::io_code::disk_full);
    ++writes_;
    // A write past the end grows the file and fills the gap with zero bytes; a write inside it
    // never shortens it.
    if (bytes_.size() < position_ + size) bytes_.resize(position_ + size, '\0');
    std::memcpy(bytes_.data() + position_, data, size);
    position_ += size;
  }
  void seek(std::uint64_t position) override { position_ = position; }
  std::uint64_t position() const override { return position_; }
  std::uint64_t size() override { return bytes_.size(); }
  void close() override {}

 private:
  std::string& bytes_;
  int& writes_;
  bool& full_;
  std::size_t position_ = 0;
};

class BufferedFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<BufferedFile> open(std::size_t window) {
    return std::make_unique<BufferedFile>(std::make_unique<MemoryFile>(disk_, writes_, full_), window);
  }
  void write_at(BufferedFile& file, std::uint64_t position, const std::string& text) {
    file.seek(position);
    file.write(text.data(), text.size());
  }
  std::string read_at(BufferedFile& file, std::uint64_t position, std::size_t size) {
    std::string text(size, '\0');
    file.seek(position);
    text.resize(file.read(text.data(), size));
    return text;
  }

  std::string disk_;
  int writes_ = 0;
  bool full_ = false;
};

TEST_F(BufferedFileTest, RecordsThatOverwriteTheEndMarkStayInTheWindow) {
  auto file = open(64);
  write_at(*file, 0, "HEAD\x1a");
  for (int record = 0; record < 5; ++record) {
    // Each record starts on the end mark left before it: record 1 covers positions 7 to 9, and the
    // mark stood at 7. The last mark lands at 19, hence a size of 20.
    write_at(*file, 4 + 3 * record, " r" + std::to_string(record));
    write_at(*file, 7 + 3 * record, "\x1a");
  }
  EXPECT_EQ(writes_, 0);
  EXPECT_EQ(file->size(), 20u);
  EXPECT_EQ(read_at(*file, 4, 6), " r0 r1");
  file->close();
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(disk_, "HEAD r0 r1 r2 r3 r4\x1a");
}

TEST_F(BufferedFileTest, AWriteOutsideTheWindowMovesItAndAReadSeesEverything) {
  auto file = open(8);
  write_at(*file, 0, "abcdef");
  write_at(*file, 6, "ghi");  // does not fit: the window is written and moves
  EXPECT_EQ(disk_, "abcdef");
  write_at(*file, 2, "CD");  // behind the window
  EXPECT_EQ(disk_, "abcdefghi");
  // "CD" is still only in the window here, so the read has to join it with the bytes on the disk.
  EXPECT_EQ(read_at(*file, 0, 9), "abCDefghi");
  // Nine bytes exist, so a read of ten from position 7 gives two.
  EXPECT_EQ(read_at(*file, 7, 10), "hi");
  write_at(*file, 9, std::string(20, 'x'));  // larger than the window: straight through
  file->flush();
  EXPECT_EQ(disk_, "abCDefghi" + std::string(20, 'x'));
}

TEST_F(BufferedFileTest, AFullDiskIsReportedWhenTheWindowIsWritten) {
  auto file = open(16);
  write_at(*file, 0, "0123456789");
  full_ = true;
  write_at(*file, 10, "abc");  // still inside the window: nothing written yet
  EXPECT_THROW_MSG(file->close(), platform::InOutError, "Disk full");
  EXPECT_TRUE(disk_.empty());
}

}  // namespace
