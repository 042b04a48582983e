// The real main window for a GUI test: its engine's private folder inside a
// temporary folder of the test's own, its files behind a file system that
// fails on demand, its dialogs and boxes answered by the test, its settings
// in that folder too. Helpers
// choose menu items by their design names and read the grid as shown.
#pragma once

#include <QAction>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "gui/main_window.h"
#include "platform/table/engine.h"
#include "platform/files/file_system.h"
#include "scripted_dialogs.h"
#include "support/faulty_file_system.h"
#include "support/station_file.h"
#include "support/temp_dir.h"

// A station file of two records with the daily flows 12.5, 40, 3.25 and
// 12.5 (classes 40, 12.5, 3.25).
inline std::string station_file() {
  StationRecord first;
  first.set_daily(1, 1, 12.5).set_daily(2, 3, 40);
  StationRecord second;
  second.set_daily(5, 10, 3.25).set_daily(12, 31, 12.5);
  return first.bytes() + second.bytes();
}

// Points the user's settings (QSettings, either format) at `folder` for
// the windows made from then on, so that no test reads or writes the
// user's own.
struct SettingsFolder {
  explicit SettingsFolder(const std::string& folder) {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(folder));
  }
};

class WindowRig {
 public:
  // `decimal_separator`: the user's, as the engine takes it at start;
  // `settings_folder`: the user's settings, by default a folder of the
  // rig's own, empty at start.
  explicit WindowRig(char decimal_separator = '.', const std::string& settings_folder = {})
      : settings(settings_folder.empty() ? temp.file("configuracao") : settings_folder),
        engine(files, decimal_separator, temp.path()),
        window(engine, dialogs) {}

  test_support::TempDir temp;
  SettingsFolder settings;
  cp::platform::PosixFileSystem real_files;
  test_support::FaultyFileSystem files{real_files};
  cp::platform::Engine engine;
  ScriptedDialogs dialogs;
  cp::gui::MainWindow window;

  // Start-up as the program runs it: the creation handler, then show.
  void start() {
    window.start();
    window.show();
  }

  // Triggers the menu action of the item named `name` ("Abrir1", ...), as a
  // click on it does; false when there is no such action.
  bool choose(const char* name) {
    QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) return false;
    action->trigger();
    return true;
  }

  // Writes `bytes` to a file of the test's own and returns its path.
  QString fixture(std::string_view name, std::string_view bytes) const {
    const std::string path = temp.file(name);
    test_support::write_file(path, bytes);
    return QString::fromStdString(path);
  }

  // Abrir1 with station_file() as POSTO.DSC, answered Yes (daily values);
  // returns its path.
  QString load_station_file() {
    const QString path = fixture("POSTO.DSC", station_file());
    dialogs.file_answers.push_back(path);
    dialogs.box_answers.push_back(cp::platform::Button::yes);
    choose("Abrir1");
    return path;
  }

  QStringList column_titles() {
    QStringList titles;
    const cp::gui::GridModel& model = window.grid_model();
    for (int column = 0; column < model.columnCount(); ++column) {
      titles << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return titles;
  }

  // The record rows as shown, one "a|b|c" text per row.
  QStringList rows() {
    QStringList shown;
    const cp::gui::GridModel& model = window.grid_model();
    for (int row = 0; row < model.record_rows(); ++row) {
      QStringList cells;
      for (int column = 0; column < model.columnCount(); ++column) {
        cells << model.data(model.index(row, column), Qt::DisplayRole).toString();
      }
      shown << cells.join(QLatin1Char('|'));
    }
    return shown;
  }
};
