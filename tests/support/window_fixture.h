// A main window hosted by scripted window services, with its engine's
// private folder inside a temporary folder of the test's own and its files
// behind a file system that fails on demand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/design.h"
#include "app/principal.h"
#include "platform/table/engine.h"
#include "platform/files/file_system.h"
#include "support/faulty_file_system.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() { application.set_title(cp::app::design::application_title); }

  // Runs a menu command under the default exception handler, as the window
  // does.
  bool choose(const cp::app::TMenuItem& item) {
    return application.run([&] { window.click(item); });
  }

  // A path for a fixture file of the test's own.
  std::string fixture(std::string_view name) const { return temp.file(name); }

  test_support::TempDir temp;
  cp::platform::PosixFileSystem real_files;
  test_support::FaultyFileSystem files{real_files};
  cp::platform::Engine engine{files, '.', temp.path()};
  ScriptedHost host;
  cp::app::Application application{host};
  cp::app::TPrincipal window{host, engine};
};
