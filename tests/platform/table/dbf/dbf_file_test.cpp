// The work tables' .dbf files read back as bytes: dBase III header, field
// descriptors, right-aligned number texts, no-value marks and the end mark.
#include <bit>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <shapefil.h>

#include "platform/table/engine.h"
#include "platform/files/file_system.h"
#include "platform/table/table.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using platform::FieldText;
using platform::FieldType;

// Starts at the highest byte and shifts down: the bytes 41 00 give 0x0041 = 65. The cast to
// unsigned char keeps a byte from 0x80 up from being sign-extended over the others. `size` is at
// most 4.
std::uint32_t little_endian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A 32-byte field descriptor as dBase III writes it.
std::string descriptor(const std::string& name, int width, int decimals) {
  // The name is filled with zeros to 11 bytes. The type follows at offset 11, the width at 16 and
  // the decimals at 17, and the rest up to 32 stays zero.
  std::string bytes = name;
  bytes.resize(11, '\0');
  bytes += 'N';
  bytes += std::string(4, '\0');
  bytes += static_cast<char>(width);
  bytes += static_cast<char>(decimals);
  bytes.resize(32, '\0');
  return bytes;
}

// The text must not be longer than the width, because the unsigned subtraction would wrap round to
// a huge count of blanks.
std::string right_aligned(const std::string& text, std::size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

// A live record: the blank deletion flag, then the columns' texts.
std::string live_record(std::initializer_list<std::string> columns) {
  std::string bytes(1, ' ');
  for (const std::string& column : columns) bytes += column;
  return bytes;
}

// Records every file the table layer opens and every write that reaches it.
class WatchingFileSystem final : public platform::ForwardingFileSystem {
 public:
  explicit WatchingFileSystem(platform::FileSystem& real) : ForwardingFileSystem(real) {}
  // Each file is wrapped so that its writes add to one count for the whole file system. The
  // wrapper holds a reference to that count, so the file system must outlive the files it opened.
  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override {
    opened.push_back(path);
    return std::make_unique<WatchedFile>(ForwardingFileSystem::open(path, mode), writes);
  }

  std::vector<std::string> opened;
  int writes = 0;

 private:
  class WatchedFile final : public platform::ForwardingFile {
   public:
    WatchedFile(std::unique_ptr<platform::File> real, int& writes)
        : ForwardingFile(std::move(real)), writes_(writes) {}
    void write(const void* data, std::size_t size) override {
      // Counted before the call is passed on, so a write that throws counts as well.
      ++writes_;
      ForwardingFile::write(data, size);
    }

   private:
    int& writes_;
  };
};

// The members build on each other in this order: the engine works through the watching file
// system, which passes calls to the real one, and the table belongs to the engine. Destruction
// runs the other way round, so what is used outlives its user.
class DbfFileTest : public ::testing::Test {
 protected:
  // Only describes the table; the tests call create_table themselves. The fields must include
  // "vazao", which the index names, and `required` must be false for a test that appends a field
  // without a value.
  void define(platform::Table& table, const std::vector<std::pair<std::string, FieldType>>& fields,
              bool required) {
    table.set_database_name(engine_.private_directory());
    table.set_table_name("arqtmp1.dbf");
    table.set_table_type(platform::TableType::ttDBase);
    for (const auto& [name, type] : fields) table.add_field_def(name, type, 0, required);
    table.add_index_def("vazaoindex", "vazao", 5);
  }
  std::string path() const { return engine_.private_directory() + "/arqtmp1.dbf"; }
  std::string file_bytes() const { return test_support::read_file(path()); }

  test_support::TempDir dir_;
  platform::PosixFileSystem posix_;
  WatchingFileSystem files_{posix_};
  platform::Engine engine_{files_, '.', dir_.path()};
  platform::Table table_{engine_};
};

TEST_F(DbfFileTest, NewObservationsTableIsOneEmptyDbaseFile) {
  define(table_, {{"vazao", FieldType::float64}}, true);
  table_.create_table();

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(engine_.private_directory()))
    names.push_back(entry.path().filename().string());
  // The index defined in define() adds no file of its own.
  EXPECT_EQ(names, std::vector<std::string>{"arqtmp1.dbf"});

  const std::string bytes = file_bytes();
  // 32 bytes of header, 32 of the one descriptor, the terminator and the end mark.
  ASSERT_EQ(bytes.size(), 66u);
  EXPECT_EQ(bytes[0], '\x03');
  EXPECT_EQ(little_endian(bytes, 4, 4), 0u);   // records
  EXPECT_EQ(little_endian(bytes, 8, 2), 65u);  // header: 32 + one descriptor + terminator
  EXPECT_EQ(little_endian(bytes, 10, 2), 25u); // record: deletion flag + 24
  // Bytes 1 to 3, where dBase keeps the date of the last update, are not compared.
  EXPECT_EQ(bytes.substr(12, 20), std::string(20, '\0'));
  EXPECT_EQ(bytes.substr(32, 32), descriptor("VAZAO", 24, 15));
  EXPECT_EQ(bytes.substr(64), "\x0d\x1a");
}

TEST_F(DbfFileTest, FrequencyTableColumnsAreFloatsAndAnInteger) {
  define(table_, {{"vazao", FieldType::float64}, {"nobs", FieldType::integer32},
                  {"frel", FieldType::float64}, {"facu", FieldType::float64}}, true);
  table_.create_table();
  table_.open();
  table_.append_record({5.0, std::int32_t{2}, 28.571428571420256, 28.571428571420256});
  // The smallest 32-bit integer is written as a difference because 2147483648 alone does not fit
  // an int. Its text, "-2147483648", has 11 characters and fills the column without a blank.
  table_.append_record({0.0, std::int32_t{-2147483647 - 1}, 14.285714285710128, 100.0});
  table_.close();

  const std::string bytes = file_bytes();
  // With four columns the header takes 161 bytes and a record 84, so two records and the end mark
  // make a file of 330 bytes.
  const std::size_t header = 32 + 4 * 32 + 1;
  const std::size_t record = 1 + 24 + 11 + 24 + 24;
  ASSERT_EQ(bytes.size(), header + 2 * record + 1);
  EXPECT_EQ(little_endian(bytes, 4, 4), 2u);
  EXPECT_EQ(little_endian(bytes, 8, 2), header);
  EXPECT_EQ(little_endian(bytes, 10, 2), record);
  EXPECT_EQ(bytes.substr(32, 128), descriptor("VAZAO", 24, 15) + descriptor("NOBS", 11, 0) +
                                       descriptor("FREL", 24, 15) + descriptor("FACU", 24, 15));
  EXPECT_EQ(bytes[header - 1], '\x0d');
  EXPECT_EQ(bytes.substr(header, record),
            live_record({right_aligned("5", 24), right_aligned("2", 11),
                         right_aligned("28.571428571420256", 24), right_aligned("28.571428571420256", 24)}));
  EXPECT_EQ(bytes.substr(header + record, record),
            live_record({right_aligned("0", 24), "-2147483648", right_aligned("14.285714285710128", 24),
                         right_aligned("100", 24)}));
  EXPECT_EQ(bytes.back(), '\x1a');
}

// The file holds the shortest text that gives the same double again, so 4.9406564584124654e-324 is
// stored as "5e-324". The longest text here, "-2.2250738585072014e-308", has 24 characters and
// fills the column exactly. A field without a value is 24 asterisks, which needs the column not to
// be required.
TEST_F(DbfFileTest, FloatTextsReadBackBitForBit) {
  define(table_, {{"vazao", FieldType::float64}}, false);
  table_.create_table();
  table_.open();
  struct Case {
    platform::FieldValue value;
    const char* text;  // as on disk, before right alignment
    double read_back;
  };
  const Case cases[] = {
      {28.571428571420256, "28.571428571420256", 28.571428571420256},
      {1e-30, "1e-30", 1e-30},
      {1.7e38, "1.7e+38", 1.7e38},
      {-5.0, "-5", -5.0},
      {0.0, "0", 0.0},
      {-2.2250738585072014e-308, "-2.2250738585072014e-308", -2.2250738585072014e-308},
      {4.9406564584124654e-324, "5e-324", 4.9406564584124654e-324},
      {1234.56, "1234.56", 1234.56},
      {FieldText{""}, "************************", 0.0},
  };
  for (const Case& c : cases) table_.append_record({c.value});
  table_.close();

  const std::string bytes = file_bytes();
  constexpr std::size_t header = 65;
  constexpr std::size_t record = 25;
  const std::size_t count = std::size(cases);
  ASSERT_EQ(bytes.size(), header + count * record + 1);
  EXPECT_EQ(little_endian(bytes, 4, 4), count);
  EXPECT_EQ(bytes.back(), '\x1a');
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].text);
    const std::string stored = bytes.substr(header + i * record, record);
    EXPECT_EQ(stored, live_record({right_aligned(cases[i].text, 24)}));
    // The row of asterisks holds no number to parse; its read_back is not used.
    if (std::holds_alternative<double>(cases[i].value)) {
      // std::from_chars does not skip blanks, so the right alignment has to be cut off first.
      const std::string text = stored.substr(stored.find_first_not_of(' '));
      double parsed = 0;
      std::from_chars(text.data(), text.data() + text.size(), parsed);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(parsed), std::bit_cast<std::uint64_t>(cases[i].read_back));
    }
  }
}

TEST_F(DbfFileTest, AppendsReachTheFileOnlyWhenTheTableIsClosed) {
  define(table_, {{"vazao", FieldType::float64}}, true);
  table_.create_table();
  table_.open();
  // Taken after creating and opening, because creating the table already writes its header.
  const int writes_before = files_.writes;
  for (int i = 0; i < 10000; ++i) table_.append_record({i * 0.25});
  EXPECT_EQ(files_.writes, writes_before);
  // The file is still the empty table of 66 bytes, with none of the 10000 records in it.
  EXPECT_EQ(file_bytes().size(), 66u);
  table_.close();
  EXPECT_EQ(file_bytes().size(), 65u + 10000u * 25u + 1u);
  // No other path was opened through the file system, so the waiting records did not go to a side
  // file there.
  for (const std::string& opened : files_.opened) EXPECT_EQ(opened, path());
}

// Enough records for several batches, formatted on other threads (the
// first before any record lacked a value): every record reaches the file in
// record order with its own texts, no value as asterisks, and a new engine
// (which does not know the file) reads the same values back.
TEST_F(DbfFileTest, ALargeTableIsWrittenWholeInRecordOrder) {
  define(table_, {{"vazao", FieldType::float64}, {"nobs", FieldType::integer32}}, false);
  table_.create_table();
  table_.open();
  constexpr int count = 150000;
  // The first record without a value comes after the first batch is sent.
  auto flow = [](int i) {
    // The first multiple of 97 above 70000 is 70034, so that is the first record without a value.
    // The same function gives the values to append and, later, the values to expect.
    return i % 97 == 0 && i > 70000 ? std::optional<double>{} : std::optional<double>{i * 0.37 - 5000.0};
  };
  for (int i = 0; i < count; ++i) {
    if (const auto value = flow(i))
      table_.append_record({*value, std::int32_t{i}});
    else
      table_.append_record({FieldText{""}, std::int32_t{i}});
  }
  table_.close();

  const std::string bytes = file_bytes();
  // Here the header is 97 bytes and a record 36, so record i starts at 97 + 36 * i.
  constexpr std::size_t header = 32 + 2 * 32 + 1;
  constexpr std::size_t record = 1 + 24 + 11;
  ASSERT_EQ(bytes.size(), header + count * record + 1);
  EXPECT_EQ(little_endian(bytes, 4, 4), static_cast<std::uint32_t>(count));
  EXPECT_EQ(bytes.back(), '\x1a');
  for (int i = 0; i < count; ++i) {
    char text[32];
    const auto value = flow(i);
    // std::to_chars without a precision gives the shortest text that reads back exactly, the form
    // the table stores. It writes no terminating null, so the string is built from the end pointer
    // it returns.
    const std::string flow_text =
        value ? right_aligned(std::string(text, std::to_chars(text, text + sizeof text, *value).ptr), 24)
              : std::string(24, '*');
    const std::string expected = live_record({flow_text, right_aligned(std::to_string(i), 11)});
    // A fatal check stops at the first wrong record; otherwise one shifted byte could report every
    // record after it.
    ASSERT_EQ(bytes.substr(header + static_cast<std::size_t>(i) * record, record), expected) << "record " << i;
  }

  platform::Engine other_engine{files_, '.', dir_.path()};
  platform::Table reread{other_engine};
  // The directory is that of the first engine, where the file lies; the second engine has its own
  // table object but reads the same path.
  reread.set_database_name(engine_.private_directory());
  reread.set_table_name("arqtmp1.dbf");
  reread.set_read_only(true);
  reread.open();
  ASSERT_EQ(reread.record_count(), count);
  int i = 0;
  // `i` runs beside the cursor, and column 1 holds the number each record was appended with, so a
  // lost, doubled or swapped record shows up at once.
  for (reread.first(); !reread.eof(); reread.next(), ++i) {
    const auto value = flow(i);
    ASSERT_EQ(reread.is_null(0), !value.has_value()) << i;
    if (value) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(reread.as_float(0)), std::bit_cast<std::uint64_t>(*value)) << i;
    }
    ASSERT_EQ(reread.as_integer(1), i);
  }
}

// shapelib, a dBase reader independent of ours, reads what the table wrote:
// the columns, every value, no value, an edited record and a deleted one.
TEST_F(DbfFileTest, ShapelibReadsTheTablesFile) {
  define(table_, {{"vazao", FieldType::float64}, {"nobs", FieldType::integer32}}, false);
  table_.create_table();
  table_.open();
  const double flows[] = {28.571428571420256, 1e-30, -5, 0, 1234.56};
  // The second column gets -2 to 2, and the record without a flow gets 7.
  for (int i = 0; i < 5; ++i) table_.append_record({flows[i], std::int32_t{i - 2}});
  table_.append_record({FieldText{""}, std::int32_t{7}});
  // Records and columns count from 0, so this replaces the -1 in the second record, and the delete
  // below hits the fourth.
  table_.update_at(1, 1, std::int32_t{-2147483647 - 1});
  table_.delete_at(3);
  table_.close();

  DBFHandle dbf = DBFOpen(path().c_str(), "rb");
  ASSERT_NE(dbf, nullptr);
  // The deleted record still counts: deleting sets its flag and leaves its place and values in the
  // file, as the loop below checks.
  ASSERT_EQ(DBFGetRecordCount(dbf), 6);
  ASSERT_EQ(DBFGetFieldCount(dbf), 2);
  char name[XBASE_FLDNAME_LEN_READ + 1] = {};
  int width = 0;
  int decimals = 0;
  EXPECT_EQ(DBFGetFieldInfo(dbf, 0, name, &width, &decimals), FTDouble);
  EXPECT_STREQ(name, "VAZAO");
  EXPECT_EQ(width, 24);
  EXPECT_EQ(decimals, 15);
  DBFGetFieldInfo(dbf, 1, name, &width, &decimals);
  EXPECT_STREQ(name, "NOBS");
  EXPECT_EQ(width, 11);
  EXPECT_EQ(decimals, 0);
  // The expected second column after the edit; the deleted record keeps its 1.
  const int nobs[] = {-2, -2147483647 - 1, 0, 1, 2, 7};
  for (int record = 0; record < 6; ++record) {
    SCOPED_TRACE(record);
    EXPECT_EQ(DBFIsRecordDeleted(dbf, record) != 0, record == 3);
    EXPECT_EQ(DBFReadIntegerAttribute(dbf, record, 1), nobs[record]);
    // shapelib takes a numeric field that begins with an asterisk as having no value, so the mark
    // the table writes is understood outside it.
    if (record == 5) {
      EXPECT_TRUE(DBFIsAttributeNULL(dbf, record, 0));
    } else {
      EXPECT_FALSE(DBFIsAttributeNULL(dbf, record, 0));
      // Compared as bits: the decimal text must lead another reader to exactly the double that was
      // appended, even for 1e-30.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(DBFReadDoubleAttribute(dbf, record, 0)),
                std::bit_cast<std::uint64_t>(flows[record]));
    }
  }
  DBFClose(dbf);
}

}  // namespace
