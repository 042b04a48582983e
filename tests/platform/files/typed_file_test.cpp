/*
 * Tests reading a file of fixed-size records: opening, taking records in order, the end-of-file
 * test, reopening and closing. The larger files are filled with bytes whose values depend on their
 * position, so a record taken from a wrong place differs from the expected slice. A TypedFile
 * starts closed; open_existing must come before eof or read_record, and a failure shows as an
 * InOutError with a fixed message.
 */
#include "platform/files/typed_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using platform::InOutError;
using platform::OpenMode;
using platform::PosixFileSystem;
using platform::TypedFile;
using test_support::FaultyFileSystem;
using test_support::TempDir;
using test_support::write_file;

constexpr std::size_t station_record_size = 2570;

// `length` bytes in which byte i holds (i * 7 + i / 251) mod 256, so a record
// read from the wrong offset shows.
std::string patterned_bytes(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) {
    // Alone, i * 7 would repeat after 256 bytes; the second term shifts it. Byte 0 is 0, and byte
    // 256 is 1792 + 1 = 1793, which leaves 1.
    bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  }
  return bytes;
}

struct RecordCase {
  const char* name;
  std::size_t file_length;
  std::size_t buffer_size;
  std::size_t whole_records;
  bool remainder;  // bytes left after the whole records
};

TEST(TypedFile, ReadsWholeRecordsThenReportsAPartialOne) {
  constexpr std::size_t n = station_record_size;
  // Records are 2570 bytes. A buffer of 1000 is too small for one, and 4096 has room for one
  // record and 1526 bytes of the next, so records straddle the buffer's end.
  const RecordCase cases[] = {
      {"empty file", 0, TypedFile::default_buffer_size, 0, false},
      {"one record", n, TypedFile::default_buffer_size, 1, false},
      {"three records", 3 * n, TypedFile::default_buffer_size, 3, false},
      {"two records and 100 bytes", 2 * n + 100, TypedFile::default_buffer_size, 2, true},
      {"one byte short of a record", n - 1, TypedFile::default_buffer_size, 0, true},
      {"buffer smaller than a record", 3 * n, 1000, 3, false},
      {"buffer not a multiple of the record", 4 * n + 1, 4096, 4, true},
      {"buffer of exactly one record", 2 * n + 5, n, 2, true},
      {"buffer of one byte", 2 * n, 1, 2, false},
  };
  TempDir dir;
  PosixFileSystem files;
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("posto.dsc");
    const std::string bytes = patterned_bytes(c.file_length);
    write_file(path, bytes);
    TypedFile file(files, path, n, c.buffer_size);
    file.open_existing(OpenMode::read);
    std::vector<std::uint8_t> record(n);
    for (std::size_t r = 0; r < c.whole_records; ++r) {
      ASSERT_FALSE(file.eof()) << "before record " << r;
      file.read_record(record.data());
      EXPECT_EQ(std::string(record.begin(), record.end()), bytes.substr(r * n, n))
          << "record " << r;
    }
    // Leftover bytes too few for a record still count as data: with 100 left eof is false, and it
    // is the read that reports the end.
    EXPECT_EQ(file.eof(), !c.remainder);
    if (c.remainder) {
      EXPECT_THROW_MSG(file.read_record(record.data()), InOutError, "Read beyond end of file");
    }
    file.close();
  }
}

TEST(TypedFile, ReadingAtTheEndIsReadBeyondEndOfFile) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("posto.dsc");
  write_file(path, "");
  TypedFile file(files, path, station_record_size);
  file.open_existing(OpenMode::read);
  std::vector<std::uint8_t> record(station_record_size);
  // Without a byte to give, the read throws instead of returning with the record untouched.
  EXPECT_THROW_MSG(file.read_record(record.data()), InOutError, "Read beyond end of file");
}

TEST(TypedFile, ReopeningStartsAgainAtByteZero) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("posto.dsc");
  write_file(path, "abcdef");
  TypedFile file(files, path, 3);
  std::vector<std::uint8_t> record(3);
  file.open_existing(OpenMode::read);
  file.read_record(record.data());
  file.read_record(record.data());
  EXPECT_TRUE(file.eof());
  // Opened again without a close in between and in another mode: the position returns to the start
  // and the end reached before is forgotten.
  file.open_existing(OpenMode::read_write);
  EXPECT_FALSE(file.eof());
  file.read_record(record.data());
  EXPECT_EQ(std::string(record.begin(), record.end()), "abc");
}

TEST(TypedFile, OpenFailuresCarryTheirMessage) {
  TempDir dir;
  PosixFileSystem files;
  {
    TypedFile file(files, dir.file("missing.dsc"), station_record_size);
    EXPECT_THROW_MSG(file.open_existing(OpenMode::read), InOutError, "File not found");
  }
  {
    TypedFile file(files, dir.file("no/such/posto.dsc"), station_record_size);
    EXPECT_THROW_MSG(file.open_existing(OpenMode::read), InOutError, "Invalid filename");
  }
  {
    TypedFile file(files, dir.path(), station_record_size);
    // POSIX lets a folder be opened for plain reading, so in this mode the refusal cannot come
    // from the system's open call alone.
    EXPECT_THROW_MSG(file.open_existing(OpenMode::read), InOutError, "File access denied");
    EXPECT_THROW_MSG(file.open_existing(OpenMode::read_write), InOutError,
                     "File access denied");
  }
}

TEST(TypedFile, ReadErrorOfTheMedium) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("posto.dsc");
  write_file(path, patterned_bytes(3 * station_record_size));
  FaultyFileSystem faulty(files);
  faulty.fail_reads_after(station_record_size, 23);
  // The buffer is one record, so the first fill ends exactly where the fault begins and the first
  // record arrives whole.
  TypedFile file(faulty, path, station_record_size, station_record_size);
  file.open_existing(OpenMode::read);
  std::vector<std::uint8_t> record(station_record_size);
  file.read_record(record.data());
  // Two records are still ahead, and eof says so without raising the error waiting at the next
  // byte.
  EXPECT_FALSE(file.eof());
  EXPECT_THROW_MSG(file.read_record(record.data()), InOutError, "I/O error 23");
  EXPECT_THROW_MSG(file.read_record(record.data()), InOutError, "I/O error 23");
}

TEST(TypedFile, CloseFailureAndUseOfAClosedFile) {
  TempDir dir;
  PosixFileSystem files;
  const std::string path = dir.file("posto.dsc");
  write_file(path, patterned_bytes(station_record_size));
  FaultyFileSystem faulty(files);
  faulty.fail_close(23);
  TypedFile file(faulty, path, station_record_size);
  std::vector<std::uint8_t> record(station_record_size);
  // A file not yet opened answers like a closed one.
  EXPECT_THROW_MSG(file.eof(), InOutError, "I/O error 103");
  file.open_existing(OpenMode::read);
  EXPECT_THROW_MSG(file.close(), InOutError, "I/O error 23");
  // The failed close counts as a close, so this one does nothing and the read after it gets code
  // 103.
  EXPECT_NO_THROW(file.close());
  EXPECT_THROW_MSG(file.read_record(record.data()), InOutError, "I/O error 103");
}

}  // namespace
