// The data source between a table and its grid: when the grid reads a table
// it is pointed at, and what it hears afterwards.
#include "platform/table/data_source.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/table/engine.h"
#include "platform/files/file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using platform::Table;

// Records what the grid is told, one word per call.
class RecordingLink final : public platform::DataLink {
 public:
  // The grid gets the same call for a new table and for none; the null pointer tells them apart.
  void data_set_changed(Table* table) override { events.push_back(table == nullptr ? "none" : "read"); }
  void active_changed() override { events.push_back("active"); }
  void layout_changed() override { events.push_back("layout"); }
  void data_changed() override { events.push_back("data"); }
  void position_changed() override { events.push_back("position"); }
  std::vector<std::string> events;
};

// The table is created but left closed, and the source has its link yet no table. Each test
// decides in which order to open the table, stop its updates and point the source at it.
class DataSourceTest : public ::testing::Test {
 protected:
  DataSourceTest() {
    table_.set_database_name(engine_.private_directory());
    table_.set_table_name("arqtmp2.dbf");
    table_.set_table_type(platform::TableType::ttDBase);
    table_.add_field_def("vazao", platform::FieldType::float64, 0, true);
    table_.create_table();
    source_.set_link(&link_);
    // Drops whatever set_link reported, so the tests see only events of their own.
    link_.events.clear();
  }

  test_support::TempDir dir_;
  platform::PosixFileSystem files_;
  platform::Engine engine_{files_, '.', dir_.path()};
  Table table_{engine_};
  platform::DataSource source_;
  RecordingLink link_;
};

TEST_F(DataSourceTest, AStoppedOpenTableIsReadOnceWhenItsUpdatesResume) {
  table_.disable_controls();
  // The calls nest: two stops need two enable_controls calls before updates run again.
  table_.disable_controls();
  table_.open();
  // The table is open but stopped, so the read is put off. The append, close and reopen that
  // follow are not reported either.
  source_.set_data_set(&table_);
  table_.append_record({1.0});
  table_.close();
  table_.open();
  table_.enable_controls();
  EXPECT_TRUE(link_.events.empty());

  // This call balances the first stop. One "read" stands for everything that happened meanwhile,
  // and the append after it is reported as "data".
  table_.enable_controls();
  table_.append_record({2.0});

  EXPECT_EQ(link_.events, (std::vector<std::string>{"read", "data"}));
  EXPECT_EQ(source_.data_set(), &table_);
}

TEST_F(DataSourceTest, AClosedOrRunningTableIsReadAtOnce) {
  // Stopped updates do not hold back the read of a closed table. Opening it then gives "active",
  // and setting the same table again gives a second "read".
  table_.disable_controls();
  source_.set_data_set(&table_);  // closed
  table_.enable_controls();
  table_.open();
  source_.set_data_set(&table_);  // open, updates running
  source_.set_data_set(nullptr);

  EXPECT_EQ(link_.events, (std::vector<std::string>{"read", "active", "read", "none"}));
}

}  // namespace
