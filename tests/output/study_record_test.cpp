// The record of an import's study that its report ends with, against bytes
// written by hand from docs/report_layout.md (numbers to 4 significant
// digits, as tests/output/people_text_test.cpp has them): a file without
// levels nor station, chosen months, a limit given, the fits' parameters
// rounded for people, a method without a flow, the warning of minima at the
// year's edges and the suggested start.
#include "output/study_record.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace cp;

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

// A USGS-like file: no station named, statuses but no levels; December to
// February counted in years from December, at most 7.5 % missing: the year
// from December 2013 misses 8 of its 90 days (8.9 %) and is dropped.
TEST(StudyRecord, TheSectionOfAFileWithoutLevelsAndWithLowFlows) {
  output::study_record::Study study;
  study.input_path = "/dados/rio/usgs_ã.rdb";
  study.facts.covered_first = sys_days(2010y / 1 / 1);
  study.facts.covered_last = sys_days(2020y / 12 / 31);
  study.facts.counted_first = sys_days(2011y / 12 / 1);
  study.facts.counted_last = sys_days(2014y / 2 / 28);
  study.facts.present = 180;
  study.facts.missing = 0;
  study.facts.years = {{2011, sys_days(2011y / 12 / 1), sys_days(2012y / 2 / 29), 91, 91, 0, true},
                       {2012, sys_days(2012y / 12 / 1), sys_days(2013y / 2 / 28), 90, 89, 1, true},
                       {2013, sys_days(2013y / 12 / 1), sys_days(2014y / 2 / 28), 90, 82, 8, false}};
  study.facts.year_levels = {{0, 0, 3, 0, 0, 91}, {0, 0, 0, 0, 0, 12}, {0, 0, 0, 0, 0, 82}};
  study.facts.has_flags = true;
  study.levels = {2, 1};
  study.choices.months = {true, true, false, false, false, false, false, false, false, false, false, true};
  study.choices.hydrological_year_start = 12;
  study.choices.max_missing_percent = 7.5;
  study.reference_flows = {{5, 1234.56L}, {50, 0.0123456L}, {95, std::nullopt}};
  study.low_flows.duration = 30;
  study.low_flows.return_period = 2.5;
  study.low_flows.flows = {
      {analysis::low_flows::Method::weibull, 0.885714, "k=2.0000000000000004 lambda=13.456789"},
      {analysis::low_flows::Method::lognormal, std::nullopt, "há mínima nula ou negativa: o logaritmo não se define"},
      {analysis::low_flows::Method::empirical, 12, "n=12 F=i/(n+1)"}};
  study.low_flows.from_dates = true;
  study.low_flows.left_out = {{2013, analysis::low_flows::LeftOutReason::missing_days, 100.0 * 8 / 90}};
  study.low_flows.minima_at_edge = 2;
  study.low_flows.suggested_year_start = 10;

  EXPECT_EQ(output::study_record::study_section(study),
            "\r\n"
            "Registro do estudo\r\n"
            "Arquivo: /dados/rio/usgs_\xE3.rdb\r\n"
            "Per\xEDodo do arquivo: 2010-01-01 a 2020-12-31\r\n"
            "Per\xEDodo contado: 2011-12-01 a 2014-02-28\r\n"
            "Ano hidrol\xF3gico: a partir de dezembro\r\n"
            "Meses: jan, fev, dez\r\n"
            "Dias por situa\xE7\xE3o: estimados: 3; duvidosos: 0; r\xE9gua seca: 0; provis\xF3rios: 103\r\n"
            "M\xE1ximo de falhas por ano: 7.5 % (curva e vaz\xF5" "es m\xEDnimas)\r\n"
            "Dias com vaz\xE3o: 180\r\n"
            "Dias sem vaz\xE3o: 0\r\n"
            "Anos descartados da curva: 2013 (8.9 % de falhas)\r\n"
            "Vaz\xF5" "es de refer\xEAncia (sem interpola\xE7\xE3o: vaz\xE3o da primeira classe com frequ\xEAncia "
            "acumulada >= p%):\r\n"
            "  Q5: 1 235 m\xB3/s\r\n"
            "  Q50: 0.01235 m\xB3/s\r\n"
            "  Q95: sem dados\r\n"
            "Vaz\xF5" "es m\xEDnimas Q30,2.5 (30 dias, 2.5 anos):\r\n"
            "  weibull (2 par\xE2metros): 0.8857 m\xB3/s (k=2.000 lambda=13.46)\r\n"
            "  lognormal (2 par\xE2metros): sem valor (h\xE1 m\xEDnima nula ou negativa: o logaritmo n\xE3o se define)\r\n"
            "  emp\xEDrica: 12.00 m\xB3/s (n=12 F=i/(n+1))\r\n"
            "Anos sem m\xEDnima: 2013 (8.9 % de falhas)\r\n"
            "2 m\xEDnimas anuais encostam no in\xED" "cio ou no fim do ano hidrol\xF3gico: o ano hidrol\xF3gico pode "
            "estar cortando a estiagem\r\n"
            "Sugest\xE3o: ano hidrol\xF3gico a partir de outubro\r\n");
}

}  // namespace
