// The CSV files of a dated series' statistics: each file asked for written
// to its path with the bytes its layout gives (docs/curve_csv.md), worked
// out by hand on a two-year series, and no other file.
#include "output/dated_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "output/curve_family_csv.h"
#include "platform/files/file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using test_support::read_file;
using test_support::TempDir;

// 2001 and 2002 at 10 a day, but 1 on 2001-01-05 and 4 on 2002-03-01.
input::dated::DailySeries two_years() {
  input::dated::DailySeries series;
  series.first_day = sys_days(2001y / 1 / 1);
  // 730 is twice 365, as neither 2001 nor 2002 is a leap year, so the series ends on 31 December
  // 2002.
  series.flows.assign(730, 10.0);
  // Index 0 is 1 January, so index 4 is the 5th.
  series.flows[4] = 1.0;
  // Subtracting the first day gives the index: 365 days of 2001 and the 59 of January and February
  // make 424.
  series.flows[(sys_days(2002y / 3 / 1) - series.first_day).count()] = 4.0;
  return series;
}

// Counts whatever is in the folder, so a temporary file left behind or a file not asked for raises
// the number.
std::size_t files_in(const TempDir& temp) {
  const std::filesystem::directory_iterator entries(temp.path());
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

TEST(DatedFiles, EachFileAskedForAtItsPathWithTooFewMinimaRefusedOnEveryMethod) {
  TempDir temp;
  platform::PosixFileSystem files;
  // The paths start unset, and the files whose path stays unset are not written.
  output::dated_files::DatedFiles asked;
  asked.low_flows = temp.file("q.csv");
  asked.annual_minima = temp.file("m.csv");
  const int one_day[] = {1};
  asked.durations = one_day;

  // The result holds the annual curves, which were not asked for, so it is empty; it does not say
  // whether the writing succeeded.
  EXPECT_FALSE(output::dated_files::write_dated_files(files, asked, two_years(), {}));

  // One year minimum for each of two years is below the ten required, so the flow field is empty
  // and the reason takes the place of the parameters.
  const std::string refusal = ";1;10;;São necessários pelo menos 10 anos com mínimas para Q1,10 (há 2).;nenhum";
  const std::string refused = refusal + ";momentos;;;;;;;;;;;\n";
  // The refusal still gives a row for each of the nine methods, each with all 18 fields. The
  // empirical method fits nothing, so its "ajuste" field is empty where the others say "momentos".
  EXPECT_EQ(read_file(temp.file("q.csv")),
            "distribuicao;duracao;retorno;vazao;parametros;anos_sem_minima;ajuste;confianca;inferior;superior;"
            "inferior_fator_frequencia;superior_fator_frequencia;nota_intervalo;ks;ad;ppcc;distancia_lmomentos;"
            "ordem_ppcc\n"
            "weibull" + refused + "gumbel" + refused + "lognormal" + refused + "log-pearson3" + refused + "empirica" +
                refusal + ";;;;;;;;;;;;\n" + "gev" + refused + "weibull3" + refused + "pearson3" + refused +
                "lognormal3" + refused);
  // The minima are written in full although the low flows computed from them were refused.
  EXPECT_EQ(read_file(temp.file("m.csv")),
            "ano_hidrologico;minima;ultimo_dia;na_borda;motivo\n"
            "2001;1;2001-01-05;nao;\n"
            "2002;4;2002-03-01;nao;\n");
  EXPECT_EQ(files_in(temp), 2u);
}

TEST(DatedFiles, TheAnnualCurvesAreGivenBackWhenTheirFileIsWritten) {
  TempDir temp;
  platform::PosixFileSystem files;
  output::dated_files::DatedFiles asked;
  asked.annual_curves = temp.file("anuais.csv");

  const std::optional<analysis::curve_families::AnnualCurves> curves =
      output::dated_files::write_dated_files(files, asked, two_years(), {});

  // Stops the test here if nothing came back, since the lines below dereference the result.
  ASSERT_TRUE(curves);
  ASSERT_EQ(curves->years.size(), 2u);
  // Compares the file with the text of the curves returned, which ties the two together; the
  // layout itself is tested with the curve family texts.
  EXPECT_EQ(read_file(temp.file("anuais.csv")), output::curve_families::annual_curves_csv(*curves));
  EXPECT_EQ(files_in(temp), 1u);
}

TEST(DatedFiles, TheBaseFlowOfEveryDay) {
  TempDir temp;
  platform::PosixFileSystem files;
  output::dated_files::DatedFiles asked;
  asked.base_flow = temp.file("base.csv");
  // Blocks of 5 days from 2001-01-01 with minima 9, 2 (6 January), 9, 3
  // (16 January), 9: the turning points 2 and 3, the base flow a line
  // between them, 0.1 a day.
  input::dated::DailySeries series;
  series.first_day = sys_days(2001y / 1 / 1);
  series.flows.assign(25, 9.0);
  series.flows[5] = 2.0;
  // The flows of 7 to 10 January stay above the line, which reaches 2.4 on the 10th.
  for (std::size_t day = 6; day < 10; ++day) series.flows[day] = 4.0;
  series.flows[15] = 3.0;

  EXPECT_FALSE(output::dated_files::write_dated_files(files, asked, series, {}));

  // The line rises from 2 to 3 in ten days. Before the first turning point and after the last
  // there is nothing to interpolate between, so the base flow is empty there, not zero.
  EXPECT_EQ(read_file(temp.file("base.csv")),
            "data;vazao;vazao_de_base\n"
            "2001-01-01;9;\n2001-01-02;9;\n2001-01-03;9;\n2001-01-04;9;\n2001-01-05;9;\n"
            "2001-01-06;2;2\n2001-01-07;4;2.1\n2001-01-08;4;2.2\n2001-01-09;4;2.3\n2001-01-10;4;2.4\n"
            "2001-01-11;9;2.5\n2001-01-12;9;2.6\n2001-01-13;9;2.7\n2001-01-14;9;2.8\n2001-01-15;9;2.9\n"
            "2001-01-16;3;3\n2001-01-17;9;\n2001-01-18;9;\n2001-01-19;9;\n2001-01-20;9;\n"
            "2001-01-21;9;\n2001-01-22;9;\n2001-01-23;9;\n2001-01-24;9;\n2001-01-25;9;\n");
  EXPECT_EQ(files_in(temp), 1u);
}

}  // namespace
