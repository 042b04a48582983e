// The dossier's texts and tables, worked out by hand on small series: the
// station's lines, the annual minima with the years left out in their
// place and why, the hydrological years' labels, the monthly curves of the
// months chosen, the refusal of Q(D,T) with too few years, each fit's
// bounds, tests and rank, and an input without dates, which has the
// summary and the reference flows only.
#include <gtest/gtest.h>

#include <chrono>

#include "analysis/frequency_classes.h"
#include "output/study_dossier.h"

using namespace cp;
using namespace std::chrono;
using output::study_dossier::Dossier;
using output::study_dossier::StudyInputs;

namespace {

const std::vector<double> percents = {50, 90};

// 2001 to 2003, year k (0, 1, 2) flowing 10 (k + 1) + d on its day d (0
// from 1 January), so that each year's 7-day minimum is its first week's,
// 10 (k + 1) + 3, ending on 7 January; 2002 without June (30 of its 365
// days, 8.2 %, above the low flows' 5 %).
input::dated::DailySeries three_years() {
  input::dated::DailySeries series;
  series.station_code = "56110005";
  series.station_name = "RIO DO TESTE";
  series.first_day = sys_days(2001y / 1 / 1);
  for (sys_days day = series.first_day; day <= sys_days(2003y / 12 / 31); day += days(1)) {
    const year_month_day date(day);
    const int k = static_cast<int>(date.year()) - 2001;
    const auto d = (day - sys_days(date.year() / 1 / 1)).count();
    const bool june_2002 = k == 1 && date.month() == June;
    series.flows.push_back(june_2002 ? std::nullopt : std::optional<double>(10 * (k + 1) + static_cast<double>(d)));
  }
  return series;
}

// The dossier of `series` counted by `choices`, over a curve of two classes
// (its flows are not the series', which the tables here do not read).
Dossier dossier_of(const input::dated::DailySeries* series, const analysis::day_selection::DayChoices& choices,
                   analysis::ImportFacts* facts) {
  static analysis::FlowDurationCurve curve;
  curve = analysis::describe_curve({{30, 1, 50, 50}, {10, 1, 50, 100}}, percents, std::nullopt);
  if (series != nullptr) {
    *facts = analysis::import_facts_of(*series, analysis::day_selection::count_days(*series, choices), choices);
    curve.summary.import = *facts;
    curve.unit = series->unit;
  }
  StudyInputs inputs;
  inputs.input = "/dados/vazoes_56110005.csv";
  inputs.curve = &curve;
  inputs.series = series;
  inputs.choices = choices;
  inputs.facts = facts;
  inputs.levels = {2, 1};
  inputs.stamp = {"curva-permanencia-cli 9.9", "2027-01-01"};
  return output::study_dossier::study_dossier(inputs);
}

TEST(StudyDossier, TheMinimaWithTheYearsLeftOutInTheirPlace) {
  const input::dated::DailySeries series = three_years();
  analysis::ImportFacts facts;
  const Dossier dossier = dossier_of(&series, {}, &facts);
  EXPECT_TRUE(dossier.dated);
  EXPECT_EQ(dossier.title, "56110005 – RIO DO TESTE");
  ASSERT_EQ(dossier.station.size(), 4u);
  EXPECT_EQ(dossier.station[0].value, "56110005");
  EXPECT_EQ(dossier.station[2].value, "/dados/vazoes_56110005.csv");
  EXPECT_EQ(dossier.station[3].value, "2001-01-01 a 2003-12-31");
  EXPECT_EQ(dossier.annual_minima.title, "Mínimas anuais de 7 dias (m³/s)");
  EXPECT_EQ(dossier.annual_minima.rows,
            (std::vector<std::vector<std::string>>{{"2001", "13.00", "2001-01-07", "na borda do ano"},
                                                   {"2002", "—", "", "sem mínima: 8.3 % de falhas"},
                                                   {"2003", "33.00", "2003-01-07", "na borda do ano"}}));
  // Two minima: no fit, and the years' shares for the bars.
  EXPECT_TRUE(dossier.low_flows.rows.empty());
  EXPECT_EQ(dossier.low_flows.notes.front(), "São necessários pelo menos 10 anos com mínimas para Q7,10 (há 2).");
  EXPECT_TRUE(dossier.fits.rows.empty());
  // The plot has the two minima, and the minima's line alone under it.
  ASSERT_TRUE(dossier.minima_plot.has_value());
  EXPECT_EQ(dossier.minima_plot->minima.size(), 2u);
  EXPECT_TRUE(dossier.minima_plot->curves.empty());
  EXPECT_EQ(dossier.minima_plot->notes.size(), 1u);
  ASSERT_EQ(dossier.years.size(), 3u);
  EXPECT_NEAR(dossier.years[1].missing_percent, 100.0 * 30 / 365, 1e-9);
  EXPECT_TRUE(dossier.years[1].used);  // the curve keeps every year unless told
  EXPECT_EQ(dossier.stamp.date, "2027-01-01");
}

TEST(StudyDossier, HydrologicalYearsAndTheMonthsChosen) {
  const input::dated::DailySeries series = three_years();
  analysis::day_selection::DayChoices choices;
  choices.hydrological_year_start = 10;
  choices.months = {true, true, false, false, false, false, false, false, false, false, false, false};
  analysis::ImportFacts facts;
  const Dossier dossier = dossier_of(&series, choices, &facts);
  std::vector<std::string> labels;
  for (const auto& row : dossier.annual_minima.rows) labels.push_back(row.front());
  // October 2000 to September 2001 ... October to December 2003.
  EXPECT_EQ(labels, (std::vector<std::string>{"2000/01", "2001/02", "2002/03", "2003/04"}));
  EXPECT_EQ(dossier.monthly_curves.columns, (std::vector<std::string>{"Mês", "Q50", "Q90"}));
  ASSERT_EQ(dossier.monthly_curves.rows.size(), 12u);
  EXPECT_EQ(dossier.monthly_curves.rows[0][0], "janeiro");
  EXPECT_NE(dossier.monthly_curves.rows[0][1], "—");
  EXPECT_EQ(dossier.monthly_curves.rows[2], (std::vector<std::string>{"março", "—", "—"}));
  bool names_start = false, names_months = false;
  for (const auto& item : dossier.choices) {
    names_start = names_start || (item.label == "Ano hidrológico" && item.value == "a partir de outubro");
    names_months = names_months || (item.label == "Meses" && item.value == "jan, fev");
  }
  EXPECT_TRUE(names_start);
  EXPECT_TRUE(names_months);
}

// 2001 to 2012, year k (0 to 11) flowing 10 (k + 1) + d on its day d, its
// 7-day minimum 10 (k + 1) + 3: twelve minima, 13 to 123, that every
// distribution fits.
input::dated::DailySeries twelve_years() {
  input::dated::DailySeries series;
  series.station_code = "56110005";
  series.first_day = sys_days(2001y / 1 / 1);
  for (sys_days day = series.first_day; day <= sys_days(2012y / 12 / 31); day += days(1)) {
    const year_month_day date(day);
    const int k = static_cast<int>(date.year()) - 2001;
    series.flows.push_back(10 * (k + 1) + static_cast<double>((day - sys_days(date.year() / 1 / 1)).count()));
  }
  return series;
}

// The fits' table: a row for each fitted distribution (not the empirical
// one), the frequency factor's column only when log-Pearson III by moments
// has its bounds, one fit ranked first and named under the table with the
// fitting method and the intervals' settings.
TEST(StudyDossier, EachFitWithItsBoundsItsTestsAndItsRank) {
  const input::dated::DailySeries series = twelve_years();
  for (const auto fit : {analysis::low_flows::FitMethod::moments, analysis::low_flows::FitMethod::l_moments}) {
    const bool moments = fit == analysis::low_flows::FitMethod::moments;
    SCOPED_TRACE(moments ? "momentos" : "lmomentos");
    analysis::ImportFacts facts;
    analysis::FlowDurationCurve curve =
        analysis::describe_curve({{30, 1, 50, 50}, {10, 1, 50, 100}}, percents, std::nullopt);
    facts = analysis::import_facts_of(series, analysis::day_selection::count_days(series, {}), {});
    curve.summary.import = facts;
    StudyInputs inputs;
    inputs.input = "vazoes.csv";
    inputs.curve = &curve;
    inputs.series = &series;
    inputs.facts = &facts;
    inputs.low_flow_settings.fit = fit;
    inputs.low_flow_settings.interval.resamples = 200;
    inputs.low_flow_settings.interval.confidence = 0.8;
    const Dossier dossier = output::study_dossier::study_dossier(inputs);

    EXPECT_EQ(dossier.fits.title, "Ajuste das distribuições a Q7,10 (7 dias, 10 anos)");
    std::vector<std::string> columns = {"Distribuição", "IC 80 %"};
    if (moments) columns.push_back("Fator de frequência");
    for (const char* column : {"KS (D)", "AD (A²)", "PPCC", "Ordem"}) columns.push_back(column);
    EXPECT_EQ(dossier.fits.columns, columns);
    ASSERT_FALSE(dossier.fits.rows.empty());
    std::string first;
    for (const auto& row : dossier.fits.rows) {
      ASSERT_EQ(row.size(), columns.size());
      EXPECT_NE(row[0], "empírica");
      EXPECT_NE(row[1].find(" a "), std::string::npos) << row[0];
      if (moments) {
        EXPECT_EQ(row[2] != "—", row[0] == "log-pearson III") << row[0];
      }
      if (row.back() == "1") {
        EXPECT_EQ(first, "") << row[0];
        first = row[0];
      }
    }
    ASSERT_NE(first, "");
    ASSERT_GE(dossier.fits.notes.size(), 2u);
    EXPECT_EQ(dossier.fits.notes[0], std::string("Ajuste: ") + (moments ? "momentos" : "lmomentos") +
                                         "; intervalos de 80 % por 200 reamostras (semente 20260101)");
    EXPECT_EQ(dossier.fits.notes[1], "Melhor ajuste (maior PPCC): " + first);
    ASSERT_TRUE(dossier.minima_plot.has_value());
    EXPECT_EQ(dossier.minima_plot->minima.size(), 12u);
    EXPECT_NE(dossier.minima_plot->chosen_label.find("(" + first + ")"), std::string::npos);
  }
}

TEST(StudyDossier, AnInputWithoutDatesHasTheSummaryAndTheReferenceFlows) {
  const Dossier dossier = dossier_of(nullptr, {}, nullptr);
  EXPECT_FALSE(dossier.dated);
  EXPECT_EQ(dossier.title, "vazoes_56110005.csv");
  ASSERT_EQ(dossier.station.size(), 1u);
  EXPECT_EQ(dossier.station[0].label, "Arquivo");
  EXPECT_TRUE(dossier.choices.empty());
  EXPECT_FALSE(dossier.summary.empty());
  EXPECT_EQ(dossier.reference_flows.rows,
            (std::vector<std::vector<std::string>>{{"Q50", "30"}, {"Q90", "10"}}));  // a legacy flow's text
  EXPECT_TRUE(dossier.annual_minima.rows.empty() && dossier.monthly_curves.rows.empty() && dossier.years.empty());
  EXPECT_FALSE(dossier.band.has_value());
}

}  // namespace
