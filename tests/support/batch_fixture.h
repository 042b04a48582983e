// Runs the batch front end in-process for tests: its exit status and what it
// wrote to standard output and standard error, with the engine's private
// folder in a temporary folder that must be empty again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/batch_run.h"
#include "platform/files/file_system.h"
#include "support/station_file.h"
#include "support/temp_dir.h"

struct BatchResult {
  int status;
  std::string out;
  std::string err;
};

class BatchFixture : public ::testing::Test {
 protected:
  BatchResult run(std::vector<std::string> arguments) {
    const auto parsed = cp::cli::parse_batch_options(files, arguments);
    EXPECT_TRUE(std::holds_alternative<cp::cli::BatchOptions>(parsed));
    std::ostringstream out, err;
    const int status =
        cp::cli::run_batch(std::get<cp::cli::BatchOptions>(parsed), out, err, files, '.', engine_root.path());
    EXPECT_TRUE(std::filesystem::is_empty(engine_root.path())) << "work folder left behind";
    return {status, out.str(), err.str()};
  }

  // A station file holding the daily flows 5, 5, 3, 2, 2, 2, 0 in March; the
  // other 365 slots missing.
  std::string worked_example_station(const std::string& name = "POSTO.DSC") {
    StationRecord record;
    const double flows[] = {5, 5, 3, 2, 2, 2, 0};
    for (int day = 1; day <= 7; ++day) record.set_daily(3, day, flows[day - 1]);
    test_support::write_file(temp.file(name), record.bytes());
    return temp.file(name);
  }

  test_support::TempDir temp;
  test_support::TempDir engine_root;
  cp::platform::PosixFileSystem files;
};
