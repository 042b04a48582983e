// The two work tables on an engine of their own and no main window: the
// observations table (vazao) and the frequency table (vazao, nobs, frel,
// facu), created empty and open for writing, without an index, so that a
// test reads them in the order the readers and the commands wrote them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/table/engine.h"
#include "platform/table/table.h"
#include "support/temp_dir.h"

class BareTables : public ::testing::Test {
 protected:
  BareTables() {
    define(observations, "observations.dbf");
    observations.add_field_def("vazao", platform::FieldType::float64, 0, true);
    create(observations);
    define(frequency_table, "frequency.dbf");
    frequency_table.add_field_def("vazao", platform::FieldType::float64, 0, true);
    frequency_table.add_field_def("nobs", platform::FieldType::integer32, 0, true);
    frequency_table.add_field_def("frel", platform::FieldType::float64, 0, true);
    frequency_table.add_field_def("facu", platform::FieldType::float64, 0, true);
    create(frequency_table);
  }

  // The values of `field` of `table`, in record order.
  static std::vector<double> column(const platform::Table& table, int field) {
    std::vector<double> values;
    for (std::int32_t row = 0; row < table.record_count(); ++row) values.push_back(table.float_at(row, field));
    return values;
  }

  test_support::TempDir temp;
  platform::PosixFileSystem files;
  platform::Engine engine{files, '.', temp.path()};
  platform::Table observations{engine};
  platform::Table frequency_table{engine};

 private:
  void define(platform::Table& table, const char* name) {
    table.set_database_name(engine.private_directory());
    table.set_table_name(name);
    table.set_table_type(platform::TableType::ttDBase);
  }
  static void create(platform::Table& table) {
    table.create_table();
    table.open();
  }
};
