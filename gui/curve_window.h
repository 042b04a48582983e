// The window of the flow-duration curve: the plot beside the choices of what
// it shows (gui/curve_controls.h), the summary of the series, for a series
// with dates its Q7,10 by each method, its reference flows and the rule they
// follow, and a button that saves the picture as PNG, SVG or PDF. Not modal; the
// main window owns it, opens it from "&Gráfico" and gives it each new
// curve; a load takes the previous series' curve out of it. It first opens at its designed size over the main window, moved
// and shrunk as needed so that its whole frame lies inside the available
// area of the main window's screen; the side table is always wide enough
// for its texts.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "analysis/reference_flows.h"
#include "app/application.h"
#include "app/window_host.h"
#include "gui/curve_controls.h"
#include "gui/qt_dialogs.h"
#include "platform/files/file_system.h"
#include "plot/curve_chart.h"

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace cp::gui {

// The save dialog's filter for the picture.
inline constexpr const char* image_filter = "PNG (*.png)|*.png|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf";
// The save dialog's filter for the dossier, and the extension it proposes.
inline constexpr const char* study_filter = "PDF (*.pdf)|*.pdf";
inline constexpr const char* study_file_extension = ".estudo.pdf";

class CurveWindow final : public QWidget {
  Q_OBJECT

 public:
  // An empty top-level window over `parent`. Saving runs under
  // `application`'s default exception handler and writes through `files`;
  // the side table's flows have `decimal_separator`, the engine's.
  // Requires: `dialogs`, `application` and `files` outlive the window.
  CurveWindow(QtDialogs& dialogs, app::Application& application, platform::FileSystem& files,
              char decimal_separator, QWidget* parent);

  // Shows `figures` of the series at `input_path`, in place of those shown:
  // the chart, the summary, the Q7,10 of a series with dates, the reference
  // flows, the window's title. The choices stay as the user left them, but
  // for a series without dates (no band, `classe`).
  void show_curve(const std::string& input_path, app::CurveFigures figures);

  // A load has replaced the series of the curve shown: the chart, the side
  // table, the notes and the title's name are taken out, the choices and
  // "Salvar imagem..." disabled, and the notice "cargaAnterior" says whose
  // curve was taken out and that "&Frequência" brings the new one, until
  // the next show_curve. Nothing changes when no curve is shown.
  void drop_curve();

  // Null before the first curve and once it is dropped.
  plot::CurveChart* chart() const;
  // The rows of the side table, each "label|value": the summary, then for
  // a series with dates the heading output::curve_summary_text::low_flows_heading and a
  // row per method, then the heading "Vazões de referência" ("Vazões de
  // referência (weibull)", tipo7, hazen by those methods) and the reference flows by the
  // method chosen.
  QStringList summary_rows() const;
  // Under the side table: why a Q7,10 is not given
  // (output::curve_summary_text::low_flows_note) and, for a series with dates, the
  // years without a minimum, the minima at the year's edges and the
  // suggested start (output::low_flow_years_text::year_lines; hidden when empty), and the reference
  // flows' rule (output::curve_summary_text::reference_flows_heading of the method
  // chosen).
  QString low_flows_note() const;
  QString rule_text() const;
  // The axis and the band as the chart shows them. Its marks are always the
  // reference flows by `classe`, the rule its note names.
  plot::CurveOptions curve_options() const;
  QPushButton& save_button() const { return *save_button_; }

  // "Salvar imagem...": the save dialog proposes the input's name with the
  // extension .png; the picture is written in the format the chosen name's
  // extension names. Cancelling writes nothing.
  void save_image();

  // "Relatório do estudo...": the save dialog proposes the input's name
  // with the extension .estudo.pdf; the A4 dossier of the series shown
  // (plot/study_report.h) is written there, as --estudo writes it, dated
  // today, on the percent axis chosen. Cancelling writes nothing.
  QPushButton& study_button() const { return *study_button_; }
  void save_study();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void place_on_screen();
  void draw_chart();
  void fill_side_table();

  QtDialogs& dialogs_;
  app::Application& application_;
  platform::FileSystem& files_;
  char decimal_separator_;
  QChartView* chart_view_ = nullptr;
  CurveControls* controls_ = nullptr;
  QTableWidget* summary_ = nullptr;
  QLabel* previous_load_ = nullptr;  // shown while the curve is dropped
  QLabel* low_flows_note_ = nullptr;
  QLabel* rule_ = nullptr;
  QPushButton* save_button_ = nullptr;
  QPushButton* study_button_ = nullptr;  // "Relatório do estudo..."
  std::optional<input::dated::DailySeries> series_;  // an import's, for its dossier
  analysis::day_selection::DayChoices choices_;       // of the import's count
  std::vector<int> levels_;                           // the levels the import read
  std::string input_path_;
  analysis::FlowDurationCurve curve_;
  std::optional<analysis::dated_figures::DatedFigures> dated_;
  bool placed_ = false;
};

}  // namespace cp::gui
