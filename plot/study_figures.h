// What the figures of a station's dossier (plot/study_report.h) are drawn
// from, as plain data without Qt, so that the batch front end fills it in
// without linking Qt. The caller owns the curve and the series.
#pragma once

#include "analysis/reference_flows.h"
#include "input/daily_series.h"
#include "plot/picture_options.h"

namespace cp::plot {

// What the figures of the dossier are drawn from. Requires: curve not
// null; series null exactly when the dossier has no dates.
struct StudyFigures {
  const analysis::FlowDurationCurve* curve = nullptr;
  const input::dated::DailySeries* series = nullptr;
  PercentAxisKind axis = PercentAxisKind::linear;
  char decimal_separator = '.';
};

}  // namespace cp::plot
