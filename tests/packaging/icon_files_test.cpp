// The hicolor icons the build draws (build/packaging/icons/NxN/
// curva-permanencia.png, the files that are installed): each shows the
// card, the axes and the area under the curve where the window's 32 x 32
// picture has them, and the large sizes are drawn at their size, not the
// small picture enlarged.
#include <QColor>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace {

QImage icon(int size) {
  return QImage(QStringLiteral(CP_ICON_FOLDER "/%1x%1/curva-permanencia.png").arg(size));
}

// The pixel at the point (x, y) of the 32-unit grid of the window's picture.
QColor at_unit(const QImage& image, double x, double y) {
  const double scale = image.width() / 32.0;
  return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

bool is_white(const QColor& colour) {
  return colour.alpha() == 255 && colour.red() >= 250 && colour.green() >= 250 && colour.blue() >= 250;
}

class IconSize : public testing::TestWithParam<int> {};

TEST_P(IconSize, ShowsTheCardTheAxesAndTheAreaUnderTheCurve) {
  const int size = GetParam();
  const QImage image = icon(size);
  ASSERT_FALSE(image.isNull()) << "no icon of " << size << " px";
  EXPECT_EQ(image.width(), size);
  EXPECT_EQ(image.height(), size);
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corner outside the card is not transparent";
  EXPECT_TRUE(is_white(at_unit(image, 24.0, 8.0))) << "the card above the curve is not white";
  EXPECT_LT(qGray(at_unit(image, 5.5, 15.0).rgb()), 128) << "no dark vertical axis";
  EXPECT_LT(qGray(at_unit(image, 16.0, 26.5).rgb()), 128) << "no dark horizontal axis";
  const QColor area = at_unit(image, 9.0, 22.0);
  EXPECT_TRUE(area.blue() > 200 && area.red() < 180) << "the area under the curve is not light blue: "
                                                    << qPrintable(area.name());
}

INSTANTIATE_TEST_SUITE_P(Hicolor, IconSize, testing::Values(16, 24, 32, 48, 64, 128, 256));

// Down each pixel column across the flat part of the curve (units 8 to 27),
// the curve's top edge: the first pixel below the card's white. An enlarged
// 32-pixel picture has it on the 32-unit grid in every column, and a
// smoothly enlarged one fades over a whole unit; drawn at its size, the
// edge falls between the grid's lines and turns dark within a few pixels.
class LargeIcon : public testing::TestWithParam<int> {};

TEST_P(LargeIcon, IsDrawnAtItsSize) {
  const int size = GetParam();
  const QImage image = icon(size);
  ASSERT_FALSE(image.isNull()) << "no icon of " << size << " px";
  const int unit = size / 32;
  int columns = 0;
  int off_grid = 0;
  for (int x = 8 * unit; x < 27 * unit; ++x) {
    int y = 3 * unit;
    while (y < 26 * unit && is_white(image.pixelColor(x, y))) ++y;
    ASSERT_LT(y, 26 * unit) << "no curve in column " << x;
    ++columns;
    if (y % unit != 0) ++off_grid;
    int dark = y;
    while (dark < y + unit && qGray(image.pixel(x, dark)) >= 128) ++dark;
    EXPECT_LE(dark - y, 2) << "the curve's edge fades over " << dark - y << " pixels in column " << x;
  }
  EXPECT_GT(off_grid, columns / 2) << off_grid << " of " << columns
                                   << " columns have the curve's edge between the lines of the 32-unit grid";
}

INSTANTIATE_TEST_SUITE_P(Hicolor, LargeIcon, testing::Values(128, 256));

}  // namespace
