// The README's pictures of the curve (docs/curva-probabilidade.png,
// docs/curva-faixa.png, docs/curva-comparacao.png), titled and labelled
// with the stations as a Hidroweb file names them, drawn from 30 years of
// generated daily flows: wet and dry years, wet and dry seasons, a
// day-to-day recession and a few missing days. The first station's curve on
// the normal-probability axis, and with its annual median and 10-90 % band;
// both stations compared, each divided by its mean flow. The annual curves
// are worked out here from the days of each hydrological year (Qp by the
// classes' rule, percentiles across the years with linear interpolation),
// only to draw the band. Runs on the offscreen platform.
// Usage: doc_pictures OUT_FOLDER
#include <QApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/day_selection.h"
#include "analysis/reference_flows.h"
#include <random>

#include "analysis/import_facts.h"
#include "input/daily_series.h"
#include "output/chart_title_text.h"
#include "platform/files/file_system.h"
#include "plot/curve_image.h"

using namespace cp;

namespace {

constexpr unsigned hydrological_year_start = 10;  // October
constexpr int years = 30;

// A station's generated days from 1 October 1990: log flow = log(mean) +
// the year's wetness + the month's season + an AR(1) day-to-day part.
input::dated::DailySeries generated_series(const std::string& code, double mean, double year_spread, double day_spread,
                                           unsigned seed) {
  using namespace std::chrono;
  constexpr std::array<double, 12> season = {0.9, 0.8, 0.6, 0.2, -0.2, -0.5,
                                             -0.7, -0.9, -0.8, -0.4, 0.1, 0.6};  // January first
  std::mt19937 random(seed);
  std::normal_distribution<double> normal;
  std::bernoulli_distribution missing(0.01);
  input::dated::DailySeries series;
  series.station_code = code;
  series.first_day = sys_days(year_month_day(year{1990}, month{10}, day{1}));
  const sys_days end = sys_days(year_month_day(year{1990 + years}, month{10}, day{1}));
  double wetness = 0;
  double noise = 0;
  for (sys_days today = series.first_day; today < end; today += days(1)) {
    const year_month_day date(today);
    if (date.month() == month{10} && date.day() == day{1}) wetness = year_spread * normal(random);
    noise = 0.95 * noise + day_spread * normal(random);
    const double flow =
        mean * std::exp(wetness + season[static_cast<unsigned>(date.month()) - 1] + noise);
    series.flows.push_back(missing(random) ? std::nullopt : std::optional<double>(std::round(flow * 1000) / 1000));
  }
  return series;
}

// The classes of `flows`, from the largest down, one per distinct flow.
std::vector<analysis::FrequencyClass> classes_of(std::vector<double> flows) {
  std::sort(flows.begin(), flows.end(), std::greater<>());
  std::vector<analysis::FrequencyClass> classes;
  long double cumulative = 0;
  for (std::size_t i = 0; i < flows.size();) {
    std::size_t j = i;
    while (j < flows.size() && flows[j] == flows[i]) ++j;
    const long double share = 100.0L * static_cast<long double>(j - i) / static_cast<long double>(flows.size());
    cumulative += share;
    classes.push_back({flows[i], static_cast<std::int32_t>(j - i), share, cumulative});
    i = j;
  }
  return classes;
}

analysis::FlowDurationCurve curve_of(const std::vector<double>& flows) {
  const std::vector<double> percents(analysis::reference_flows::default_percents.begin(),
                                     analysis::reference_flows::default_percents.end());
  return analysis::describe_curve(classes_of(flows), percents, std::nullopt);
}

// numpy.percentile's default rule: linear between order statistics.
double percentile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const double h = (static_cast<double>(values.size()) - 1) * q / 100.0;
  const auto below = static_cast<std::size_t>(std::floor(h));
  if (below + 1 >= values.size()) return values.back();
  return values[below] + (h - static_cast<double>(below)) * (values[below + 1] - values[below]);
}

plot::CurveBand annual_band(const input::dated::DailySeries& series,
                            const analysis::day_selection::CountedDays& counted) {
  std::vector<std::vector<double>> year_flows;  // [p - 1][year]: each year's Qp
  year_flows.resize(99);
  for (const analysis::day_selection::HydrologicalYear& year : counted.years) {
    if (!year.used || year.present == 0) continue;
    std::vector<double> flows;
    for (auto day = year.first; day <= year.last; day += std::chrono::days(1)) {
      const auto index = static_cast<std::size_t>((day - series.first_day).count());
      if (index < series.flows.size() && series.flows[index]) flows.push_back(*series.flows[index]);
    }
    const std::vector<analysis::FrequencyClass> classes = classes_of(flows);
    for (int p = 1; p <= 99; ++p)
      year_flows[static_cast<std::size_t>(p - 1)].push_back(static_cast<double>(*reference_flow(classes, p)));
  }
  plot::CurveBand band;
  for (int p = 1; p <= 99; ++p) {
    const std::vector<double>& at_p = year_flows[static_cast<std::size_t>(p - 1)];
    band.percents.push_back(p);
    band.low.push_back(percentile(at_p, 10));
    band.median.push_back(percentile(at_p, 50));
    band.high.push_back(percentile(at_p, 90));
  }
  return band;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: doc_pictures OUT_FOLDER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  platform::PosixFileSystem files;
  const std::string out = argv[1];
  analysis::day_selection::DayChoices choices;
  choices.hydrological_year_start = hydrological_year_start;

  std::vector<input::dated::DailySeries> stations = {generated_series("56110005", 120, 0.35, 0.08, 3),
                                                     generated_series("56425000", 800, 0.2, 0.05, 8)};
  // Named as a Hidroweb file names them, so the titles and the legend show
  // the station.
  stations[0].station_name = "PONTE NOVA";
  stations[0].river = "Rio Exemplo";
  stations[1].station_name = "BARRA GRANDE";
  std::vector<analysis::FlowDurationCurve> curves;
  for (const input::dated::DailySeries& series : stations) {
    const analysis::day_selection::CountedDays counted = analysis::day_selection::count_days(series, choices);
    curves.push_back(curve_of(counted.flows));
    curves.back().summary.import = analysis::import_facts_of(series, counted, choices);
    curves.back().unit = series.unit;
    if (curves.size() == 1) {
      const std::string name = series.station_code + ".csv";
      plot::write_curve_image(files, out + "/curva-probabilidade.png", name, curves.back(),
                              {plot::PercentAxisKind::probability, std::nullopt, {}});
      plot::write_curve_image(files, out + "/curva-faixa.png", name, curves.back(),
                              {plot::PercentAxisKind::linear, annual_band(series, counted), {}});
    }
  }
  std::vector<plot::LabelledCurve> compared;
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < curves.size(); ++i)
    labels.push_back(output::chart_title_text::station_title(*curves[i].summary.import, stations[i].station_code));
  for (std::size_t i = 0; i < curves.size(); ++i) compared.push_back({labels[i], &curves[i]});
  plot::write_comparison_image(files, out + "/curva-comparacao.png", compared,
                               {plot::PercentAxisKind::probability, true, {}});
  return 0;
}
