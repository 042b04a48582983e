// The batch front end's picture interface through its module, as the batch
// run reaches it: a picture with the probability axis and the band, and a
// comparison of labelled curves divided by their means, written by the
// module loaded with dlopen.
#include "cli/curve_images.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

using namespace cp;

namespace {

const std::vector<double> percents = {50, 90};

bool has(const std::string& bytes, const std::string& text) { return bytes.find(text) != std::string::npos; }

TEST(CurveImages, TheModuleDrawsTheAxisTheBandAndAComparison) {
  test_support::TempDir temp;
  platform::PosixFileSystem files;
  ASSERT_TRUE(cli::curve_images_available());
  const std::unique_ptr<cli::CurveImages> images = cli::make_curve_images(temp.path());
  ASSERT_NE(images, nullptr);
  const analysis::FlowDurationCurve curve =
      analysis::describe_curve({{40, 1, 25, 25}, {30, 1, 25, 50}, {20, 2, 50, 100}}, percents, std::nullopt);

  plot::CurveOptions options{plot::PercentAxisKind::probability,
                             plot::CurveBand{{25, 50, 75}, {35, 25, 15}, {38, 28, 18}, {45, 32, 22}}, {}};
  images->write(files, temp.file("curva.svg"), "/dados/POSTO.DSC", curve, options);
  const std::string picture = test_support::read_file(temp.file("curva.svg"));
  EXPECT_TRUE(has(picture, "<title>POSTO.DSC</title>"));
  EXPECT_TRUE(has(picture, ">99</text>"));
  EXPECT_TRUE(has(picture, ">Faixa 10–90 % dos anos</text>"));

  // The plain call draws the plain picture.
  images->write(files, temp.file("simples.svg"), "POSTO.DSC", curve);
  const std::string plain = test_support::read_file(temp.file("simples.svg"));
  EXPECT_FALSE(has(plain, ">99</text>"));
  EXPECT_FALSE(has(plain, "Mediana anual"));

  const analysis::FlowDurationCurve other =
      analysis::describe_curve({{10, 1, 25, 25}, {5, 3, 75, 100}}, percents, std::nullopt);
  const std::vector<plot::LabelledCurve> curves = {{"56110000", &curve}, {"SERIE.DES", &other}};
  images->write_comparison(files, temp.file("comparacao.svg"), curves, {plot::PercentAxisKind::linear, true, {}});
  const std::string compared = test_support::read_file(temp.file("comparacao.svg"));
  EXPECT_TRUE(has(compared, ">56110000</text>"));
  EXPECT_TRUE(has(compared, ">SERIE.DES</text>"));
  EXPECT_TRUE(has(compared, ">Vazão / vazão média</text>"));
}

}  // namespace
