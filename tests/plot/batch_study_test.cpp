// The batch front end's --estudo: the A4 dossier of a 40-year Hidroweb
// station made here, read back with poppler's tools (pdftotext, pdffonts,
// pdfinfo): every number --resumo --q7-10 prints for the input is in its
// text, its fonts are embedded, a long table goes on over pages with its
// heading repeated; a .DSC's dossier has the pages without dates and says
// why the others are absent; the option's refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>

#include <array>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "../cli/dated_fixtures.h"
#include "cli/batch_run.h"
#include "platform/errors.h"
#include "plot/percent_axis.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

using namespace cp;

namespace {

const std::string sample = std::string(CP_SOURCE_DIR) + "/examples/POSTO.DSC";

// The standard output of `command`, run by the shell.
std::string output_of(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  std::array<char, 4096> buffer;
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), got);
  pclose(pipe);
  return text;
}

// Every run of blanks and line ends as one blank.
std::string one_line(const std::string& text) {
  std::string line;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : c;
  }
  return line;
}

// The text of the PDF at `path`, or of its page `page` alone, in reading
// order, or each table's row on a line of its own when `layout`.
std::string pdf_text(const std::string& path, int page = 0, bool layout = false) {
  const std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return output_of("pdftotext" + pages + (layout ? " -layout" : "") + " '" + path + "' -");
}

int pdf_pages(const std::string& path) {
  const std::string info = output_of("pdfinfo '" + path + "'");
  std::smatch found;
  return std::regex_search(info, found, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(found[1]) : 0;
}

// The numbers of a text as people read them: "14 610", "0.8857", "2020",
// "12.5000".
std::vector<std::string> numbers_in(const std::string& text) {
  static const std::regex number("\\d+(?: \\d{3})*(?:[.,]\\d+)?");
  std::vector<std::string> numbers;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    numbers.push_back(it->str());
  return numbers;
}

// 40 years of daily flows, 1981 to 2020, a wet season and a dry one each
// year, every year a little different; all of August 1990 missing (that
// year is left out of the low flows) and a day missing now and then.
dated_fixtures::KnownSeries forty_years() {
  using namespace std::chrono;
  dated_fixtures::KnownSeries series{year(1981) / January, year(2020) / December, {}};
  const sys_days first = sys_days(year(1981) / 1 / 1);
  for (sys_days day = first; day <= sys_days(year(2020) / 12 / 31); day += days(1)) {
    const year_month_day date(day);
    if (date.year() == year(1990) && date.month() == August) continue;
    const long index = (day - first).count();
    if (index % 397 == 13) continue;
    const int y = static_cast<int>(date.year()) - 1981;
    const double season = std::cos(2 * 3.14159265358979 * static_cast<double>(index % 365) / 365.0);
    const double flow = (60 + 45 * season) * (0.8 + 0.01 * ((y * 7) % 40)) + static_cast<double>((index * 37) % 11);
    series.flows[day] = std::round(flow * 100) / 100;
  }
  return series;
}

class BatchStudy : public ::testing::Test {
 protected:
  // Runs the batch with `arguments`; its status, standard output and errors.
  std::tuple<int, std::string, std::string> run(const std::vector<std::string>& arguments) {
    const auto parsed = cli::parse_batch_options(files, arguments);
    EXPECT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed));
    if (!std::holds_alternative<cli::BatchOptions>(parsed)) return {-1, "", std::get<std::string>(parsed)};
    std::ostringstream out, err;
    const int status = cli::run_batch(std::get<cli::BatchOptions>(parsed), out, err, files, '.', engine_root.path());
    return {status, out.str(), err.str()};
  }

  std::string refusal(const std::vector<std::string>& arguments) {
    const auto parsed = cli::parse_batch_options(files, arguments);
    return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "";
  }

  std::string station() {
    const std::string path = temp.file("vazoes_56110005.csv");
    std::ofstream(path, std::ios::binary) << dated_fixtures::hidroweb_of({{2, forty_years()}});
    return path;
  }

  test_support::TempDir temp;
  test_support::TempDir engine_root;
  platform::PosixFileSystem real;
  test_support::FaultyFileSystem files{real};
};

TEST_F(BatchStudy, AFortyYearStationHasEveryNumberOfItsSummary) {
  const std::string input = station();
  const std::string pdf = temp.file("estudo.pdf");
  const auto [status, summary, errors] = run({"--resumo", "--q7-10", "--estudo", pdf, input});
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(errors, "");
  ASSERT_NE(summary.find("Vazões mínimas Q7,10"), std::string::npos) << summary;
  const std::string text = one_line(pdf_text(pdf));
  for (const std::string& number : numbers_in(summary)) EXPECT_NE(text.find(number), std::string::npos) << number;
  // Each line's texts as --resumo writes them, whole: a heading's, an
  // item's value, a low flow and its parameters (in a table's cells).
  std::istringstream lines(summary);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos || line.starts_with("Arquivo de Entrada")) continue;
    if (line.ends_with(":")) {
      EXPECT_NE(text.find(line.substr(0, line.size() - 1)), std::string::npos) << line;
      continue;
    }
    std::string value = line.substr(colon + 2);
    // An assessed fit's line goes on after its parameters in parts apart by
    // "; " ("IC 90 %: 3.340 a 6.186 m³/s", "PPCC 0.9207"): each part's value
    // is in a cell of the fits' table.
    if (line.starts_with("  ") && value.find("; IC ") != std::string::npos) {
      std::size_t part = value.find("; ");
      for (std::size_t next; part != std::string::npos; part = next) {
        next = value.find("; ", part + 2);
        const std::string text_of_part = value.substr(part + 2, next == std::string::npos ? next : next - part - 2);
        const std::size_t named = text_of_part.find(": ");
        const std::string shown =
            named != std::string::npos ? text_of_part.substr(named + 2) : text_of_part.substr(text_of_part.rfind(' ') + 1);
        EXPECT_NE(text.find(shown), std::string::npos) << line << " | " << shown;
      }
      value.resize(value.find("; "));
    }
    if (value.ends_with(")") && line.starts_with("  ") && value.find(" (") != std::string::npos) {
      const std::size_t open = value.find(" (");
      EXPECT_NE(text.find(value.substr(open + 2, value.size() - open - 3)), std::string::npos) << line;
      value.resize(open);
    }
    EXPECT_NE(text.find(value), std::string::npos) << line;
  }
  for (const char* part : {"Estação", "Escolhas do estudo", "Série diária", "Curva de permanência",
                           "Curvas anuais e mensais", "Curvas mensais", "Mínimas anuais de 7 dias",
                           "Vazões mínimas Q7,10", "log-pearson III", "Anos sem mínima: 1990 (", "a partir de janeiro",
                           "Ajuste das distribuições a Q7,10 (7 dias, 10 anos)", "Fator de frequência", "KS (D)",
                           "AD (A²)", "PPCC", "Ordem", "Frequência das mínimas anuais",
                           "Probabilidade de não excedência", "Período de retorno (anos)",
                           "Gerado por curva-permanencia-cli"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The best fit is named under the table and ranked 1 in its row, which
  // ends with its PPCC and rank; the frequency plot labels its Q7,10.
  const std::string best_heading = "Melhor ajuste (maior PPCC): ";
  const std::size_t best_at = summary.find(best_heading);
  ASSERT_NE(best_at, std::string::npos) << summary;
  const std::string best =
      summary.substr(best_at + best_heading.size(), summary.find('\n', best_at) - best_at - best_heading.size());
  const std::size_t best_line = summary.find("  " + best + ": ");
  ASSERT_NE(best_line, std::string::npos) << best;
  const std::string best_flow = summary.substr(best_line + best.size() + 4,
                                               summary.find(" m³/s", best_line) - best_line - best.size() - 4);
  const std::string ppcc = summary.substr(summary.find("PPCC ", best_line) + 5, 6);
  EXPECT_NE(text.find("Q7,10 = " + best_flow + " m³/s (" + best + ")"), std::string::npos) << best_flow;
  std::istringstream rows(pdf_text(pdf, 0, true));
  bool ranked_first = false;
  for (std::string row; std::getline(rows, row);)
    if (row.find(best) != std::string::npos && row.find(ppcc) != std::string::npos)
      ranked_first = std::regex_search(row, std::regex(" " + ppcc + " +1\\s*$"));
  EXPECT_TRUE(ranked_first) << best << " " << ppcc;
  const std::string info = output_of("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find(" pts (A4)"), std::string::npos) << info;
  EXPECT_GE(pdf_pages(pdf), 5);
}

// The first box's height of each word of the PDF at `path`, by pdftotext -bbox.
std::map<std::string, double> word_heights(const std::string& path) {
  const std::string boxes = output_of("pdftotext -bbox '" + path + "' -");
  static const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::map<std::string, double> heights;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
    heights.emplace((*it)[5].str(), std::stod((*it)[4].str()) - std::stod((*it)[2].str()));
  return heights;
}

// The charts' type is in print points, as a picture's: the axes' titles
// 9 pt and the legend 8 pt, measured with pdftotext -bbox against a word
// Qt sets at 10 pt in a reference PDF.
TEST_F(BatchStudy, ItsChartsTextIsInPrintPoints) {
  const std::string reference = temp.file("referencia.pdf");
  {
    QPdfWriter writer(QString::fromStdString(reference));
    QPainter painter(&writer);
    QFont font = QApplication::font();
    font.setPointSizeF(10);
    painter.setFont(font);
    painter.drawText(QPointF(1000, 1000), QStringLiteral("Referência"));
  }
  const std::map<std::string, double> measured = word_heights(reference);
  ASSERT_TRUE(measured.count("Referência"));
  const double per_point = measured.at("Referência") / 10;
  const std::string pdf = temp.file("estudo.pdf");
  ASSERT_EQ(std::get<0>(run({"--estudo", pdf, station()})), 0);
  const std::map<std::string, double> heights = word_heights(pdf);
  for (const auto& [text, points] : std::vector<std::pair<std::string, double>>{
           {"Porcentagem", 9}, {"Probabilidade", 9}, {"Intervalo", 8}}) {
    ASSERT_TRUE(heights.count(text)) << text;
    EXPECT_NEAR(heights.at(text) / per_point, points, 0.2) << text;
  }
}

// pdffonts lists each font with "emb" yes or no: every one is embedded.
TEST_F(BatchStudy, ItsFontsAreEmbedded) {
  const std::string pdf = temp.file("estudo.pdf");
  ASSERT_EQ(std::get<0>(run({"--estudo", pdf, station()})), 0);
  std::istringstream fonts(output_of("pdffonts '" + pdf + "'"));
  std::string line;
  std::getline(fonts, line);
  const std::size_t emb = line.find("emb");
  ASSERT_NE(emb, std::string::npos) << line;
  std::getline(fonts, line);  // the rule under the heading
  int listed = 0;
  while (std::getline(fonts, line)) {
    ++listed;
    EXPECT_EQ(line.substr(emb, 3), "yes") << line;
  }
  EXPECT_GT(listed, 0);
}

// The low flows' and the curve's options go with --estudo alone: D, T,
// the plotting positions, the fitting method and the intervals' level,
// resamples and seed, the quantile method and the percent axis.
TEST_F(BatchStudy, TakesTheLowFlowsAndTheCurvesOptions) {
  const std::string pdf = temp.file("estudo.pdf");
  const auto [status, out, errors] =
      run({"--estudo", pdf, "--duracao", "30", "--retorno", "5", "--posicao", "hazen", "--ajuste", "lmomentos",
           "--confianca", "80", "--reamostras", "200", "--semente", "7", "--metodo", "weibull", "--eixo",
           "probabilidade", station()});
  ASSERT_EQ(status, 0) << errors;
  const std::string text = one_line(pdf_text(pdf));
  for (const char* part : {"Mínimas anuais de 30 dias", "Vazões mínimas Q30,5 (30 dias, 5 anos)",
                           "F=(i-0.5)/n", "Vazões de referência (weibull:", plot::probability_axis_note,
                           "Ajuste: lmomentos; intervalos de 80 % por 200 reamostras (semente 7)", "IC 80 %"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

// A station of 120 years: its minima's table does not fit on a page; each
// page of it repeats the title (with "(continuação)") and the headings,
// and each year is in it once.
TEST_F(BatchStudy, ALongTableGoesOnOverPagesWithItsHeading) {
  using namespace std::chrono;
  dated_fixtures::KnownSeries series{year(1901) / January, year(2020) / December, {}};
  for (sys_days day = sys_days(year(1901) / 1 / 1); day <= sys_days(year(2020) / 12 / 31); day += days(1)) {
    const long index = (day - sys_days(year(1901) / 1 / 1)).count();
    series.flows[day] = 20 + 10 * std::sin(static_cast<double>(index) / 58.1) + static_cast<double>(index % 7);
  }
  const std::string input = temp.file("vazoes_56110005.csv");
  std::ofstream(input, std::ios::binary) << dated_fixtures::hidroweb_of({{2, series}});
  const std::string pdf = temp.file("estudo.pdf");
  ASSERT_EQ(std::get<0>(run({"--estudo", pdf, input})), 0);
  int pages_of_minima = 0, continued = 0;
  std::string minima_years;
  for (int page = 1; page <= pdf_pages(pdf); ++page) {
    const std::string text = one_line(pdf_text(pdf, page, true));
    if (text.find("Mínimas anuais de 7 dias") == std::string::npos) continue;
    ++pages_of_minima;
    if (text.find("Mínimas anuais de 7 dias (m³/s) (continuação)") != std::string::npos) ++continued;
    for (const char* heading : {"Ano hidrológico", "Mínima", "Último dia"})
      EXPECT_NE(text.find(heading), std::string::npos) << "page " << page << ": " << heading;
    minima_years += text;
  }
  EXPECT_GE(pages_of_minima, 2);
  EXPECT_EQ(continued, pages_of_minima - 1);
  for (int y = 1901; y <= 2020; ++y) {
    // Each year begins a row: "1901 <minimum> 1901-MM-DD".
    const std::regex row(std::to_string(y) + " [0-9.]+ " + std::to_string(y) + "-\\d\\d-\\d\\d");
    const auto rows = std::distance(std::sregex_iterator(minima_years.begin(), minima_years.end(), row),
                                    std::sregex_iterator());
    EXPECT_EQ(rows, 1) << y;
  }
}

// A station file without dates: page 1, the curve and its flows, and the
// reason for the pages that need dates.
TEST_F(BatchStudy, AStationFileHasThePagesWithoutDates) {
  const std::string pdf = temp.file("posto.pdf");
  const auto [status, summary, errors] = run({"--resumo", "--estudo", pdf, sample});
  ASSERT_EQ(status, 0) << errors;
  const std::string text = one_line(pdf_text(pdf));
  for (const std::string& number : numbers_in(summary.substr(summary.find('\n'))))
    EXPECT_NE(text.find(number), std::string::npos) << number;
  EXPECT_NE(text.find("Os arquivos .DSC e .DES não têm datas"), std::string::npos);
  EXPECT_NE(text.find("Curva de permanência"), std::string::npos);
  for (const char* absent : {"Série diária", "Mínimas anuais", "Curvas mensais"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  EXPECT_EQ(pdf_pages(pdf), 2);
}

TEST_F(BatchStudy, RefusesAFileThatIsNoPdfAndOneFileForSeveralInputs) {
  EXPECT_EQ(refusal({"--estudo", temp.file("estudo.png"), sample}), "o arquivo de --estudo deve terminar em .pdf");
  EXPECT_EQ(refusal({"--estudo", temp.file("estudo.pdf"), sample, station()}),
            "com várias entradas, --estudo deve ser uma pasta (terminada em \"/\")");
  const std::string folder = temp.file("estudos") + "/";
  std::filesystem::create_directory(folder);
  const std::string input = station();
  ASSERT_EQ(std::get<0>(run({"--estudo", folder, sample, input})), 0);
  EXPECT_GT(pdf_pages(folder + "POSTO.estudo.pdf"), 0);
  EXPECT_GT(pdf_pages(folder + "vazoes_56110005.estudo.pdf"), 0);
}

// A dossier that cannot be written fails its input only, saying why.
TEST_F(BatchStudy, ADossierThatCannotBeWrittenFailsItsInputOnly) {
  const std::string folder = temp.file("estudos") + "/";
  std::filesystem::create_directory(folder);
  // An old dossier this user may not write.
  test_support::write_file(folder + "POSTO.estudo.pdf", "old");
  files.fail_writable_open(platform::io_code::access_denied, folder + "POSTO.estudo.pdf");
  const std::string input = station();
  const auto [status, out, errors] = run({"--estudo", folder, sample, input});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors, sample + ": Não foi possível gravar o relatório do estudo " + folder +
                        "POSTO.estudo.pdf: File access denied.\n");
  EXPECT_EQ(std::filesystem::file_size(folder + "POSTO.estudo.pdf"), 3u);
  EXPECT_GT(pdf_pages(folder + "vazoes_56110005.estudo.pdf"), 0);
}

}  // namespace
