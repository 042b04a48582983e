// The main window's services: the platform's (dialogs, boxes, cursor,
// caption, close), the window of the flow-duration curve's plot and the
// import's dialogs, which the platform layer knows nothing of. The Qt
// window opens them; the benchmarks and the tests' hosts record or script
// them.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/dated_figures.h"
#include "analysis/day_selection.h"
#include "analysis/import_choices.h"
#include "analysis/reference_flows.h"
#include "input/dated_file.h"
#include "platform/host/host.h"

namespace cp::app {

// What "&Gráfico" shows: the whole-period curve and, for an imported series,
// the figures over its days.
struct CurveFigures {
  analysis::FlowDurationCurve curve;
  std::optional<analysis::dated_figures::DatedFigures> dated;  // empty for a series without dates
  // What the dossier ("Relatório do estudo...") of an imported series is
  // made from besides: the series as read, the choices of its count and the
  // levels read; no series for one without dates.
  std::optional<input::dated::DailySeries> series{};
  analysis::day_selection::DayChoices choices{};
  std::vector<int> levels{};
};

// What the import's dialog shows of the series read with the default
// choices.
struct ImportPreview {
  std::string file_name;  // the file's name, and ":member" for a zip's member
  std::string station_code;
  std::string station_name;
  std::chrono::sys_days first_day{};  // the days the file covers
  std::chrono::sys_days last_day{};
  std::optional<input::dated::Format> format;  // the series' own: a zip's member is a Hidroweb file
};

class WindowHost : public platform::Host {
 public:
  // Shows `figures`, whose curve is made from the frequency table of the
  // series at `input_path`, in a window of its own, or puts them in place
  // of those that window shows; returns at once (the window is not modal).
  // The figures are handed over, so that millions of classes are not copied.
  virtual void show_duration_curve(const std::string& input_path, CurveFigures figures) = 0;
  // A load has begun, so the frequency table the curve shown was made from
  // is gone: a curve window takes its figures out and says that they were
  // of the previous load, until show_duration_curve gives it the new
  // series' curve.
  virtual void drop_duration_curve() = 0;

  // Asks which of `names`, the daily-flow files inside the zip `file`, to
  // import; empty when the user cancels.
  virtual std::optional<std::size_t> choose_series(const std::string& file, const std::vector<std::string>& names) = 0;

  // Shows `choices` (the defaults) for importing the series `preview`;
  // true, with `choices` as the user left them, when the user confirms.
  virtual bool choose_import(const ImportPreview& preview, analysis::ImportChoices& choices) = 0;
};

}  // namespace cp::app
