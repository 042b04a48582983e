// The batch front end's --tamanho, --dpi and --titulo: the picture's size and
// resolution they set, their defaults, and each refusal with the text and
// the form expected.
#include <gtest/gtest.h>

#include "cli/batch_options.h"
#include "cli/curve_images.h"
#include "plot/picture_options.h"

using namespace cp;

namespace {

// Parses whole command lines and reads back only the picture's width, height and dpi. A size given
// in pixels is kept whatever the dpi, while one given in millimetres or as a paper is turned into
// pixels, so the parser must know the final dpi before it settles the size.
TEST(BatchPictureOptions, SizeAndResolution) {
  // Skips before the table is built: each case asks for a picture, so in such a build parsing
  // would end in a refusal and not in options to compare.
  if (!cli::curve_images_available()) GTEST_SKIP() << "a build without pictures refuses --grafico";
  platform::PosixFileSystem files;
  struct Case {
    std::vector<std::string> arguments;
    // Width and height are the pixels expected after any conversion, not the numbers as typed.
    int width, height, dpi;
  };
  // 1000x700 at 96 dpi is what a run without --tamanho and --dpi gets. Both ends of the range, 100
  // and 8000, are accepted, and so are an upper-case X and a lower-case paper name. Worked: 160 mm
  // at 300 dpi is 160 / 25.4 x 300 = 1889.8, so 1890; A4-paisagem at 150 dpi is 297 mm wide,
  // 1753.9, so 1754.
  const Case cases[] = {
      {{"--grafico", "c.png", "A.DSC"}, 1000, 700, 96},
      {{"--grafico", "c.png", "--tamanho", "1600x1200", "A.DSC"}, 1600, 1200, 96},
      {{"--tamanho", "100X8000", "--dpi", "300", "--grafico", "c.pdf", "A.DSC"}, 100, 8000, 300},
      {{"--grafico", "c.svg", "--dpi", "2400", "A.DSC"}, 1000, 700, 2400},
      // Millimetres and papers at the resolution given, before or after:
      // mm / 25.4 x dpi, to the nearest pixel.
      {{"--grafico", "c.png", "--tamanho", "160x100mm", "--dpi", "300", "A.DSC"}, 1890, 1181, 300},
      {{"--dpi", "150", "--grafico", "c.png", "--tamanho", "A4-paisagem", "A.DSC"}, 1754, 1240, 150},
      {{"--grafico", "c.pdf", "--tamanho", "A4", "A.DSC"}, 794, 1123, 96},
      {{"--grafico", "c.pdf", "--tamanho", "a5", "--dpi", "300", "A.DSC"}, 1748, 2480, 300},
      {{"--grafico-minimas", "m.png", "--tamanho", "A5-paisagem", "--dpi", "150", "a.csv"}, 1240, 874, 150},
  };
  for (const Case& c : cases) {
    // The last argument is the input, so the one before it tells most cases apart; this needs at
    // least two arguments in each case.
    SCOPED_TRACE(c.arguments[c.arguments.size() - 2]);
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    // The message's std::get runs only when the assertion fails, when the variant holds the
    // reason; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed)) << std::get<std::string>(parsed);
    const plot::PictureSize& picture = std::get<cli::BatchOptions>(parsed).picture;
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.dpi, c.dpi);
  }
}

// Compares each refusal word for word, so a change to the wording of a message or to a limit must
// be made here too.
TEST(BatchPictureOptions, Refused) {
  if (!cli::curve_images_available()) GTEST_SKIP() << "a build without pictures refuses --grafico";
  platform::PosixFileSystem files;
  // Starts with the quote that closes the refused value: the cases write the opening quote and the
  // value, then append this.
  const std::string size_form =
      "\" (largura x altura em pixels, de 100 a 8000 cada, como 1000x700; em milímetros, como 160x100mm; ou A4, "
      "A5, A3, Carta, deitada com -paisagem: A4-paisagem)";
  const std::string dpi_form = "\" (um número inteiro de 10 a 2400)";
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  // A missing value is tested with the option last, because otherwise the next argument would be
  // its value: "-800x600" and "" are taken so and refused as invalid. Sizes in pixels out of range
  // get the general form, as 99 and 8001 do, but millimetres and papers get the pixels they came
  // to: 10 mm at 96 dpi is 37.8, so 38, below 100.
  const Case cases[] = {
      {{"--tamanho", "800x600", "A.DSC"}, "a opção --tamanho só vale com --grafico, --comparar ou --grafico-minimas"},
      {{"--dpi", "300", "--resumo", "A.DSC"}, "a opção --dpi só vale com --grafico, --comparar ou --grafico-minimas"},
      {{"--grafico", "c.png", "A.DSC", "--tamanho"}, "a opção --tamanho precisa do tamanho do gráfico"},
      {{"--grafico", "c.png", "--tamanho", "A6", "A.DSC"}, "valor inválido em --tamanho: \"A6" + size_form},
      {{"--grafico", "c.png", "--tamanho", "A4", "--dpi", "2400", "A.DSC"},
       "valor inválido em --tamanho: \"A4\" (a 2400 dpi são 19843x28063 pixels; de 100 a 8000 cada)"},
      {{"--grafico", "c.png", "--tamanho", "10x10mm", "A.DSC"},
       "valor inválido em --tamanho: \"10x10mm\" (a 96 dpi são 38x38 pixels; de 100 a 8000 cada)"},
      {{"--titulo", "Posto", "A.DSC"}, "a opção --titulo só vale com --grafico, --comparar ou --grafico-minimas"},
      {{"--grafico", "c.png", "A.DSC", "--titulo"}, "a opção --titulo precisa do texto do título"},
      {{"--grafico", "c.png", "A.DSC", "--dpi"}, "a opção --dpi precisa de um número"},
      {{"--grafico", "c.png", "--dpi", "96", "--dpi", "300", "A.DSC"}, "a opção --dpi foi dada mais de uma vez"},
      {{"--grafico", "c.png", "--tamanho", "800", "A.DSC"}, "valor inválido em --tamanho: \"800" + size_form},
      {{"--grafico", "c.png", "--tamanho", "800x", "A.DSC"}, "valor inválido em --tamanho: \"800x" + size_form},
      {{"--grafico", "c.png", "--tamanho", "800x600x2", "A.DSC"},
       "valor inválido em --tamanho: \"800x600x2" + size_form},
      {{"--grafico", "c.png", "--tamanho", "99x600", "A.DSC"}, "valor inválido em --tamanho: \"99x600" + size_form},
      {{"--grafico", "c.png", "--tamanho", "800x8001", "A.DSC"},
       "valor inválido em --tamanho: \"800x8001" + size_form},
      {{"--grafico", "c.png", "--tamanho", "800,5x600", "A.DSC"},
       "valor inválido em --tamanho: \"800,5x600" + size_form},
      {{"--grafico", "c.png", "--tamanho", "-800x600", "A.DSC"},
       "valor inválido em --tamanho: \"-800x600" + size_form},
      {{"--grafico", "c.png", "--dpi", "9", "A.DSC"}, "valor inválido em --dpi: \"9" + dpi_form},
      {{"--grafico", "c.png", "--dpi", "2401", "A.DSC"}, "valor inválido em --dpi: \"2401" + dpi_form},
      {{"--grafico", "c.png", "--dpi", "300dpi", "A.DSC"}, "valor inválido em --dpi: \"300dpi" + dpi_form},
      {{"--grafico", "c.png", "--dpi", "", "A.DSC"}, "valor inválido em --dpi: \"" + dpi_form},
      {{"--grafico-minimas", "m.png", "a.csv", "b.csv"},
       "com várias entradas, --grafico-minimas deve ser uma pasta (terminada em \"/\")"},
      {{"--grafico-minimas", "m.jpg", "a.csv"}, "o arquivo de --grafico-minimas deve terminar em .png, .svg ou .pdf"},
      {{"--grafico-minimas", "m.png", "--csv", "m.png", "a.csv"},
       "as opções --csv e --grafico-minimas gravariam o mesmo arquivo m.png"},
      {{"a.csv", "--grafico-minimas"}, "a opção --grafico-minimas precisa do nome do arquivo do gráfico"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    // Must stop the test here, since std::get on the other alternative would throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.reason);
  }
}

// The title must come through unchanged, accents and dash included, and "-" is plain text here.
TEST(BatchPictureOptions, TitleAsGiven) {
  if (!cli::curve_images_available()) GTEST_SKIP() << "a build without pictures refuses --grafico";
  platform::PosixFileSystem files;
  struct Case {
    std::vector<std::string> arguments;
    // No value means --titulo was not given, which must stay distinct from an empty title given on
    // purpose.
    std::optional<std::string> title;
  };
  const Case cases[] = {
      {{"--grafico", "c.png", "A.DSC"}, std::nullopt},
      {{"--grafico", "c.png", "--titulo", "Posto 1 – Jacareí", "A.DSC"}, "Posto 1 – Jacareí"},
      {{"--grafico", "c.png", "--titulo", "", "A.DSC"}, ""},
      {{"--comparar", "c.svg", "--titulo", "-", "A.DSC", "B.DSC"}, "-"},
      {{"--grafico-minimas", "m.png", "--titulo", "Posto 2", "a.csv"}, "Posto 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.value_or("(none)"));
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed)) << std::get<std::string>(parsed);
    // Compares the optionals themselves, so a title that is absent does not equal "".
    EXPECT_EQ(std::get<cli::BatchOptions>(parsed).title, c.title);
  }
}

// Gives the minima plot its options together in one run, to show that the picture's size goes to
// the shared picture settings and the axis, duration and return period to the low-flow ones.
TEST(BatchPictureOptions, TheMinimaPlotTakesTheSizeAndTheAxis) {
  if (!cli::curve_images_available()) GTEST_SKIP() << "a build without pictures refuses --grafico-minimas";
  platform::PosixFileSystem files;
  const auto parsed = cli::parse_batch_options(
      files, {"--grafico-minimas", "m.svg", "--tamanho", "800x600", "--eixo", "probabilidade", "--posicao", "hazen",
              "--duracao", "30", "--retorno", "20", "a.csv"});
  ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed)) << std::get<std::string>(parsed);
  const cli::BatchOptions& options = std::get<cli::BatchOptions>(parsed);
  EXPECT_EQ(options.low_flows.minima_image, std::optional<std::string>("m.svg"));
  EXPECT_EQ(options.picture.width, 800);
  EXPECT_EQ(options.low_flows.axis, plot::PercentAxisKind::probability);
  EXPECT_EQ(options.low_flows.duration(), 30);
  EXPECT_EQ(options.low_flows.return_period(), 20);
  // The picture alone: no report without -o.
  EXPECT_FALSE(options.writes_report());
}

// Needs no skip, as it only reads the usage text and parses nothing.
TEST(BatchPictureOptions, TheUsageSaysBoth) {
  const std::string usage = cli::batch_usage();
  // The trailing spaces are part of the check: each option's entry is padded to 20 characters, two
  // of indent included, so "--dpi N" is followed by 11 spaces and "--tamanho TAMANHO" by one.
  // Changing the width of that column fails here.
  for (const char* text : {"[--tamanho TAMANHO] [--dpi N] [--titulo TEXTO]", "  --tamanho TAMANHO ", "  --dpi N           ",
                           "  --titulo TEXTO    ", ".pdf"})
    EXPECT_NE(usage.find(text), std::string::npos) << text;
}

}  // namespace
