// What a picture of the curve may add to the plain plot, as plain data
// without Qt, so that the batch front end can fill it in without linking Qt:
// the picture's size and resolution, the kind of percent axis, the annual
// curves' band, the labelled curves of a comparison, and the axis of the
// annual minima's plot. The caller owns
// every curve a comparison points at.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/reference_flows.h"

namespace cp::plot {

// How the percentage of time is drawn: evenly from 0 to 100 (the default),
// or on a normal-probability axis (plot/probability_scale.h).
enum class PercentAxisKind { linear, probability };

// How the flow at p varies from year to year: at each percents[i], the
// 10th percentile (low), the median and the 90th percentile (high) of the
// years' own Qp. Requires: the four vectors of one size, percents
// increasing inside (0, 100); a point with a value that is not finite is
// left out of the drawing.
struct CurveBand {
  std::vector<double> percents;
  std::vector<double> low;
  std::vector<double> median;
  std::vector<double> high;
};

// A picture's size in pixels and its resolution in dots per inch: written
// in a PNG; a PDF page and an SVG's width and height are the size these
// print at (width / dpi inches wide). The text and the lines are sized in
// points at that resolution (plot/print_style.h), so a picture twice the
// dpi and twice the pixels looks the same. Requires: each above 0.
struct PictureSize {
  int width = 1000;
  int height = 700;
  int dpi = 96;
};

struct CurveOptions {
  PercentAxisKind axis = PercentAxisKind::linear;
  std::optional<CurveBand> band;  // drawn beside the whole-period curve when given
  PictureSize size;               // of a picture file
  char decimal_separator = '.';   // of the reference flows' labels
  // The chart's title (UTF-8): empty for none; when not given, the
  // station's (output/chart_title_text.h).
  std::optional<std::string> title = std::nullopt;
  // The layout units of a point (plot/print_style.h): 1 for a picture
  // file; the window's pixels per point on screen.
  double units_per_point = 1;
};

// One curve of a comparison and its label in the legend (the station as a
// title names it, output/chart_title_text.h, as the caller chooses).
// Requires: curve not null.
struct LabelledCurve {
  std::string label;  // UTF-8
  const analysis::FlowDurationCurve* curve;
};

// How the annual minima's non-exceedance probability F is drawn: at its
// Gumbel reduced variate ln(-ln(1 - F)), where a Gumbel distribution of
// minima is a straight line (the default), or at Φ⁻¹(F), where a normal one
// is (plot/minima_chart.h).
enum class MinimaAxisKind { gumbel, normal };

struct MinimaOptions {
  MinimaAxisKind axis = MinimaAxisKind::gumbel;
  PictureSize size;              // of a picture file
  char decimal_separator = '.';  // of the probabilities' labels
  // The picture file's title (UTF-8): empty for none; when not given, the
  // input's file name (the caller gives the station's, as CurveOptions').
  std::optional<std::string> title = std::nullopt;
  double units_per_point = 1;  // as CurveOptions'
};

struct ComparisonOptions {
  PercentAxisKind axis = PercentAxisKind::linear;
  bool normalise = false;  // each curve's flows divided by its mean flow
  PictureSize size;        // of a picture file
  // The chart's title (UTF-8): empty for none; when not given,
  // "Curvas de permanência".
  std::optional<std::string> title = std::nullopt;
  double units_per_point = 1;  // as CurveOptions'
};

}  // namespace cp::plot
