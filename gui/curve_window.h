// The window of the flow-duration curve: the plot beside the summary of the
// series, its reference flows and the rule they follow, and a button that
// saves the picture as PNG or SVG. Not modal; the main window owns it, opens
// it from "&Gráfico" and gives it each new curve. It first opens at its
// designed size over the main window, moved and shrunk as needed so that
// its whole frame lies inside the available area of the main window's
// screen; the side table is always wide enough for its texts.
#pragma once

#include <QWidget>
#include <string>

#include "analysis/reference_flows.h"
#include "app/application.h"
#include "gui/qt_dialogs.h"
#include "platform/files/file_system.h"
#include "plot/curve_chart.h"

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

// The save dialog's filter for the picture.
inline constexpr const char* image_filter = "PNG (*.png)|*.png|SVG (*.svg)|*.svg";

class CurveWindow final : public QWidget {
  Q_OBJECT

 public:
  // An empty top-level window over `parent`. Saving runs under
  // `application`'s default exception handler and writes through `files`.
  // Requires: `dialogs`, `application` and `files` outlive the window.
  CurveWindow(QtDialogs& dialogs, Application& application, platform::FileSystem& files, QWidget* parent);

  // Shows `curve` of the series at `input_path`, in place of the one shown:
  // the chart, the summary and reference flows, the window's title.
  void show_curve(const std::string& input_path, FlowDurationCurve curve);

  // Null before the first curve.
  plot::CurveChart* chart() const;
  // The summary's and the reference flows' rows, each "label|value".
  QStringList summary_rows() const;
  QString rule_text() const;
  QPushButton& save_button() const { return *save_button_; }

  // "Salvar imagem...": the save dialog proposes the input's name with the
  // extension .png; the picture is written in the format the chosen name's
  // extension names. Cancelling writes nothing.
  void save_image();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void place_on_screen();

  QtDialogs& dialogs_;
  Application& application_;
  platform::FileSystem& files_;
  QChartView* chart_view_ = nullptr;
  QTableWidget* summary_ = nullptr;
  QLabel* rule_ = nullptr;
  QPushButton* save_button_ = nullptr;
  std::string input_path_;
  FlowDurationCurve curve_;
  bool placed_ = false;
};
