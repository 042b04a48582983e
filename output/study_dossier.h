// The texts and tables of a station's dossier (--estudo, "Relatório do
// estudo..."): the station and the choices of its study, the summary and the
// reference flows as --resumo writes them, the monthly curves, the annual
// minima, Q(D,T) by each distribution with its fit's assessment, and the
// numbers of the minima's frequency plot; Portuguese, UTF-8. Plain data
// without Qt: plot/study_report.h lays it out on A4 pages with the figures.
// The numbers are the summary's own texts (output/curve_summary_text.h), so
// the dossier and --resumo never disagree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/annual_curves.h"
#include "analysis/dated_figures.h"
#include "analysis/import_facts.h"
#include "analysis/reference_flows.h"
#include "input/daily_series.h"
#include "output/curve_summary_text.h"
#include "output/minima_plot.h"

namespace cp::output::study_dossier {

using curve_summary_text::SummaryItem;

// What the dossier says in place of the pages an input without dates
// cannot have.
inline constexpr const char* no_dates_note =
    "Os arquivos .DSC e .DES não têm datas: a série diária, as falhas por ano, as curvas anuais e "
    "mensais e as vazões mínimas só se calculam de um arquivo datado (Hidroweb, USGS, GRDC, CSV de "
    "datas e vazões).";

// A table with its title, the headings of its columns, its rows (each as
// many cells as there are columns) and the lines written under it.
struct Table {
  std::string title;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> notes;
};

// A hydrological year's share of missing days, for the bars of the gaps.
struct YearGaps {
  int start_year = 0;
  double missing_percent = 0;
  bool used = true;  // kept by the curve's limit on missing days
};

// What the program and the day of the study are: "curva-permanencia-cli
// 1.2.0" and "2026-12-31"; given by the caller, so that a dossier made
// again is the same.
struct Stamp {
  std::string program;
  std::string date;
};

struct Dossier {
  std::string title;                  // the station's, as the charts name it (output/chart_title_text.h)
  std::vector<SummaryItem> station;   // code, name, river, file, its period (a dated input); the file otherwise
  std::vector<SummaryItem> choices;   // what was counted and by which rules (a dated input); empty otherwise
  std::vector<SummaryItem> summary;   // curve_summary_text::summary_items, as --resumo
  Stamp stamp;
  bool dated = false;                 // false: the pages that need dates are absent (no_dates_note)
  Table reference_flows;              // Qp, with its rule under it
  Table monthly_curves;               // Qp of each month (a dated input)
  Table annual_minima;                // the D-day minimum of each counted year, or why none
  Table low_flows;                    // Q(D,T) by each distribution and its parameters
  // Each fitted distribution's confidence bounds, fit statistics and rank,
  // the fitting method and the best fit under it; no rows when refused.
  Table fits;
  // The frequency plot of the annual minima, the best fit labelled with
  // its band, its one note the minima's line; none without minima.
  std::optional<minima_plot::MinimaPlot> minima_plot;
  std::vector<std::string> indices;   // MAM(D), the base-flow index and the trends, as --resumo with --q7-10
  std::vector<YearGaps> years;        // each counted hydrological year's missing share
  std::optional<analysis::curve_families::Band> band;  // the annual curves' band at annual_percents
};

// What a dossier is made from.
struct StudyInputs {
  std::string input;                                 // as given ("ZIP:member" for a zip's member)
  const analysis::FlowDurationCurve* curve = nullptr;  // the whole-period curve, with its summary
  // A dated input's series, the choices of its count, its facts and the
  // levels read; null series for a .DSC or .DES.
  const input::dated::DailySeries* series = nullptr;
  analysis::day_selection::DayChoices choices;
  const analysis::ImportFacts* facts = nullptr;
  std::vector<int> levels;
  analysis::quantiles::Method method = analysis::quantiles::Method::classes;  // of the Qp
  int duration = analysis::dated_figures::default_duration;
  double return_period = analysis::dated_figures::default_return_period;
  // How Q(D,T) is fitted and its intervals drawn (its `assess` is the
  // dossier's: always assessed).
  analysis::low_flows::LowFlowSettings low_flow_settings;
  char decimal_separator = '.';
  Stamp stamp;
};

// The dossier of `inputs`: for a dated input its low flows (each fit
// assessed, low_flow_assessment::assess), annual minima, monthly curves
// (at the curve's percents) and annual band worked out from the series as
// --resumo --q7-10 and the CSV options work them out; an input without
// dates has the summary and the reference flows only.
// Requires: inputs.curve not null; with a series, facts not null and the
// curve made from the flows inputs.choices counts of it. Raises
// analysis::dated_figures::low_flow_figures's errors.
Dossier study_dossier(const StudyInputs& inputs);

}  // namespace cp::output::study_dossier
