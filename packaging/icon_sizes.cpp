// Build tool: the window's icon as the PNG files of the hicolor icon theme,
// SIZE/curva-permanencia.png under FOLDER for each size asked for, each
// drawn at its own size: the motif of the window's 32 x 32 picture
// (gui/resources/curva-permanencia.xpm: a white card, the two axes and the
// falling curve with the area under it) as lines and areas on a 32-unit
// grid, so that the large sizes are as sharp as the small ones.
//   Usage: cp_icon_sizes FOLDER SIZE...
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The curve through the centres of its dark pixels in the 32 x 32 picture,
// steep at high flows and flattening towards the right.
const std::vector<QPointF> kCurve = {{6.5, 5.0},   {7.5, 7.5},   {8.5, 10.5},  {9.5, 12.7},
                                     {10.5, 14.6}, {11.5, 16.5}, {12.5, 18.0}, {13.5, 19.2},
                                     {15.0, 20.3}, {17.0, 21.3}, {20.0, 22.3}, {24.5, 23.2},
                                     {28.0, 23.6}};

// The curve as a smooth path through kCurve (Catmull-Rom segments as cubics).
QPainterPath curve_path() {
  QPainterPath path(kCurve.front());
  const auto last = kCurve.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const QPointF before = kCurve[i == 0 ? 0 : i - 1];
    const QPointF after = kCurve[std::min(i + 2, last)];
    path.cubicTo(kCurve[i] + (kCurve[i + 1] - before) / 6.0, kCurve[i + 1] - (after - kCurve[i]) / 6.0,
                 kCurve[i + 1]);
  }
  return path;
}

// The icon at SIZE x SIZE pixels, transparent outside the card. The card's
// edge is laid on whole pixels, a unit in from the icon's; lines are a unit
// wide up to 32 pixels and thinner above, never thinner than a pixel.
QImage draw_icon(int size) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  const double unit = size / 32.0;
  const int margin = std::max(1, static_cast<int>(unit + 0.5));
  const int edge = std::max(1, static_cast<int>(0.6 * unit + 0.5));
  painter.fillRect(margin, margin, size - 2 * margin, size - 2 * margin, QColor(0x80, 0x80, 0x80));
  painter.fillRect(margin + edge, margin + edge, size - 2 * (margin + edge), size - 2 * (margin + edge), Qt::white);

  painter.scale(unit, unit);
  const double line = std::max(0.6, 1.0 / unit);

  const QPainterPath curve = curve_path();
  QPainterPath area = curve;
  area.lineTo(28.0, 26.0);
  area.lineTo(6.0, 26.0);
  area.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x80, 0xC0, 0xFF));
  painter.drawPath(area);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0x00, 0x00, 0xFF), line, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  painter.drawPath(curve.translated(-0.75 * line, line));
  painter.setPen(QPen(QColor(0x00, 0x00, 0x80), line, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  painter.drawPath(curve);

  painter.setPen(QPen(Qt::black, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawPolyline(QPolygonF({QPointF(5.5, 4.5), QPointF(5.5, 26.5), QPointF(28.5, 26.5)}));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Uso: cp_icon_sizes PASTA TAMANHO...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = QString::fromLocal8Bit(argv[i]).toInt();
    if (size <= 0) {
      std::fprintf(stderr, "cp_icon_sizes: tamanho inválido: %s\n", argv[i]);
      return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/%1x%1").arg(size);
    if (!QDir().mkpath(folder) || !draw_icon(size).save(folder + QStringLiteral("/curva-permanencia.png"), "PNG")) {
      std::fprintf(stderr, "cp_icon_sizes: não foi possível gravar em %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
