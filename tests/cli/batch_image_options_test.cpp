// The batch front end's --grafico option: where the pictures go, which names
// are refused, and its refusal in a build without pictures.
#include <gtest/gtest.h>

#include "cli/batch_options.h"
#include "cli/curve_images.h"

using namespace cp;

namespace {

// Both tests compare this text for equality, so a change to the wording of the refusal must be
// made here too.
constexpr const char* unavailable = "a opção --grafico não está disponível nesta versão (compilada sem Qt)";

TEST(BatchImageOptions, Accepted) {
  platform::PosixFileSystem files;
  struct Case {
    std::vector<std::string> arguments;
    std::string image;
    std::vector<double> percents;
  };
  // Without --quantis the six default percents are expected; "7.5;50" replaces them with 7.5 and
  // 50. Curva.SVG passes because the ending is matched in either case, and two inputs pass because
  // graficos/ ends in a slash.
  const Case cases[] = {
      {{"--grafico", "curva.png", "A.DSC"}, "curva.png", {5, 10, 50, 90, 95, 98}},
      {{"--grafico", "Curva.SVG", "A.DSC"}, "Curva.SVG", {5, 10, 50, 90, 95, 98}},
      {{"--grafico", "graficos/", "A.DSC", "B.DES"}, "graficos/", {5, 10, 50, 90, 95, 98}},
      {{"--quantis", "7.5;50", "--grafico", "c.png", "A.DSC"}, "c.png", {7.5, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    // A build without pictures refuses even these well-formed arguments, so the options are not
    // looked at there: std::get would throw on a variant that holds the error text.
    if (!cli::curve_images_available()) {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
      EXPECT_EQ(std::get<std::string>(parsed), unavailable);
      continue;
    }
    // The streamed std::get runs only when the assertion fails, which is when the variant holds
    // the string.
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(parsed)) << std::get<std::string>(parsed);
    const cli::BatchOptions& options = std::get<cli::BatchOptions>(parsed);
    EXPECT_EQ(options.image, c.image);
    EXPECT_EQ(options.percents, c.percents);
    // A picture is a curve output: no report without -o.
    EXPECT_FALSE(options.writes_report());
  }
}

TEST(BatchImageOptions, Refused) {
  platform::PosixFileSystem files;
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;  // in a build with pictures
  };
  // The first name has a valid ending, so only its two inputs cause the refusal. The last one,
  // png, lacks the dot: the letters alone are not an ending.
  const Case cases[] = {
      {{"--grafico", "curva.png", "A.DSC", "B.DSC"},
       "com várias entradas, --grafico deve ser uma pasta (terminada em \"/\")"},
      {{"--grafico", "curva.jpg", "A.DSC"}, "o arquivo de --grafico deve terminar em .png, .svg ou .pdf"},
      {{"--grafico", "curva", "A.DSC"}, "o arquivo de --grafico deve terminar em .png, .svg ou .pdf"},
      {{"--grafico", "png", "A.DSC"}, "o arquivo de --grafico deve terminar em .png, .svg ou .pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto parsed = cli::parse_batch_options(files, c.arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), cli::curve_images_available() ? c.reason : unavailable);
  }
  // No choice by build here: a missing name and a repeated option must give their own messages
  // even where pictures are unavailable.
  const auto missing = cli::parse_batch_options(files, {"A.DSC", "--grafico"});
  ASSERT_TRUE(std::holds_alternative<std::string>(missing));
  EXPECT_EQ(std::get<std::string>(missing), "a opção --grafico precisa do nome do arquivo do gráfico");
  const auto twice = cli::parse_batch_options(files, {"--grafico", "a.png", "--grafico", "b.png", "A.DSC"});
  ASSERT_TRUE(std::holds_alternative<std::string>(twice));
  EXPECT_EQ(std::get<std::string>(twice), "a opção --grafico foi dada mais de uma vez");
}

}  // namespace
