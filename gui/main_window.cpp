#include "gui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QWindow>

#include "app/design.h"
#include "app/grid_editing.h"
#include "input/series_outline.h"

namespace cp::gui {

MainWindow::MainWindow(platform::Engine& engine, QtDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      application_(*this),
      principal_(*this, engine),
      grid_model_(application_, principal_.DBGrid1, engine.decimal_separator()) {
  application_.set_title(app::design::application_title);
  setObjectName(QStringLiteral("Principal"));
  setWindowTitle(QString::fromUtf8(app::design::window_caption));
  setWindowIcon(QIcon(QStringLiteral(":/curva-permanencia.xpm")));

  add_bar_items(principal_.MainMenu1.Items);

  grid_ = new GridView(grid_model_, this);
  grid_->setObjectName(QStringLiteral("DBGrid1"));
  connect(grid_, &GridView::delete_requested, this,
          [this] { application_.run([this] { delete_current_record(principal_.DBGrid1, *this); }); });
  grid_->setShowGrid(true);
  grid_->setWordWrap(false);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Rows of one compact height: a table of millions of records scrolls
  // without measuring each row.
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setMinimumSectionSize(grid_->fontMetrics().height() + 4);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // Columns start as wide as the first rows' values need (Qt looks at a
  // bounded number of rows) and stay resizable.
  connect(&grid_model_, &QAbstractItemModel::modelReset, grid_, &QTableView::resizeColumnsToContents);
  setCentralWidget(grid_);
  grid_->setFocus();
  principal_.fonte.set_link(&grid_model_);

  place_as_designed();
}

// Takes the links apart before the members go. grid_model_ is destroyed before principal_, so the
// data source must drop its pointer to it first; the grid is a child widget deleted later still,
// by the base class, so it must let go of the model too.
MainWindow::~MainWindow() {
  principal_.fonte.set_link(nullptr);
  grid_->setModel(nullptr);
  // The override cursor belongs to the whole application, so an hourglass still showing would
  // outlive the window.
  set_cursor(platform::Cursor::normal);
}

void MainWindow::start() { application_.create_main_window(principal_); }

void MainWindow::open_file(const std::string& path) {
  application_.run([this, &path] { principal_.Abrir_Arquivo(path); });
}

void MainWindow::add_bar_items(const std::vector<app::TMenuItem*>& items) {
  for (app::TMenuItem* item : items) {
    if (item->Items.empty()) {
      menuBar()->addAction(command_action(*item, menuBar()));
    } else {
      QMenu* menu = menuBar()->addMenu(QString::fromUtf8(item->Caption));
      menu->setObjectName(QString::fromUtf8(item->Name));
      add_menu_items(menu, item->Items);
    }
  }
}

void MainWindow::add_menu_items(QMenu* menu, const std::vector<app::TMenuItem*>& items) {
  for (app::TMenuItem* item : items) {
    if (item->Items.empty()) {
      menu->addAction(command_action(*item, menu));
    } else {
      QMenu* submenu = menu->addMenu(QString::fromUtf8(item->Caption));
      submenu->setObjectName(QString::fromUtf8(item->Name));
      add_menu_items(submenu, item->Items);
    }
  }
}

QAction* MainWindow::command_action(app::TMenuItem& item, QObject* owner) {
  auto* action = new QAction(QString::fromUtf8(item.Caption), owner);
  action->setObjectName(QString::fromUtf8(item.Name));
  connect(action, &QAction::triggered, this, [this, &item] {
    const bool done = application_.run([this, &item] { principal_.click(item); });
    if (done && &item == &principal_.Frequncia1) follow_frequency_table();
  });
  return action;
}

// Reuses the form's own chart command to compute and show the curve. A curve window that was never
// made or is hidden is left alone, so a new frequency table does not reopen one the user has
// closed.
void MainWindow::follow_frequency_table() {
  if (curve_window_ != nullptr && curve_window_->isVisible())
    application_.run([this] { principal_.Grafico1Click(); });
}

void MainWindow::show_duration_curve(const std::string& input_path, app::CurveFigures figures) {
  if (curve_window_ == nullptr)
    curve_window_ = new CurveWindow(dialogs_, application_, principal_.engine().files(),
                                    principal_.engine().decimal_separator(), this);
  curve_window_->show_curve(input_path, std::move(figures));
  curve_window_->show();
  curve_window_->raise();
  curve_window_->activateWindow();
}

void MainWindow::drop_duration_curve() {
  if (curve_window_ != nullptr) curve_window_->drop_curve();
}

// move() places the frame's corner; the client size is the designed outer
// size less the frame the platform reports (none before the window is
// first shown, and none without a window manager). The user may resize the
// window either way from there, down to the smallest size that still shows
// every menu and a few rows (never more than the designed size).
void MainWindow::place_as_designed() {
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  const QSize designed(app::design::window_width - frame.left() - frame.right(),
                       app::design::window_height - frame.top() - frame.bottom());
  setMinimumSize(smallest_useful_size().boundedTo(designed));
  move(app::design::window_left, app::design::window_top);
  resize(designed);
}

QSize MainWindow::smallest_useful_size() const {
  constexpr int rows = 3;
  // Adds the header, the rows, the horizontal scroll bar, which would otherwise cover part of a
  // row, and the grid's border above and below. Rows of 22 pixels contribute 66.
  const int grid_height = grid_->horizontalHeader()->sizeHint().height() +
                          rows * grid_->verticalHeader()->defaultSectionSize() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * grid_->frameWidth();
  return {menuBar()->sizeHint().width(), menuBar()->sizeHint().height() + grid_height};
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The constructor placed the window before its frame could be measured, so the first show places
  // it again. Later shows must not, or they would undo the user's own moving and resizing.
  if (placed_on_show_) return;
  placed_on_show_ = true;
  place_as_designed();
}

// A cancelled dialog leaves dialog.file_name as it was. A chosen path is stored in the file
// system's encoding, the reverse of the decoding done in file_dialog_request, so it can be handed
// to file calls and offered again next time.
bool MainWindow::run_file_dialog(FileDialogMode mode, platform::FileDialog& dialog) {
  const std::optional<QString> chosen = dialogs_.run_file_dialog(this, file_dialog_request(mode, dialog));
  if (!chosen) return false;
  dialog.file_name = QFile::encodeName(*chosen).toStdString();
  return true;
}

bool MainWindow::run_open_dialog(platform::FileDialog& dialog) {
  return run_file_dialog(FileDialogMode::open, dialog);
}

bool MainWindow::run_save_dialog(platform::FileDialog& dialog) {
  return run_file_dialog(FileDialogMode::save, dialog);
}

platform::Button MainWindow::message_box(const std::string& text, platform::MessageKind kind,
                                         platform::ButtonSet buttons) {
  return dialogs_.run_message_box(this, message_box_request(text, kind, buttons));
}

// The answer is dropped because the request offers OK alone.
void MainWindow::show_error_box(const std::string& text, const std::string& caption) {
  dialogs_.run_message_box(this, error_box_request(text, caption));
}

// The core sets the cursor only when it changes, so each hourglass is
// matched by one restore.
void MainWindow::set_cursor(platform::Cursor cursor) {
  const bool hourglass = cursor == platform::Cursor::hourglass;
  // Qt keeps override cursors on a stack. Without this return, two hourglass requests in a row
  // would push two, and the single restore would leave one showing.
  if (hourglass == override_cursor_set_) return;
  if (hourglass) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  override_cursor_set_ = hourglass;
}

void MainWindow::set_caption(const std::string& caption) { setWindowTitle(QString::fromUtf8(caption)); }

void MainWindow::close_main_window() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // If the form's close throws, the assignment never happens, ended_ stays false and the event is
  // ignored below. Once ended_ is true, a further close event is accepted without running the
  // form's close a second time.
  if (!ended_) application_.run([this] { ended_ = principal_.Close(); });
  if (ended_) {
    event->accept();
  } else {
    event->ignore();
  }
}

std::optional<std::size_t> MainWindow::choose_series(const std::string& file, const std::vector<std::string>& names) {
  std::vector<input::dated::SeriesOutline> outlines;
  {
    platform::CursorGuard cursor(principal_.screen());
    principal_.screen().set_cursor(platform::Cursor::hourglass);
    input::zip_archive::OpenZips zips(principal_.engine().files());
    outlines = input::dated::outline_series(zips, file, names);
  }
  return dialogs_.run_series_choice(this, series_choice_request(file, outlines));
}

bool MainWindow::choose_import(const app::ImportPreview& preview, analysis::ImportChoices& choices) {
  import_memory_.recall(preview, choices);
  if (!dialogs_.run_import_choices(this, preview, choices)) return false;
  import_memory_.keep(preview, choices);
  return true;
}

}  // namespace cp::gui
