// The desktop main window: hosts app::TPrincipal and gives it its window
// services. It renders the stored design (caption, place and size, icon,
// the menu bar from MainMenu1, the grid DBGrid1 over the data source
// `fonte`), runs every menu command and the close under the application's
// default exception handler, and shows dialogs and boxes through QtDialogs.
// Ctrl+Del in the grid deletes the current record of a table open for
// writing, after the question "Delete record?". "&Gráfico" opens the
// curve's window, which follows the frequency table: while it is shown,
// each "&Frequência" puts the new curve in it, and a load takes the curve
// of the previous one out of it.
#pragma once

#include <QMainWindow>
#include <QTableView>

#include "app/application.h"
#include "app/principal.h"
#include "app/window_host.h"
#include "gui/curve_window.h"
#include "gui/grid_model.h"
#include "gui/grid_view.h"
#include "gui/import_memory.h"
#include "gui/qt_dialogs.h"
#include "platform/table/engine.h"

class QMenu;

namespace cp::gui {

class MainWindow final : public QMainWindow, public app::WindowHost {
  Q_OBJECT

 public:
  // Creates the window from its stored design with the application title
  // set; the work tables are not touched until start().
  // Requires: `engine` and `dialogs` outlive the window.
  MainWindow(platform::Engine& engine, QtDialogs& dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The creation handler FormCreate, under the default exception handler:
  // an error is shown and the window opens all the same.
  void start();

  // Loads `path`, named on the command line, as app::TPrincipal::Abrir_Arquivo
  // does, under the default exception handler: an error is shown in the
  // error box and the window keeps running.
  void open_file(const std::string& path);

  app::TPrincipal& principal() { return principal_; }
  app::Application& application() { return application_; }
  GridModel& grid_model() { return grid_model_; }
  QTableView& grid() { return *grid_; }
  // Null until "&Gráfico" first shows a curve.
  CurveWindow* curve_window() const { return curve_window_; }

  bool run_open_dialog(platform::FileDialog& dialog) override;
  bool run_save_dialog(platform::FileDialog& dialog) override;
  platform::Button message_box(const std::string& text, platform::MessageKind kind,
                               platform::ButtonSet buttons) override;
  void set_cursor(platform::Cursor cursor) override;
  void set_caption(const std::string& caption) override;
  void close_main_window() override;
  void show_error_box(const std::string& text, const std::string& caption) override;
  // Opens the curve's window (made on first use) with `figures`, raised
  // over the main window.
  void show_duration_curve(const std::string& input_path, app::CurveFigures figures) override;
  // The curve's window, if made, shows that its curve was of the previous
  // load (CurveWindow::drop_curve).
  void drop_duration_curve() override;
  // The list of the zip's daily-flow files to pick one from, each with its
  // station and period (each read under the hourglass). Raises the file's
  // input/output errors.
  std::optional<std::size_t> choose_series(const std::string& file, const std::vector<std::string>& names) override;
  // The import's choices in the ImportDialog, offered as last confirmed
  // (ImportMemory), remembered once confirmed.
  bool choose_import(const app::ImportPreview& preview, analysis::ImportChoices& choices) override;

 protected:
  // Every close (the "&Sair" command, the frame's close button, Alt+F4,
  // the session's end) runs the form's close; a failing close handler keeps
  // the window open.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void add_menu_items(QMenu* menu, const std::vector<app::TMenuItem*>& items);
  void add_bar_items(const std::vector<app::TMenuItem*>& items);
  QAction* command_action(app::TMenuItem& item, QObject* owner);
  bool run_file_dialog(FileDialogMode mode, platform::FileDialog& dialog);
  void place_as_designed();
  // The client size at which the menu bar shows all its menus and the grid
  // its header and three rows.
  QSize smallest_useful_size() const;
  // After "&Frequência": the curve's window, if shown, gets the new curve.
  void follow_frequency_table();

  QtDialogs& dialogs_;
  app::Application application_;
  app::TPrincipal principal_;
  GridModel grid_model_;
  ImportMemory import_memory_;
  GridView* grid_ = nullptr;
  CurveWindow* curve_window_ = nullptr;
  bool override_cursor_set_ = false;
  bool ended_ = false;
  bool placed_on_show_ = false;
};

}  // namespace cp::gui
