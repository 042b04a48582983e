/*
 * Drives a table component through its public calls against real files in a temporary folder. A
 * table takes its settings while closed, is created and then opened; values are read at the
 * current record or by row in the order of the active index, and observers hear changes unless
 * controls are stopped. TableTest holds the folder, the engine and one table, and its helpers set
 * up the two layouts that many tests use. A derived fixture swaps in a file system that fails on
 * demand, to check what a failure leaves in the table and on disk.
 */
#include "platform/table/table.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/table/engine.h"
#include "platform/errors.h"
#include "platform/files/file_system.h"
#include "support/expect_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using platform::ConversionError;
using platform::DatabaseError;
using platform::EngineError;
using platform::FieldText;
using platform::FieldType;
using platform::Table;

constexpr const char* closed_dataset = "Cannot perform this operation on a closed dataset";
constexpr const char* open_dataset = "Cannot perform this operation on an open dataset";
constexpr const char* read_only_dataset = "Cannot modify a read-only dataset";
// The two flags together are 5, the value that DefinitionsRefuseSizesAndRepeatedNames expects.
constexpr int primary_descending = platform::index_option::primary | platform::index_option::descending;

// Records what a table tells its grid, one word per notification.
class RecordingObserver final : public platform::TableObserver {
 public:
  void active_changed() override { events.push_back("active"); }
  void layout_changed() override { events.push_back("layout"); }
  void data_changed() override { events.push_back("data"); }
  void position_changed() override { events.push_back("position"); }
  std::vector<std::string> events;
};

// Table::walk_blocks_to_end with each value handed to `take` in turn.
void walk_to_end(Table& table, int field, const std::function<void(double)>& take) {
  // `taken` goes up after `take` returns, so a value whose `take` raises is not counted, and the
  // table stays on the record that holds it.
  table.walk_blocks_to_end(field, [&take](std::span<const double> values, std::size_t& taken) {
    for (double value : values) {
      take(value);
      ++taken;
    }
  });
}

class TableTest : public ::testing::Test {
 protected:
  // The observations table as the main window defines it: one required
  // float field and the descending index on it.
  void define_observations(Table& table, bool required = true) {
    // Settings are refused on an open table, so it is closed first; the definitions are cleared
    // because adding a name a second time raises an error. That lets a test call this again on the
    // same table.
    table.close();
    table.set_database_name(engine_.private_directory());
    table.set_table_name("arqtmp1.dbf");
    table.set_table_type(platform::TableType::ttDBase);
    table.clear_field_defs();
    table.add_field_def("vazao", FieldType::float64, 0, required);
    table.clear_index_defs();
    table.add_index_def("vazaoindex", "vazao", primary_descending);
  }

  // A float field and an integer field that tags each record.
  void define_tagged(Table& table) {
    // The tag has no index of its own; it shows which record a row holds when the vazao values are
    // equal.
    define_observations(table);
    table.add_field_def("tag", FieldType::integer32, 0, true);
    table.add_index_def("ascending", "vazao", 0);
  }

  void create_and_open(Table& table) {
    // The order matters: creating is refused on an open table, and opening needs the file on disk.
    table.create_table();
    table.open();
  }

  std::string table_path() const { return engine_.private_directory() + "/arqtmp1.dbf"; }

  // The (vazao, tag) pairs of a walk from the first record to the end.
  static std::vector<std::pair<double, int>> walk(Table& table) {
    std::vector<std::pair<double, int>> seen;
    // The walk moves the table's current record and leaves it at the end, so a test that goes on
    // from a position must set it again.
    for (table.first(); !table.eof(); table.next())
      seen.emplace_back(table.as_float(0), table.as_integer(1));
    return seen;
  }

  // Members are built in this order and destroyed in reverse: the engine takes the file system and
  // the folder, and the table takes the engine, so each must come after what it uses.
  test_support::TempDir dir_;
  platform::PosixFileSystem files_;
  platform::Engine engine_{files_, '.', dir_.path()};
  Table table_{engine_};
};

TEST_F(TableTest, ClosedTableRefusesNavigationValuesAndAppends) {
  define_observations(table_);
  table_.create_table();
  // The table exists on disk here, so the refusals come from its being closed and not from a
  // missing file.
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"first", [&] { table_.first(); }},
      {"next", [&] { table_.next(); }},
      {"record_count", [&] { table_.record_count(); }},
      {"as_float", [&] { table_.as_float(0); }},
      {"float_at", [&] { table_.float_at(0, 0); }},
      {"append_record", [&] { table_.append_record({1.0}); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    EXPECT_THROW_MSG(operation(), DatabaseError, closed_dataset);
  }
  EXPECT_TRUE(table_.eof());
  EXPECT_TRUE(table_.fields().empty());
  // A lookup by name on a closed table finds no fields and says so, instead of raising the
  // closed-dataset error.
  EXPECT_THROW_MSG(table_.field_index("vazao"), DatabaseError, "Field 'vazao' not found");
}

TEST_F(TableTest, SettingsAndEngineOperationsAreRefusedWhileOpen) {
  define_observations(table_);
  create_and_open(table_);
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"DatabaseName", [&] { table_.set_database_name("/elsewhere"); }},
      {"TableName", [&] { table_.set_table_name("other.dbf"); }},
      {"TableType", [&] { table_.set_table_type(platform::TableType::ttParadox); }},
      {"ReadOnly", [&] { table_.set_read_only(true); }},
      {"create", [&] { table_.create_table(); }},
      {"delete", [&] { table_.delete_table(); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    EXPECT_THROW_MSG(operation(), DatabaseError, open_dataset);
  }
  // A refused setting leaves the old value, and the refused delete leaves the file.
  EXPECT_EQ(table_.database_name(), engine_.private_directory());
  EXPECT_EQ(table_.table_name(), "arqtmp1.dbf");
  EXPECT_EQ(table_.table_type(), platform::TableType::ttDBase);
  EXPECT_FALSE(table_.read_only());
  EXPECT_TRUE(files_.is_existing_file(table_path()));
}

TEST_F(TableTest, DefinitionsRefuseSizesAndRepeatedNames) {
  EXPECT_THROW_MSG(table_.add_field_def("vazao", FieldType::float64, 8, true), DatabaseError,
                   "Invalid field size");
  EXPECT_THROW_MSG(table_.add_field_def("", FieldType::float64, 0, true), DatabaseError,
                   "Field name missing");
  table_.add_field_def("vazao", FieldType::float64, 0, true);
  EXPECT_THROW_MSG(table_.add_field_def("VAZAO", FieldType::integer32, 0, true), DatabaseError,
                   "Duplicate field name 'VAZAO'");
  table_.add_index_def("vazaoindex", "vazao", primary_descending);
  EXPECT_THROW_MSG(table_.add_index_def("vazaoindex", "vazao", 0), DatabaseError,
                   "Duplicate index name 'vazaoindex'");
  // None of the refused definitions was added: one field and one index remain, with the values
  // first given.
  ASSERT_EQ(table_.field_defs().size(), 1u);
  EXPECT_EQ(table_.field_defs()[0].name, "vazao");
  EXPECT_TRUE(table_.field_defs()[0].required);
  ASSERT_EQ(table_.index_defs().size(), 1u);
  EXPECT_EQ(table_.index_defs()[0].options, 5);
}

TEST_F(TableTest, OpeningAnOpenTableAndClosingAClosedOneDoNothing) {
  define_observations(table_);
  table_.create_table();
  RecordingObserver observer;
  table_.add_observer(&observer);
  table_.close();
  table_.open();
  table_.append_record({2.0});
  table_.open();
  EXPECT_EQ(table_.record_count(), 1);
  table_.close();
  table_.close();
  // The first open, the append and the close after it are heard; the close before opening, the
  // second open and the last close are silent.
  EXPECT_EQ(observer.events, (std::vector<std::string>{"active", "data", "active"}));
  // table_ outlives this local observer, whose address it was given, so the observer is taken off
  // before it goes away.
  table_.remove_observer(&observer);
}

TEST_F(TableTest, NewTableIsEmptyAndAtItsEnd) {
  define_observations(table_);
  create_and_open(table_);
  EXPECT_EQ(table_.record_count(), 0);
  EXPECT_TRUE(table_.eof());
  table_.first();
  EXPECT_TRUE(table_.eof());
  // With no record there is no row, hence -1, and reading a field gives zero instead of raising.
  EXPECT_EQ(table_.current_row(), -1);
  EXPECT_EQ(table_.as_float(0), 0.0);
}

TEST_F(TableTest, DescendingIndexKeepsDuplicatesInRecordOrder) {
  define_tagged(table_);
  table_.set_index_name("vazaoindex");
  create_and_open(table_);
  const double values[] = {3, 5, 2, 5, 3, 0, -1, 5};
  // Tags equal the record numbers, so among the three fives the tags 1, 3, 7 show record order.
  for (int tag = 0; tag < 8; ++tag) table_.append_record({values[tag], tag});
  EXPECT_EQ(walk(table_), (std::vector<std::pair<double, int>>{
                              {5, 1}, {5, 3}, {5, 7}, {3, 0}, {3, 4}, {2, 2}, {0, 5}, {-1, 6}}));
  // float_at and integer_at count rows in the index's order: row 3 is the first of the threes,
  // which is record 0.
  EXPECT_EQ(table_.float_at(3, 0), 3.0);
  EXPECT_EQ(table_.integer_at(3, 1), 0);
  EXPECT_EQ(table_.record_count(), 8);
}

TEST_F(TableTest, IndexSwitchesAtOnceOnAnOpenTableKeepingTheCurrentRecord) {
  define_tagged(table_);
  create_and_open(table_);
  const double values[] = {3, 5, 2, 5};
  for (int tag = 0; tag < 4; ++tag) table_.append_record({values[tag], tag});
  EXPECT_EQ(walk(table_), (std::vector<std::pair<double, int>>{{3, 0}, {5, 1}, {2, 2}, {5, 3}}));

  table_.first();
  table_.next();  // the record (5, 1)
  // The ascending order is 2, 3, 5, 5, so the record (5, 1) goes from row 1 to row 2, and the one
  // after it is (5, 3).
  table_.set_index_name("ascending");
  EXPECT_EQ(table_.current_row(), 2);
  EXPECT_EQ(table_.as_integer(1), 1);
  table_.next();
  EXPECT_EQ(table_.as_integer(1), 3);
  EXPECT_EQ(walk(table_), (std::vector<std::pair<double, int>>{{2, 2}, {3, 0}, {5, 1}, {5, 3}}));

  table_.set_index_name("vazaoindex");
  EXPECT_EQ(walk(table_), (std::vector<std::pair<double, int>>{{5, 1}, {5, 3}, {3, 0}, {2, 2}}));
  table_.set_index_name("");
  EXPECT_EQ(walk(table_), (std::vector<std::pair<double, int>>{{3, 0}, {5, 1}, {2, 2}, {5, 3}}));
}

TEST_F(TableTest, AppendsAfterAWalkAreInTheIndexAtOnce) {
  define_tagged(table_);
  table_.set_index_name("vazaoindex");
  create_and_open(table_);
  table_.append_record({1.0, 0});
  table_.append_record({3.0, 1});
  EXPECT_EQ(walk(table_), (std::vector<std::pair<double, int>>{{3, 1}, {1, 0}}));
  table_.append_record({2.0, 2});
  // The new 2.0 sorts between 3.0 and 1.0, and the appended record becomes current, so the row is
  // 1 and not the last.
  EXPECT_EQ(table_.current_row(), 1);
  EXPECT_EQ(table_.as_integer(1), 2);
  EXPECT_EQ(walk(table_), (std::vector<std::pair<double, int>>{{3, 1}, {2, 2}, {1, 0}}));
}

TEST_F(TableTest, UnknownIndexNameIsRefused) {
  define_observations(table_);
  create_and_open(table_);
  // While open, an unknown index is refused at once and the old name stays; while closed, the name
  // is accepted and open() raises instead, leaving the table closed. Index names match without
  // regard to case.
  EXPECT_THROW_MSG(table_.set_index_name("nada"), DatabaseError, "Index 'nada' not found");
  EXPECT_EQ(table_.index_name(), "");
  table_.close();
  table_.set_index_name("nada");
  EXPECT_THROW_MSG(table_.open(), DatabaseError, "Index 'nada' not found");
  EXPECT_FALSE(table_.active());
  table_.set_index_name("VazaoIndex");
  table_.open();
  EXPECT_TRUE(table_.active());
}

TEST_F(TableTest, NextFromTheLastRecordSetsEofAndKeepsTheLastRecord) {
  define_observations(table_);
  create_and_open(table_);
  table_.append_record({1.5});
  table_.append_record({2.5});
  table_.first();
  table_.next();
  EXPECT_FALSE(table_.eof());
  // At the last record next() sets eof without moving, so the fields can still be read.
  table_.next();
  EXPECT_TRUE(table_.eof());
  EXPECT_EQ(table_.as_float(0), 2.5);
  EXPECT_EQ(table_.current_row(), 1);
}

// walk_blocks_to_end gives what the loop of as_float and next gives, and leaves the
// table where the loop leaves it, in each order, for the key field and
// another one, from the first record or from one further on, with the grid
// listening (it hears each step) or not.
TEST_F(TableTest, WalkToEndIsTheLoopOfAsFloatAndNext) {
  define_tagged(table_);
  create_and_open(table_);
  // The -0.0 is there because the values are compared as bits, which tells it from the plain 0.
  const double values[] = {3, 5, -0.0, 5, 3, 0, -1, 5, 2};
  for (int tag = 0; tag < 9; ++tag) table_.append_record({values[tag], tag});
  struct Case {
    const char* index;
    int field;
    int steps_first;  // next() calls after first()
    bool listening;
  };
  const Case cases[] = {
      {"vazaoindex", 0, 0, false}, {"vazaoindex", 1, 0, false}, {"vazaoindex", 0, 3, false},
      {"ascending", 0, 8, false},  {"", 0, 2, false},           {"", 1, 0, false},
      {"vazaoindex", 0, 1, true},  {"", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " field " + std::to_string(c.field) + " after " +
                 std::to_string(c.steps_first) + (c.listening ? " listening" : ""));
    table_.set_index_name(c.index);
    auto start = [&] {
      table_.first();
      for (int i = 0; i < c.steps_first; ++i) table_.next();
    };
    RecordingObserver observer;
    if (c.listening) table_.add_observer(&observer);
    start();
    std::vector<std::uint64_t> looped;
    for (; !table_.eof(); table_.next()) looped.push_back(std::bit_cast<std::uint64_t>(table_.as_float(c.field)));
    const std::vector<std::string> loop_events = observer.events;
    const std::int64_t loop_row = table_.current_row();
    const int loop_tag = table_.as_integer(1);

    // Cleared before start(), not after it, because loop_events also holds what first() and the
    // leading next() calls told.
    observer.events.clear();
    start();
    std::vector<std::uint64_t> walked;
    walk_to_end(table_, c.field, [&](double value) { walked.push_back(std::bit_cast<std::uint64_t>(value)); });
    EXPECT_EQ(walked, looped);
    EXPECT_EQ(observer.events, loop_events);
    EXPECT_TRUE(table_.eof());
    EXPECT_EQ(table_.current_row(), loop_row);
    EXPECT_EQ(table_.as_integer(1), loop_tag);
    walk_to_end(table_, c.field, [](double) { ADD_FAILURE() << "a value after the end"; });
    if (c.listening) table_.remove_observer(&observer);
  }
}

TEST_F(TableTest, WalkToEndStopsWhereTheTakerRaises) {
  define_tagged(table_);
  table_.set_index_name("vazaoindex");
  create_and_open(table_);
  const double values[] = {3, 5, 2, 5};
  for (int tag = 0; tag < 4; ++tag) table_.append_record({values[tag], tag});
  table_.first();
  int taken = 0;
  EXPECT_THROW(walk_to_end(table_, 0, [&](double value) {
    // The descending order is 5, 5, 3, 2, so the third value is the 3 at row 2; the two before it
    // pass the check for 5.
    if (++taken == 3) throw std::runtime_error("taker");
    EXPECT_EQ(value, 5.0);
  }), std::runtime_error);
  EXPECT_FALSE(table_.eof());
  EXPECT_EQ(table_.current_row(), 2);
  EXPECT_EQ(table_.as_integer(1), 0);  // (3, 0), the value the taker refused

  // On a closed table the walk ends without an error, unlike first() or next().
  table_.close();
  walk_to_end(table_, 0, [](double) { ADD_FAILURE() << "a value of a closed table"; });
  table_.open();
  table_.empty_table();
  walk_to_end(table_, 0, [](double) { ADD_FAILURE() << "a value of an empty table"; });
}

TEST_F(TableTest, EmptyRemovesTheRecordsOpenOrClosed) {
  define_observations(table_);
  create_and_open(table_);
  table_.append_record({1.0});
  table_.append_record({2.0});
  table_.empty_table();
  EXPECT_EQ(table_.record_count(), 0);
  EXPECT_TRUE(table_.eof());
  // Reopening reads the file, so finding just the 3.0 shows that emptying also removed the two
  // earlier records from disk.
  table_.append_record({3.0});
  table_.close();
  table_.open();
  EXPECT_EQ(table_.record_count(), 1);
  EXPECT_EQ(table_.as_float(0), 3.0);
  table_.close();
  table_.empty_table();
  table_.open();
  EXPECT_EQ(table_.record_count(), 0);
}

TEST_F(TableTest, CreateReplacesATableOfThatName) {
  define_observations(table_);
  create_and_open(table_);
  table_.append_record({1.0});
  table_.close();
  table_.create_table();
  table_.open();
  EXPECT_EQ(table_.record_count(), 0);
  table_.append_record({2.0});
  table_.close();

  Table stranger(engine_);  // another component replaces the file meanwhile
  define_observations(stranger);
  stranger.create_table();
  // The table reads what is on disk at open, so the record it wrote before is gone.
  table_.open();
  EXPECT_EQ(table_.record_count(), 0);
}

TEST_F(TableTest, EmptyAndDeleteNeedTheTableOnDisk) {
  define_observations(table_);
  const std::string missing = "Table does not exist. File: " + table_path();
  EXPECT_THROW_MSG(table_.empty_table(), EngineError, missing);
  EXPECT_THROW_MSG(table_.delete_table(), EngineError, missing);
  EXPECT_THROW_MSG(table_.open(), EngineError, missing);
  table_.create_table();
  table_.delete_table();
  EXPECT_FALSE(files_.is_existing_file(table_path()));
  EXPECT_THROW_MSG(table_.delete_table(), EngineError, missing);
  table_.set_table_name("");
  EXPECT_THROW_MSG(table_.create_table(), DatabaseError, "Missing TableName property");
  table_.set_table_name("arqtmp1.dbf");
  table_.set_table_type(platform::TableType::ttParadox);
  EXPECT_THROW_MSG(table_.create_table(), EngineError, "Unknown table type");
  EXPECT_FALSE(files_.is_existing_file(table_path()));
}

TEST_F(TableTest, AnIndexOnAFieldThatIsNotThereIsRefusedAtCreation) {
  define_observations(table_);
  table_.add_index_def("nobsindex", "nobs", 0);
  // A refused creation leaves no file behind, so a later open cannot find half a table.
  EXPECT_THROW_MSG(table_.create_table(), DatabaseError, "Field 'nobs' not found");
  EXPECT_FALSE(files_.is_existing_file(table_path()));
}

TEST_F(TableTest, ReadOnlyTableRefusesAppendsAndEmpty) {
  define_observations(table_);
  create_and_open(table_);
  table_.append_record({1.0});
  table_.close();
  table_.set_read_only(true);
  table_.open();
  EXPECT_THROW_MSG(table_.append_record({2.0}), DatabaseError, read_only_dataset);
  EXPECT_THROW_MSG(table_.empty_table(), DatabaseError, read_only_dataset);
  EXPECT_EQ(table_.record_count(), 1);
  EXPECT_EQ(table_.as_float(0), 1.0);
}

TEST_F(TableTest, RefusedRecordsAreNotAdded) {
  define_observations(table_);
  create_and_open(table_);
  struct Case {
    platform::FieldValue value;
    const char* message;
  };
  // An empty text counts as no value, but a text of blanks is a text that does not convert; a
  // comma and a trailing line break are refused too, since this engine's separator is the point.
  const Case cases[] = {
      {FieldText{""}, "Field 'vazao' must have a value"},
      {std::monostate{}, "Field 'vazao' must have a value"},
      {FieldText{" 12,5"}, "' 12,5' is not a valid floating point value for field 'vazao'"},
      {FieldText{"  "}, "'  ' is not a valid floating point value for field 'vazao'"},
      {FieldText{"1.5\n"}, "'1.5\n' is not a valid floating point value for field 'vazao'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The cases raise two error types, so both are caught here and compared by message.
    try {
      table_.append_record({c.value});
      ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
      EXPECT_STREQ(error.what(), c.message);
    } catch (const DatabaseError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(table_.record_count(), 0);
  }
  // Fields missing from a short record count as having no value; a surplus value fails on its
  // position, 1.
  EXPECT_THROW_MSG(table_.append_record({}), DatabaseError, "Field 'vazao' must have a value");
  EXPECT_THROW_MSG(table_.append_record({1.0, 2.0}), platform::Error, "List index out of bounds (1)");
  EXPECT_EQ(table_.record_count(), 0);
}

// Of several fields' faults, a text that does not convert is raised first,
// then the first required field left without a value.
TEST_F(TableTest, AConversionIsRaisedBeforeAMissingRequiredValue) {
  define_observations(table_);
  table_.add_field_def("nobs", FieldType::integer32, 0, true);
  table_.add_field_def("frel", FieldType::float64, 0, false);
  create_and_open(table_);
  EXPECT_THROW_MSG(table_.append_record({FieldText{""}, std::int32_t{1}, FieldText{"x"}}), ConversionError,
                   "'x' is not a valid floating point value for field 'frel'");
  EXPECT_THROW_MSG(table_.append_record({std::monostate{}, FieldText{""}}), DatabaseError,
                   "Field 'vazao' must have a value");
  EXPECT_THROW_MSG(table_.append_record({1.0}), DatabaseError, "Field 'nobs' must have a value");
  EXPECT_EQ(table_.record_count(), 0);
}

TEST_F(TableTest, TextsConvertWithTheEnginesSeparator) {
  platform::Engine comma_engine(files_, ',', dir_.path());
  Table table(comma_engine);
  define_observations(table);
  // define_observations() points the table at the fixture engine's folder, so the name is set
  // again, to the folder of the engine this table belongs to.
  table.set_database_name(comma_engine.private_directory());
  create_and_open(table);
  table.append_record({FieldText{"  12,5 "}});
  EXPECT_THROW_MSG(table.append_record({FieldText{"12.5"}}), ConversionError,
                   "'12.5' is not a valid floating point value for field 'vazao'");
  table.first();
  EXPECT_EQ(table.as_float(0), 12.5);
  EXPECT_EQ(table.record_count(), 1);
}

TEST_F(TableTest, FieldWithoutAValueReadsAsZero) {
  define_observations(table_, false);
  create_and_open(table_);
  table_.append_record({FieldText{""}});
  table_.append_record({7.25});
  table_.first();
  EXPECT_TRUE(table_.is_null(0));
  EXPECT_EQ(table_.as_float(0), 0.0);
  EXPECT_EQ(table_.as_integer(0), 0);
  EXPECT_TRUE(table_.is_null_at(0, 0));
  EXPECT_FALSE(table_.is_null_at(1, 0));
  table_.close();
  table_.set_index_name("vazaoindex");
  table_.open();  // the index orders the record without a value as 0
  // Descending, 7.25 comes before the 0 that stands for the missing value, so the null moves from
  // row 0 to row 1.
  EXPECT_EQ(table_.float_at(0, 0), 7.25);
  EXPECT_EQ(table_.float_at(1, 0), 0.0);
  EXPECT_TRUE(table_.is_null_at(1, 0));
}

TEST_F(TableTest, FieldsAreFoundWithoutRegardToCase) {
  define_tagged(table_);
  create_and_open(table_);
  EXPECT_EQ(table_.field_index("Vazao"), 0);
  EXPECT_EQ(table_.field_index("VAZAO"), 0);
  EXPECT_EQ(table_.field_index("Tag"), 1);
  EXPECT_THROW_MSG(table_.field_index("nobs"), DatabaseError, "Field 'nobs' not found");
  EXPECT_EQ(table_.fields()[0].name, "vazao");
  EXPECT_THROW_MSG(table_.as_float(2), platform::RangeError, "Range check error");
}

TEST_F(TableTest, IntegersOfFloatValuesRoundToNearestEven) {
  define_tagged(table_);
  create_and_open(table_);
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 1e10 does not fit
  // 32 bits; it is stored as a float and raises when read as an integer.
  const double values[] = {2.5, 3.5, -2.5, 2.49, 1e10};
  for (double value : values) table_.append_record({value, std::int32_t{0}});
  EXPECT_EQ(table_.integer_at(0, 0), 2);
  EXPECT_EQ(table_.integer_at(1, 0), 4);
  EXPECT_EQ(table_.integer_at(2, 0), -2);
  EXPECT_EQ(table_.integer_at(3, 0), 2);
  EXPECT_THROW_MSG(table_.integer_at(4, 0), platform::RangeError, "Range check error");
  // Refused appends add no row, so the accepted ones below land on rows 5 and 6.
  EXPECT_THROW_MSG(table_.append_record({1.0, 3e9}), platform::RangeError, "Range check error");
  table_.append_record({1.0, 7.5});  // a float given to the integer field
  EXPECT_EQ(table_.integer_at(5, 1), 8);
  EXPECT_THROW_MSG(table_.append_record({1.0, FieldText{"7,5"}}), ConversionError,
                   "'7,5' is not a valid integer value for field 'tag'");
  table_.append_record({1.0, FieldText{" -12 "}});
  EXPECT_EQ(table_.integer_at(6, 1), -12);
}

TEST_F(TableTest, AnotherComponentReadsTheFileBitForBit) {
  define_tagged(table_);
  create_and_open(table_);
  // The values include the smallest denormal and one whose text fills all 24 columns, where a lost
  // digit would change the bits.
  const double values[] = {28.571428571420256, 1e-30, 1.7e38, -5, 0, 4.9e-324, -2.2250738585072014e-308};
  for (int tag = 0; tag < 7; ++tag) table_.append_record({values[tag], -tag});
  table_.close();

  Table reader(engine_);
  // The reader has no definitions: the names come in upper case from the file's header, and the
  // types follow from the columns' widths and decimals.
  reader.set_database_name(engine_.private_directory());
  reader.set_table_name("arqtmp1.dbf");
  reader.open();
  ASSERT_EQ(reader.record_count(), 7);
  ASSERT_EQ(reader.fields().size(), 2u);
  EXPECT_EQ(reader.fields()[0].name, "VAZAO");
  EXPECT_EQ(reader.fields()[0].type, FieldType::float64);
  EXPECT_EQ(reader.fields()[1].type, FieldType::integer32);
  const int vazao = reader.field_index("vazao");
  int tag = 0;
  for (reader.first(); !reader.eof(); reader.next(), ++tag) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(reader.as_float(vazao)), std::bit_cast<std::uint64_t>(values[tag]))
        << values[tag];
    EXPECT_EQ(reader.as_integer(1), -tag);
  }
}

TEST_F(TableTest, AFileOfAnotherProgramIsReadWithoutItsDeletedRecords) {
  // A dBase III table with one 'N' 8.2 column: records "    1.25", a deleted
  // "    9.00", "   -3.50" and a blank one.
  std::string bytes = {0x03, 95, 7, 26, 4, 0, 0, 0, 65, 0, 9, 0};
  // The header takes 32 bytes and holds the record count 4, the header size 65 (32 for itself, 32
  // for one descriptor, 1 for the 0x0d) and the record size 9 (a mark and eight characters).
  bytes.resize(32, '\0');
  std::string descriptor = "FLOW";
  // The descriptor gives the name 11 bytes, then come the type, four zero bytes, the width and the
  // decimals; zeros fill it to 32.
  descriptor.resize(11, '\0');
  descriptor += 'N';
  descriptor += std::string(4, '\0');
  descriptor += static_cast<char>(8);
  descriptor += static_cast<char>(2);
  descriptor.resize(32, '\0');
  // The first character of each record is its mark, a blank for a live record and '*' for a
  // deleted one; 0x1a ends the file.
  bytes += descriptor + "\x0d" + "     1.25" + "*    9.00" + "    -3.50" + "         " + "\x1a";
  test_support::write_file(table_path(), bytes);

  table_.set_database_name(engine_.private_directory());
  table_.set_table_name("arqtmp1.dbf");
  table_.add_index_def("flowindex", "flow", primary_descending);
  table_.set_index_name("flowindex");
  table_.open();
  // Four records less the deleted one are left; descending, the blank one sorts as 0 between 1.25
  // and -3.5.
  ASSERT_EQ(table_.record_count(), 3);
  EXPECT_EQ(table_.float_at(0, 0), 1.25);
  EXPECT_EQ(table_.float_at(1, 0), 0.0);
  EXPECT_TRUE(table_.is_null_at(1, 0));
  EXPECT_EQ(table_.float_at(2, 0), -3.5);
  table_.append_record({FieldText{""}});  // the file keeps no validity checks
  EXPECT_EQ(table_.record_count(), 4);
}

// The bytes of record `record` of a file of define_tagged(): after the
// header (32 + 2 x 32 + 1 bytes), 36 bytes a record.
std::string tagged_record(const std::string& file, int record) { return file.substr(97 + 36 * record, 36); }

// A record of define_tagged() as written: its mark, the vazao text
// right-aligned in 24 columns, the tag in 11.
std::string tagged_text(char mark, const std::string& vazao, const std::string& tag) {
  // Character 0 is the mark, 1 to 24 hold vazao and 25 to 35 the tag, so each text is placed back
  // from its column's end, 25 or 36.
  std::string text(36, ' ');
  text[0] = mark;
  text.replace(25 - vazao.size(), vazao.size(), vazao);
  text.replace(36 - tag.size(), tag.size(), tag);
  return text;
}

TEST_F(TableTest, EditsAndDeletesReachTheFileAndWhatIsReadAfterThem) {
  define_tagged(table_);
  create_and_open(table_);
  // Rows and file records agree until the delete; after it the row numbers close up, while the
  // file keeps its four places.
  for (int tag = 1; tag <= 4; ++tag) table_.append_record({10.0 * tag, tag});

  table_.delete_at(1);                          // 20: file record 1 marked deleted
  table_.update_at(2, 0, FieldText{"45.5"});    // 40, now row 2, is file record 3
  EXPECT_EQ(table_.current_row(), 2);
  table_.update_at(0, 1, std::int32_t{-7});
  EXPECT_EQ(walk(table_), (std::vector<std::pair<double, int>>{{10, -7}, {30, 3}, {45.5, 4}}));
  table_.close();

  const std::string file = test_support::read_file(table_path());
  // 97 header bytes, four records of 36 and one end byte.
  ASSERT_EQ(file.size(), 97u + 4 * 36 + 1);
  EXPECT_EQ(file[4], 4);  // the record count: the deleted record stays in the file
  EXPECT_EQ(tagged_record(file, 0), tagged_text(' ', "10", "-7"));
  EXPECT_EQ(tagged_record(file, 1), tagged_text('*', "20", "2"));
  EXPECT_EQ(tagged_record(file, 2), tagged_text(' ', "30", "3"));
  EXPECT_EQ(tagged_record(file, 3), tagged_text(' ', "45.5", "4"));

  Table reader(engine_);
  define_tagged(reader);
  reader.open();
  EXPECT_EQ(walk(reader), (std::vector<std::pair<double, int>>{{10, -7}, {30, 3}, {45.5, 4}}));
  reader.close();

  // Reopened, in the descending index: its rows map to the file's records
  // past the deleted one.
  table_.set_index_name("vazaoindex");
  table_.open();
  // The descending rows are 45.5, 30 and 10. Writing 50 moves row 1 to the front, and the current
  // record follows to row 0; deleting the last row then leaves the new last one, row 1, current.
  table_.update_at(1, 0, 50.0);   // 30 (file record 2) becomes the largest
  EXPECT_EQ(table_.current_row(), 0);
  table_.delete_at(2);            // 10 (file record 0), the last row
  EXPECT_EQ(table_.current_row(), 1);
  EXPECT_EQ(walk(table_), (std::vector<std::pair<double, int>>{{50, 3}, {45.5, 4}}));
  table_.close();
  Table second_reader(engine_);
  define_tagged(second_reader);
  second_reader.open();
  EXPECT_EQ(second_reader.record_count(), 2);
  EXPECT_EQ(walk(second_reader), (std::vector<std::pair<double, int>>{{50, 3}, {45.5, 4}}));  // record order
}

TEST_F(TableTest, ADeleteMovesTheRecordsAfterItAcrossTheCopysBlocksAndAnEditCanClearAValue) {
  define_observations(table_, false);
  create_and_open(table_);
  constexpr int count = 65536 + 5;  // the copy's columns grow in blocks of 65 536
  for (int value = 0; value < count; ++value) table_.append_record({static_cast<double>(value)});

  // Rows from 3 on now hold their number plus one: row 65535, the last of the first block, holds
  // 65536, which came from the second block.
  table_.delete_at(3);
  table_.update_at(65535, 0, FieldText{""});

  ASSERT_EQ(table_.record_count(), count - 1);
  EXPECT_EQ(table_.float_at(2, 0), 2.0);
  EXPECT_EQ(table_.float_at(3, 0), 4.0);
  EXPECT_EQ(table_.float_at(65534, 0), 65535.0);
  EXPECT_TRUE(table_.is_null_at(65535, 0));
  // Row 65536 holds 65537 and still has a value, so the clearing touched one row and not its
  // neighbour in the next block.
  EXPECT_FALSE(table_.is_null_at(65536, 0));
  EXPECT_EQ(table_.float_at(count - 2, 0), count - 1.0);
}

TEST_F(TableTest, EditsAndDeletesAreRefusedAsAppendsAreAndChangeNothing) {
  define_observations(table_);
  create_and_open(table_);
  table_.append_record({1.0});
  EXPECT_THROW_MSG(table_.update_at(0, 0, FieldText{""}), DatabaseError, "Field 'vazao' must have a value");
  EXPECT_THROW_MSG(table_.update_at(0, 0, FieldText{"1,5"}), ConversionError,
                   "'1,5' is not a valid floating point value for field 'vazao'");
  // Rows and fields are both checked: the table has row 0 and field 0, so 1 and -1 are refused.
  EXPECT_THROW_MSG(table_.update_at(1, 0, 2.0), platform::RangeError, "Range check error");
  EXPECT_THROW_MSG(table_.update_at(0, 1, 2.0), platform::RangeError, "Range check error");
  EXPECT_THROW_MSG(table_.delete_at(-1), platform::RangeError, "Range check error");
  EXPECT_THROW_MSG(table_.move_to(1), platform::RangeError, "Range check error");
  table_.close();
  table_.set_read_only(true);
  table_.open();
  EXPECT_THROW_MSG(table_.update_at(0, 0, 2.0), DatabaseError, read_only_dataset);
  EXPECT_THROW_MSG(table_.delete_at(0), DatabaseError, read_only_dataset);
  EXPECT_EQ(table_.float_at(0, 0), 1.0);
  table_.close();
  // The table is read-only as well as closed here, and the closed state is what is reported.
  EXPECT_THROW_MSG(table_.delete_at(0), DatabaseError, closed_dataset);
  EXPECT_THROW_MSG(table_.move_to(0), DatabaseError, closed_dataset);
}

TEST_F(TableTest, DeletingTheLastRecordLeavesNoCurrentRecordAndMovingIsHeard) {
  define_observations(table_);
  create_and_open(table_);
  table_.append_record({1.0});
  table_.append_record({2.0});
  RecordingObserver observer;
  table_.add_observer(&observer);
  // The last append left row 1 current, so moving to row 0 is a real move and is told. The two
  // deletes that follow tell "data" and no separate move.
  table_.move_to(0);
  table_.delete_at(0);
  EXPECT_EQ(table_.current_row(), 0);
  EXPECT_EQ(table_.as_float(0), 2.0);
  table_.delete_at(0);
  EXPECT_EQ(table_.current_row(), -1);
  EXPECT_TRUE(table_.eof());
  EXPECT_EQ(observer.events, (std::vector<std::string>{"position", "data", "data"}));
  table_.remove_observer(&observer);
}

TEST_F(TableTest, AFileThatIsNoTableIsAnEngineError) {
  test_support::write_file(table_path(), "not a table");
  define_observations(table_);
  EXPECT_THROW_MSG(table_.open(), EngineError, "Corrupt table/index header. File: " + table_path());
  EXPECT_FALSE(table_.active());
}

// --- Grid notifications -------------------------------------------------

struct NotificationCase {
  const char* name;
  bool open_at_start;
  // The steps must leave no stop open, since the test expects a count of 0 at the end.
  std::function<void(Table&)> steps;
  std::vector<std::string> expected;
};

TEST_F(TableTest, GridHearsChangesOnlyWhenUpdatesAreNotStopped) {
  const std::vector<NotificationCase> cases = {
      {"not stopped: each change told", true,
       [](Table& t) {
         t.append_record({1.0});
         t.first();
         t.next();  // at the end already: no move
         t.set_index_name("vazaoindex");
         t.set_index_name("vazaoindex");
         t.empty_table();
         t.close();
         t.open();
       },
       {"data", "position", "data", "data", "active", "active"}},
      {"stop, stop, resume, resume: one re-read at the last resume", true,
       [](Table& t) {
         // Stops are counted: the first resume goes from 2 to 1 and tells nothing, and the second
         // gives one "data" for both appends and the move.
         t.disable_controls();
         t.disable_controls();
         t.append_record({1.0});
         t.first();
         t.enable_controls();
         t.append_record({2.0});
         t.enable_controls();
       },
       {"data"}},
      {"closed and reopened while stopped: columns re-read", true,
       [](Table& t) {
         // The observer hears neither the close nor the opening; since the table is open at both
         // ends, it gets one "layout".
         t.disable_controls();
         t.close();
         t.set_read_only(true);
         t.open();
         t.enable_controls();
       },
       {"layout"}},
      {"closed at the first stop, then opened", false,
       [](Table& t) {
         // Closed at the stop and open at the resume is told as "active"; the append in between
         // adds no "data".
         t.disable_controls();
         t.open();
         t.append_record({1.0});
         t.enable_controls();
       },
       {"active"}},
      {"open at the first stop, closed at the resume", true,
       [](Table& t) {
         t.disable_controls();
         t.close();
         t.enable_controls();
       },
       {"active"}},
      {"closed throughout", false,
       [](Table& t) {
         t.disable_controls();
         t.empty_table();
         t.enable_controls();
       },
       {}},
      {"a resume without a stop does nothing", true,
       [](Table& t) {
         // The resume without a stop must leave the count at 0; at -1, the stop after it would not
         // hold the append back.
         t.enable_controls();
         t.disable_controls();
         t.append_record({1.0});
         t.enable_controls();
       },
       {"data"}},
      {"a scope's stop is resumed once", true,
       [](Table& t) {
         // The scope object stops the controls when it is built. Two calls of resume() and then
         // its destructor count as one resume, so a stop made elsewhere would not be undone by
         // them.
         platform::ControlsStop stop(t);
         t.append_record({1.0});
         stop.resume();
         stop.resume();
         t.first();
       },
       {"data", "position"}},
      {"a scope left without its resume still resumes", true,
       [](Table& t) {
         {
           // The inner block ends the scope, so the destructor's resume tells "data" before
           // first() tells "position".
           platform::ControlsStop stop(t);
           t.append_record({1.0});
         }
         t.first();
       },
       {"data", "position"}},
  };
  for (const NotificationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a fresh table; creating it replaces the file that the case before left at the
    // same path. The observer joins after the opening, which is therefore not in its list.
    Table table(engine_);
    define_observations(table);
    table.create_table();
    if (c.open_at_start) table.open();
    RecordingObserver observer;
    table.add_observer(&observer);
    c.steps(table);
    EXPECT_EQ(observer.events, c.expected);
    EXPECT_EQ(table.controls_disabled_count(), 0);
    table.remove_observer(&observer);
  }
}

TEST_F(TableTest, AnUnmatchedStopKeepsTheGridStill) {
  define_observations(table_);
  create_and_open(table_);
  RecordingObserver observer;
  table_.add_observer(&observer);
  // Two stops and one resume leave the count at 1, so the append is not told.
  table_.disable_controls();
  table_.disable_controls();
  table_.enable_controls();
  table_.append_record({1.0});
  EXPECT_EQ(table_.controls_disabled_count(), 1);
  EXPECT_TRUE(observer.events.empty());
  table_.remove_observer(&observer);
}

// --- Engine failures ----------------------------------------------------

class FailingDiskTest : public TableTest {
 protected:
  // The wrapper, its engine and its table are built in that order after the base's members, and
  // this engine has a private folder of its own.
  test_support::FaultyFileSystem faulty_{files_};
  platform::Engine faulty_engine_{faulty_, '.', dir_.path()};
  Table disk_table_{faulty_engine_};

  void define() {
    // define_observations() names the other engine's folder, so the name is set again here.
    define_observations(disk_table_);
    disk_table_.set_database_name(faulty_engine_.private_directory());
  }
  std::string path() const { return faulty_engine_.private_directory() + "/arqtmp1.dbf"; }
};

// Full batches (65 536 records) are formatted in the background and
// written there while the next one is formatted; the append that fills the
// batch after that meets the failure: it adds nothing, the table drops
// every record the file lacks (from the failed batch on), and every later
// append raises the same error.
TEST_F(FailingDiskTest, DiskFullWhileAppendingIsTheEnginesError) {
  constexpr int batch = 65536;
  // A record takes 25 bytes, the mark and 24 columns, so a batch is 1,638,400 bytes.
  constexpr std::uint64_t batch_bytes = batch * 25;
  struct Case {
    std::uint64_t writable_bytes;
    int appended;  // before the refused append
    int kept;      // records in the table after it
  };
  // With nothing writable the first batch fails, and the append that would fill the third, number
  // 196,608, is refused; with room for one batch the second fails, append 262,144 is refused and
  // 65,536 records stay.
  const Case cases[] = {{0, 3 * batch - 1, 0}, {batch_bytes, 4 * batch - 1, batch}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writable_bytes);
    define();
    create_and_open(disk_table_);
    // The limit is set once the table is created and open, so creating the file does not use up
    // the allowance.
    faulty_.fail_writes_after(c.writable_bytes, platform::io_code::disk_full);
    const std::string disk_full = "Disk full. File: " + path();
    int appended = 0;
    bool refused = false;
    for (int i = 0; i < 400000 && !refused; ++i) {
      try {
        disk_table_.append_record({i * 0.01});
        ++appended;
      } catch (const EngineError& error) {
        EXPECT_EQ(std::string(error.what()), disk_full);
        refused = true;
      }
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(appended, c.appended);
    EXPECT_EQ(disk_table_.record_count(), c.kept);
    disk_table_.first();
    EXPECT_EQ(disk_table_.eof(), c.kept == 0);
    EXPECT_THROW_MSG(disk_table_.append_record({1.0}), EngineError, disk_full);
    EXPECT_EQ(disk_table_.record_count(), c.kept);
    // Closing raises the same error and still closes the table, so define() can set it up again
    // for the next case.
    EXPECT_THROW_MSG(disk_table_.close(), EngineError, disk_full);
    EXPECT_FALSE(disk_table_.active());
    faulty_.fail_writes_after(UINT64_MAX, platform::io_code::disk_full);
  }
}

TEST_F(FailingDiskTest, DiskFullAtCloseLeavesTheTableClosedAndTheFileIsReadAgain) {
  define();
  create_and_open(disk_table_);
  disk_table_.append_record({1.0});
  disk_table_.append_record({2.0});
  // Two records are far from a full batch, so they are first written at the close, where the
  // failure shows.
  faulty_.fail_writes_after(0, platform::io_code::disk_full);
  EXPECT_THROW_MSG(disk_table_.close(), EngineError, "Disk full. File: " + path());
  EXPECT_FALSE(disk_table_.active());
  faulty_.fail_writes_after(UINT64_MAX, platform::io_code::disk_full);
  disk_table_.open();  // the records never reached the disk
  EXPECT_EQ(disk_table_.record_count(), 0);
}

TEST_F(FailingDiskTest, CreateOnADeniedFileIsTheEnginesError) {
  define();
  // The fault stays set for both calls, so the creation and the opening fail alike.
  faulty_.fail_open(platform::io_code::access_denied);
  EXPECT_THROW_MSG(disk_table_.create_table(), EngineError, "File access denied. File: " + path());
  EXPECT_THROW_MSG(disk_table_.open(), EngineError, "File access denied. File: " + path());
  EXPECT_FALSE(disk_table_.active());
}

}  // namespace
