// The body of the fuzz targets of the station file and the text series:
// the fuzzer's bytes loaded into an observations table, as "A&brir" loads
// a file, on one engine for the whole run whose private folder is made in
// the current folder. A load may stop with the system's error; the values
// appended before it are then dropped with the table's contents.
#pragma once

#include <filesystem>
#include <string_view>

#include "fuzz_input.h"
#include "platform/errors.h"
#include "platform/table/engine.h"
#include "platform/table/table.h"

namespace fuzz_input {

class LegacyReader {
 public:
  LegacyReader() {
    observations_.set_database_name(engine_.private_directory());
    observations_.set_table_name("observations.dbf");
    observations_.set_table_type(cp::platform::TableType::ttDBase);
    observations_.add_field_def("vazao", cp::platform::FieldType::float64, 0, true);
    observations_.create_table();
    observations_.open();
  }

  // Runs `load` (file system, path, observations table) over `bytes`.
  template <class Load>
  void run(std::string_view bytes, Load load) {
    files_.set_input(bytes);
    try {
      load(files_, std::string(input_path), observations_);
    } catch (const cp::platform::Error&) {
    }
    observations_.empty_table();
  }

 private:
  MemoryFileSystem files_;
  cp::platform::Engine engine_{files_, '.', std::filesystem::current_path().string()};
  cp::platform::Table observations_{engine_};
};

}  // namespace fuzz_input
