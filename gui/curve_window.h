// The window of the flow-duration curve: the plot beside the choices of what
// it shows (gui/curve_controls.h), the summary of the series, for a series
// with dates its Q7,10 by each method, its reference flows and the rule they
// follow, and a button that saves the picture as PNG, SVG or PDF; for a
// series with dates, a second tab "Mínimas anuais" with the frequency plot of
// its annual minima (plot/minima_chart.h). Not modal;
// the main window owns it, opens it from "&Gráfico" and gives it each new
// curve; a load takes the previous series' curve out of it. It first opens
// at its designed size (wider for a long text of the side table) under the
// main window's caption and menus, moved and shrunk as needed so that its
// whole frame lies inside the available area of the main window's screen
// (place_under_menus), its side panel as wide as the table's texts. A
// divider between the chart and the panel narrows the panel, or hides it
// when dragged to the edge; the chart keeps at least 480x320 pixels, and the
// table's columns keep their texts whole, scrolling when narrowed.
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
#include "output/minima_plot.h"
#include "plot/curve_chart.h"
#include "plot/minima_chart.h"

class QChartView;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableWidget;

namespace cp::gui {

// The chart's smallest size, in pixels.
inline constexpr int chart_minimum_width = 480;
inline constexpr int chart_minimum_height = 320;

// The save dialog's filter for the picture.
inline constexpr const char* image_filter = "PNG (*.png)|*.png|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf";
// The save dialog's filter for the dossier, and the extension it proposes.
inline constexpr const char* study_filter = "PDF (*.pdf)|*.pdf";
inline constexpr const char* study_file_extension = ".estudo.pdf";
// The tabs' texts: the curve with its side panel, the annual minima's plot.
inline constexpr const char* curve_tab_text = "Curva de permanência";
inline constexpr const char* minima_tab_text = "Mínimas anuais";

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
  // The tabs "abas": the curve's, then minima_tab_text's, shown only while
  // a series with dates is (its minima, the fitted curves and the Q7,10 of
  // log-pearson3; on the Gumbel axis, or the normal one when the percent
  // axis chosen is the probability one).
  QTabWidget& tabs() const { return *tabs_; }
  // The annual minima's chart; null while no series with dates is shown.
  plot::MinimaChart* minima_chart() const;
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
  // The minima tab's own "Salvar imagem..." ("salvarMinimas").
  QPushButton& save_minima_button() const { return *save_minima_button_; }

  // "Salvar imagem...": the save dialog proposes the input's name with the
  // extension .png; then the size dialog (picture_size_request) asks the
  // size, in pixels, millimetres or a paper, and the resolution; the
  // picture is written at them, in the format the chosen name's extension
  // names. Cancelling either writes nothing; a size --tamanho would refuse
  // is said in an error box.
  void save_image();
  // The minima tab's "Salvar imagem...": as save_image (the same size
  // dialog), the name proposed with the extension .minimas.png, the
  // minima's plot as the tab shows it, titled as the curve is.
  void save_minima_image();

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
  void draw_minima_chart();
  plot::MinimaOptions minima_options() const;
  void fill_side_table();
  // The panel's width at which the side table shows its texts without
  // scrolling sideways.
  int panel_width_for_texts() const;

  QtDialogs& dialogs_;
  app::Application& application_;
  platform::FileSystem& files_;
  char decimal_separator_;
  QTabWidget* tabs_ = nullptr;
  QChartView* chart_view_ = nullptr;
  QChartView* minima_view_ = nullptr;
  QSplitter* splitter_ = nullptr;  // the chart, then panel_
  QWidget* panel_ = nullptr;       // the choices, the side table, the notes, the button
  CurveControls* controls_ = nullptr;
  QTableWidget* summary_ = nullptr;
  QLabel* previous_load_ = nullptr;  // shown while the curve is dropped
  QLabel* low_flows_note_ = nullptr;
  QLabel* rule_ = nullptr;
  QPushButton* save_button_ = nullptr;
  QPushButton* save_minima_button_ = nullptr;
  QPushButton* study_button_ = nullptr;  // "Relatório do estudo..."
  std::optional<input::dated::DailySeries> series_;  // an import's, for its dossier
  analysis::day_selection::DayChoices choices_;       // of the import's count
  std::vector<int> levels_;                           // the levels the import read
  std::string input_path_;
  analysis::FlowDurationCurve curve_;
  std::optional<analysis::dated_figures::DatedFigures> dated_;
  std::optional<output::minima_plot::MinimaPlot> minima_;  // of `dated_`
  bool placed_ = false;
};

}  // namespace cp::gui
