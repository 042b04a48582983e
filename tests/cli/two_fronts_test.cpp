// The window and the batch front end give the same report for the same
// input: the window through its menu (app::TPrincipal over the work tables, its
// dialogs scripted), the batch front end through the core alone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/design.h"
#include "app/principal.h"
#include "platform/files/file_system.h"
#include "platform/table/engine.h"
#include "support/batch_fixture.h"
#include "support/scripted_host.h"
#include "support/station_file.h"
#include "support/temp_dir.h"
#include "dated_fixtures.h"

using namespace cp;

namespace {

using namespace std::chrono;

class TwoFronts : public BatchFixture {
 protected:
  // The report "&Salvar" writes after `open` (Abrir1 or Importar1) named
  // `input` and "&Frequência" ran, the boxes answered by `answers`.
  std::string window_report(const std::string& input, bool import, std::vector<platform::Button> answers = {},
                            const analysis::ImportChoices& choices = {}) {
    const test_support::TempDir window_root;
    platform::Engine engine{files, '.', window_root.path()};
    ScriptedHost host;
    app::Application application{host};
    application.set_title(app::design::application_title);
    app::TPrincipal window{host, engine};
    application.create_main_window(window);
    host.open_answers.push_back(input);
    host.box_answers.assign(answers.begin(), answers.end());
    if (import) host.import_answers.push_back(choices);
    const std::string report = temp.file("janela.TXT");
    host.save_answers.push_back(report);
    EXPECT_TRUE(application.run([&] {
      window.click(import ? window.Importar1 : window.Abrir1);
      window.click(window.Frequncia1);
      window.click(window.Salvar1);
      window.Close();
    }));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(host.box_answers.empty()) << "a question was not asked";
    const std::string bytes = test_support::read_file(report);
    EXPECT_NE(bytes.find("\r\nN\xFAmero de classes: "), std::string::npos);
    return bytes;
  }

  // The report the batch front end writes for `input` with `options`.
  std::string batch_report(const std::string& input, std::vector<std::string> options = {}) {
    const std::string report = temp.file("lote.TXT");
    options.insert(options.end(), {"-o", report, input});
    const BatchResult result = run(options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    return test_support::read_file(report);
  }

  // Two years of a station file: every slot a flow but a few missing, with
  // repeats, negative flows, flows above 1 000 000 and monthly values.
  std::string station() {
    std::string bytes;
    for (int year = 0; year < 2; ++year) {
      StationRecord record;
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
          const int k = year * 372 + month * 31 + day;
          const long double flow = k % 17 == 0 ? 7777.0L : k % 23 == 0 ? -(k % 7) - 0.25L
                                               : k % 29 == 0 ? 1000000.0L + k
                                                             : static_cast<long double>(k % 40) / 8 + 0.1L;
          record.set_daily(month, day, flow);
        }
        record.set_monthly(month, month == 5 ? 7777.0L : month * 1.5L + year);
      }
      bytes += record.bytes();
    }
    test_support::write_file(temp.file("POSTO.DSC"), bytes);
    return temp.file("POSTO.DSC");
  }
};

TEST_F(TwoFronts, AStationFilesDailyAndMonthlyValues) {
  const std::string input = station();
  EXPECT_EQ(batch_report(input), window_report(input, false, {platform::Button::yes}));
  EXPECT_EQ(batch_report(input, {"--mensal"}), window_report(input, false, {platform::Button::no}));
}

TEST_F(TwoFronts, ATextSeries) {
  std::string text = "serie de teste\r\n";
  for (int line = 0; line < 30; ++line) {
    text.append("01").append(line < 10 ? "0" : "").append(std::to_string(line)).append("01");
    for (int value = 0; value < 11; ++value) {
      const int k = line * 11 + value;
      text.append(" ").append(k % 13 == 0 ? "     " : k % 3 == 0 ? " 1.25" : k % 3 == 1 ? "  3.5" : "   12");
    }
    text += "\r\n";
  }
  test_support::write_file(temp.file("SERIE.DES"), text);
  EXPECT_EQ(batch_report(temp.file("SERIE.DES")), window_report(temp.file("SERIE.DES"), false));
}

TEST_F(TwoFronts, ADatedSeriesOfEachFormat) {
  dated_fixtures::KnownSeries series{year(2001) / 1, year(2003) / 12, {}};
  for (sys_days day = sys_days(year(2001) / 1 / 1); day <= sys_days(year(2003) / 12 / 31); day += days(1))
    if ((day.time_since_epoch().count() % 11) != 0)
      series.flows[day] = static_cast<double>(day.time_since_epoch().count() % 37) / 4 + 0.5;
  for (const dated_fixtures::DatedFormat& format : dated_fixtures::dated_formats) {
    SCOPED_TRACE(format.name);
    const std::string input = temp.file(format.file_name);
    test_support::write_file(input, format.write(series));
    EXPECT_EQ(batch_report(input), window_report(input, true));
  }
}

// The study a dated input's report ends with, from the choices of the
// import dialog and of the options alike: twelve years of a Hidroweb file
// from October, consisted rows only, a year missing 44 days (12.1 %) dropped by the
// limit of 8 %, and Q7,10 by each method from the other years' minima.
TEST_F(TwoFronts, ADatedSeriesStudyWithItsChoicesAndLowFlows) {
  dated_fixtures::KnownSeries series{year(2000) / 10, year(2012) / 9, {}};
  for (sys_days day = sys_days(year(2000) / 10 / 1); day <= sys_days(year(2012) / 9 / 30); day += days(1)) {
    const auto count = day.time_since_epoch().count();
    const bool gap = day >= sys_days(year(2005) / 3 / 1) && day < sys_days(year(2005) / 4 / 10);
    if (!gap && count % 97 != 0) series.flows[day] = static_cast<double>(count % 53) / 4 + 0.25 + (count / 365) % 7;
  }
  const std::string input = temp.file("vazoes_56110005.csv");
  test_support::write_file(input, dated_fixtures::hidroweb_of({{2, series}}));
  analysis::ImportChoices choices;
  choices.reading.levels = {2};
  choices.counting.hydrological_year_start = 10;
  choices.counting.max_missing_percent = 8;

  const std::string batch =
      batch_report(input, {"--nivel", "2", "--ano-hidrologico", "10", "--max-falhas", "8"});

  EXPECT_EQ(batch, window_report(input, true, {}, choices));
  for (const char* line : {"\r\nAno hidrol\xF3gico: a partir de outubro\r\n",
                           "\r\nN\xEDvel de consist\xEAncia: s\xF3 consistido\r\n",
                           "\r\nAnos descartados da curva: 2004 (12.1 % de falhas)\r\n",
                           "\r\n  log-pearson III: ", "\r\n  emp\xEDrica: "})
    EXPECT_NE(batch.find(line), std::string::npos) << line;
}

}  // namespace
