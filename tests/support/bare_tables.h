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
    observations.add_field_def("vazao", cp::platform::FieldType::float64, 0, true);
    create(observations);
    define(frequency_table, "frequency.dbf");
    frequency_table.add_field_def("vazao", cp::platform::FieldType::float64, 0, true);
    frequency_table.add_field_def("nobs", cp::platform::FieldType::integer32, 0, true);
    frequency_table.add_field_def("frel", cp::platform::FieldType::float64, 0, true);
    frequency_table.add_field_def("facu", cp::platform::FieldType::float64, 0, true);
    create(frequency_table);
  }

  // The values of `field` of `table`, in record order.
  static std::vector<double> column(const cp::platform::Table& table, int field) {
    std::vector<double> values;
    for (std::int32_t row = 0; row < table.record_count(); ++row) values.push_back(table.float_at(row, field));
    return values;
  }

  test_support::TempDir temp;
  cp::platform::PosixFileSystem files;
  cp::platform::Engine engine{files, '.', temp.path()};
  cp::platform::Table observations{engine};
  cp::platform::Table frequency_table{engine};

 private:
  void define(cp::platform::Table& table, const char* name) {
    table.set_database_name(engine.private_directory());
    table.set_table_name(name);
    table.set_table_type(cp::platform::TableType::ttDBase);
  }
  static void create(cp::platform::Table& table) {
    table.create_table();
    table.open();
  }
};
