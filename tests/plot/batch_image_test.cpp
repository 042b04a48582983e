// The batch front end's --grafico on the sample series: a PNG and an SVG of
// examples/POSTO.DSC that read back as pictures of the expected size, a PDF,
// the size and resolution --tamanho and --dpi ask for, the flows' unit of
// an import on the flow axis, one PNG per input in a folder, a picture
// that cannot be written failing its input only; --grafico-minimas of a
// dated series in each format and in a folder, titled as the curve is (by
// the station, or --titulo), and refused for a station file in one line.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/batch_run.h"
#include "cli/dated_fixtures.h"
#include "platform/errors.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

using namespace cp;

namespace {

// The .DSC and .DES files carry no dates, so the tests that draw annual minima need the dated CSV.
// All three lie outside the temporary folder and so do not appear in what written() lists.
const std::string sample = std::string(CP_SOURCE_DIR) + "/examples/POSTO.DSC";
const std::string sample_series = std::string(CP_SOURCE_DIR) + "/examples/SERIE.DES";
const std::string forty_years = std::string(CP_SOURCE_DIR) + "/examples/vazoes_40_anos.csv";

struct BatchResult {
  int status;
  std::string out;
  std::string err;
};

class BatchImage : public ::testing::Test {
 protected:
  // Parses and runs the batch inside the test process, with both output streams caught in strings.
  // The same faulty file system serves the parsing and the run, so a failure set on it beforehand
  // reaches the code under test. The arguments must be valid ones: EXPECT_TRUE does not stop the
  // function, and std::get throws std::bad_variant_access when the parse gave a refusal instead of
  // options.
  BatchResult run(const std::vector<std::string>& arguments) {
    const auto parsed = cli::parse_batch_options(files, arguments);
    EXPECT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed));
    std::ostringstream out, err;
    const int status = cli::run_batch(std::get<cli::BatchOptions>(parsed), out, err, files, '.', engine_root.path());
    return {status, out.str(), err.str()};
  }

  // Regular files at any depth, as paths relative to the temporary folder; folders themselves are
  // left out. An input a test wrote there is listed beside the outputs. Directory iteration has no
  // fixed order, hence the sort, which goes by bytes: "curva.SVG" comes before "curva.png".
  std::vector<std::string> written() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path()))
      if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(temp.path()).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::TempDir temp;
  // Apart from temp, so that whatever the run keeps under this root cannot show up in written().
  test_support::TempDir engine_root;
  // Must stay above files, which is built from it: members are initialised in the order they are
  // declared.
  platform::PosixFileSystem real;
  test_support::FaultyFileSystem files{real};
};

// A file that is missing or cannot be decoded gives a null image, whose size is 0 x 0, so a size
// comparison at the caller fails instead of crashing.
QImage png_at(const std::string& path) {
  QImage picture;
  picture.load(QString::fromStdString(path), "PNG");
  return picture;
}

// True when the file is a well-formed XML document whose root is <svg>.
bool is_svg(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  QXmlStreamReader reader(bytes);
  // This reads no further than the root element. The loop after it runs the parser to the end,
  // because an error deeper in the document shows in hasError() only once the reader has reached
  // it.
  const bool svg_root = reader.readNextStartElement() && reader.name() == QStringLiteral("svg");
  while (!reader.atEnd()) reader.readNext();
  return bytes.startsWith("<?xml") && svg_root && !reader.hasError();
}

TEST_F(BatchImage, PngAndSvgOfTheSampleSeries) {
  const BatchResult png = run({"--grafico", temp.file("curva.png"), sample});
  EXPECT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.err, "");
  EXPECT_EQ(png.out, "");
  EXPECT_EQ(png_at(temp.file("curva.png")).size(), QSize(1000, 700));

  // The capital extension checks that the format is chosen whatever the letter case, and that the
  // name is kept as typed.
  const BatchResult svg = run({"--grafico", temp.file("curva.SVG"), sample});
  EXPECT_EQ(svg.status, 0) << svg.err;
  EXPECT_TRUE(is_svg(temp.file("curva.SVG")));

  // Only the pictures: without -o no report is written.
  EXPECT_EQ(written(), (std::vector<std::string>{"curva.SVG", "curva.png"}));
}

TEST_F(BatchImage, ThePdfAndTheSizeAndResolutionAsked) {
  const BatchResult png = run({"--grafico", temp.file("curva.png"), "--tamanho", "1200x800", "--dpi", "150", sample});
  EXPECT_EQ(png.status, 0) << png.err;
  const QImage picture = png_at(temp.file("curva.png"));
  // The resolution does not scale the picture: --tamanho counts pixels, and 150 dpi leaves them at
  // 1200 x 800.
  EXPECT_EQ(picture.size(), QSize(1200, 800));
  EXPECT_EQ(picture.dotsPerMeterX(), 5906);  // 150 / 0.0254 = 5905.5

  const BatchResult pdf = run({"--grafico", temp.file("curva.pdf"), sample});
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  // This local hides the fixture's written() for the rest of the test.
  QFile written(QString::fromStdString(temp.file("curva.pdf")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  // A PDF may end with a line break after its end mark, so the blanks are trimmed first.
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
}

TEST_F(BatchImage, TheFlowAxisCarriesTheUnitOfAnImportOnly) {
  test_support::write_file(temp.file("vazoes.csv"), "data;vazao\n2001-01-01;1,5\n2001-01-02;2\n2001-01-03;30\n");
  const BatchResult imported = run({"--grafico", temp.file("importada.svg"), temp.file("vazoes.csv")});
  EXPECT_EQ(imported.status, 0) << imported.err;
  const BatchResult legacy = run({"--grafico", temp.file("posto.svg"), sample});
  EXPECT_EQ(legacy.status, 0) << legacy.err;

  const std::string with_unit = test_support::read_file(temp.file("importada.svg"));
  // The ">" and "</text>" around the words make the match cover the whole text element, so "Vazão"
  // alone cannot pass for "Vazão (m³/s)" or the other way round.
  EXPECT_NE(with_unit.find(">Vazão (m³/s)</text>"), std::string::npos);
  const std::string without = test_support::read_file(temp.file("posto.svg"));
  EXPECT_NE(without.find(">Vazão</text>"), std::string::npos);
  EXPECT_EQ(without.find("m³/s"), std::string::npos);
}

TEST_F(BatchImage, AFolderReceivesOnePngPerInputUnderItsName) {
  std::filesystem::create_directory(temp.file("graficos"));
  std::filesystem::create_directory(temp.file("relatorios"));
  // The final "/" is what marks a folder; both folders exist before the run. Each input's
  // extension is replaced, so POSTO.DSC gives POSTO.png and POSTO.TXT.
  const BatchResult result = run(
      {"--grafico", temp.file("graficos") + "/", "-o", temp.file("relatorios") + "/", sample, sample_series});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(written(), (std::vector<std::string>{"graficos/POSTO.png", "graficos/SERIE.png",
                                                 "relatorios/POSTO.TXT", "relatorios/SERIE.TXT"}));
  EXPECT_EQ(png_at(temp.file("graficos/SERIE.png")).size(), QSize(1000, 700));
}

// A zip's members are named after the zip and the member, never with ":".
TEST_F(BatchImage, TheMembersOfAZipAreNamedWithoutAColon) {
  const std::string series = "data;vazao\n2001-01-01;1,5\n2001-01-02;2\n2001-01-03;30\n";
  // The members differ in extension as well as name, and both are imported. The zip's stem and the
  // member's are joined by "_": vazoes_2.txt in bacia.zip becomes bacia_vazoes_2.png.
  test_support::write_file(temp.file("bacia.zip"), test_support::zip_of({{"vazoes_1.csv", series},
                                                                         {"vazoes_2.txt", series}}));
  std::filesystem::create_directory(temp.file("graficos"));
  const BatchResult result = run({"--grafico", temp.file("graficos/"), temp.file("bacia.zip")});

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(written(), (std::vector<std::string>{"bacia.zip", "graficos/bacia_vazoes_1.png",
                                                 "graficos/bacia_vazoes_2.png"}));
}

TEST_F(BatchImage, APictureThatCannotBeWrittenFailsItsInputOnly) {
  std::filesystem::create_directory(temp.file("graficos"));
  // An old picture this user may not write.
  test_support::write_file(temp.file("graficos/POSTO.png"), "old");
  // The refusal is injected for this one path instead of coming from permission bits, so the test
  // gives the same result for a superuser, whom those bits would not stop.
  files.fail_writable_open(platform::io_code::access_denied, temp.file("graficos/POSTO.png"));

  const BatchResult result = run({"--grafico", temp.file("graficos/"), "--resumo", sample, sample_series});

  // One failed input is enough for status 1, even though the next input is processed in full.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, sample + ": Não foi possível gravar o gráfico " + temp.file("graficos/POSTO.png") +
                            ": File access denied.\n");
  EXPECT_EQ(png_at(temp.file("graficos/SERIE.png")).size(), QSize(1000, 700));
  // The summary of the failed input is not printed; the other's is.
  EXPECT_EQ(result.out.find("Arquivo de Entrada: " + sample), std::string::npos);
  // An input's summary must therefore not reach the output before its picture is known to be
  // written.
  EXPECT_NE(result.out.find("Arquivo de Entrada: " + sample_series), std::string::npos);
}

TEST_F(BatchImage, TheMinimaPlotOfADatedSeriesInEachFormat) {
  const BatchResult png = run({"--grafico-minimas", temp.file("minimas.png"), "--tamanho", "900x600", forty_years});
  EXPECT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.err, "");
  EXPECT_EQ(png_at(temp.file("minimas.png")).size(), QSize(900, 600));

  const BatchResult svg = run({"--grafico-minimas", temp.file("minimas.svg"), "--eixo", "probabilidade", forty_years});
  EXPECT_EQ(svg.status, 0) << svg.err;
  ASSERT_TRUE(is_svg(temp.file("minimas.svg")));
  const std::string drawn = test_support::read_file(temp.file("minimas.svg"));
  // The title is the input's file name here. "Q7,10 = " is left open at its end because the flow
  // follows it in the same text element, and this test does not fix that value.
  for (const char* text : {">vazoes_40_anos.csv</text>", ">Vazão (m³/s)</text>",
                           ">Probabilidade de não excedência</text>", ">Período de retorno (anos)</text>",
                           ">Mínimas anuais</text>", ">log-pearson III</text>", ">gumbel (mínimos)</text>", ">Q7,10 = ",
                           ">Intervalo de 90 %</text>"})
    EXPECT_NE(drawn.find(text), std::string::npos) << text;

  const BatchResult pdf = run({"--grafico-minimas", temp.file("minimas.pdf"), forty_years});
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_TRUE(test_support::read_file(temp.file("minimas.pdf")).starts_with("%PDF-"));
  EXPECT_EQ(written(), (std::vector<std::string>{"minimas.pdf", "minimas.png", "minimas.svg"}));
}

TEST_F(BatchImage, TheMinimaPlotIsForDatedSeriesOnlyAndGoesBesideTheCurveInAFolder) {
  std::filesystem::create_directory(temp.file("graficos"));
  // Both options may name the same folder: the ".minimas" before the extension keeps the two
  // pictures of one input from overwriting each other.
  const BatchResult result =
      run({"--grafico", temp.file("graficos/"), "--grafico-minimas", temp.file("graficos/"), sample, forty_years});
  // The refused minima plot is a message on the error stream and not a failure, so the status
  // stays 0.
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, sample + ": --grafico-minimas só para arquivos datados (os arquivos .DSC e .DES não têm "
                                 "datas).\n");
  // The station file's curve is drawn all the same.
  EXPECT_EQ(written(), (std::vector<std::string>{"graficos/POSTO.png", "graficos/vazoes_40_anos.minimas.png",
                                                 "graficos/vazoes_40_anos.png"}));
}

// The <title> of the SVG at `path`.
std::string svg_title(const std::string& path) {
  const std::string bytes = test_support::read_file(path);
  const std::size_t start = bytes.find("<title>");
  const std::size_t end = bytes.find("</title>");
  // A missing title gives this text instead of an exception from substr. Two untitled files would
  // then compare equal, so a test comparing titles must also check one of them against a known
  // text.
  if (start == std::string::npos || end == std::string::npos || end < start) return "(none)";
  // 7 is the length of "<title>".
  return bytes.substr(start + 7, end - start - 7);
}

TEST_F(BatchImage, TheMinimaPlotIsTitledAsTheCurve) {
  // Twelve years of a Hidroweb station, each day's flow by its place in the year.
  dated_fixtures::KnownSeries series{std::chrono::year(2001) / 1, std::chrono::year(2012) / 12, {}};
  // 37 and 365 share no factor, so any 365 days in a row take each remainder from 0 to 364 once
  // and the flows run from 5 to 41.4. Day 0 gives 5, day 1 gives 5 + 3.7 = 8.7, and day 10 gives
  // 370 % 365 = 5, so 5.5.
  int day_number = 0;
  // Both ends are included; std::chrono::last finds the final day of the last month whatever its
  // length.
  for (auto day = std::chrono::sys_days(series.first_month / 1);
       day <= std::chrono::sys_days(series.last_month / std::chrono::last); day += std::chrono::days(1))
    series.flows[day] = 5 + (day_number++ * 37 % 365) / 10.0;
  const std::string input = temp.file("vazoes_56110005.csv");
  test_support::write_file(input, dated_fixtures::hidroweb_of({{2, series}}));

  const BatchResult station = run({"--grafico", temp.file("curva.svg"), "--grafico-minimas", temp.file("minimas.svg"), input});
  EXPECT_EQ(station.status, 0) << station.err;
  // This fixes the start of the curve's title, so the equality below cannot be met by two files
  // without a title.
  EXPECT_TRUE(svg_title(temp.file("curva.svg")).starts_with("56110005")) << svg_title(temp.file("curva.svg"));
  EXPECT_EQ(svg_title(temp.file("minimas.svg")), svg_title(temp.file("curva.svg")));

  // Writes over minimas.svg from the run above, so the title read next can only be the new one if
  // the file was replaced.
  const BatchResult told =
      run({"--grafico-minimas", temp.file("minimas.svg"), "--titulo", "Posto 1 – Jacareí", input});
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_EQ(svg_title(temp.file("minimas.svg")), "Posto 1 – Jacareí");
  // The text has to be drawn on the picture too, not just stored in the <title> element.
  EXPECT_NE(test_support::read_file(temp.file("minimas.svg")).find(">Posto 1 – Jacareí</text>"), std::string::npos);
}

}  // namespace
