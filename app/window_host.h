// The main window's services: the platform's (dialogs, boxes, cursor,
// caption, close) and the window of the flow-duration curve's plot, which
// the platform layer knows nothing of. The Qt window opens the plot; the
// batch front end, the benchmarks and the tests' hosts record or ignore it.
#pragma once

#include <string>

#include "platform/host/host.h"

struct FlowDurationCurve;

class WindowHost : public platform::Host {
 public:
  // Shows `curve`, made from the frequency table of the series at
  // `input_path`, in a window of its own, or puts it in place of the curve
  // that window shows; returns at once (the window is not modal). The curve
  // is handed over, so that millions of classes are not copied.
  virtual void show_duration_curve(const std::string& input_path, FlowDurationCurve curve) = 0;
};
