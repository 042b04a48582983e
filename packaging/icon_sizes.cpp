// Build tool: the window's icon (gui/resources, an XPM drawn at 32 x 32) as
// the PNG files of the hicolor icon theme, SIZE/curva-permanencia.png under
// FOLDER for each size asked for. Each is scaled first without smoothing to
// the nearest multiple of the drawing's size at or above it (the lines stay
// sharp) and then smoothly down to its own.
//   Usage: cp_icon_sizes ICON.xpm FOLDER SIZE...
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "Uso: cp_icon_sizes ÍCONE.xpm PASTA TAMANHO...\n");
    return 2;
  }
  const QImage drawing(QString::fromLocal8Bit(argv[1]));
  if (drawing.isNull() || drawing.width() != drawing.height()) {
    std::fprintf(stderr, "cp_icon_sizes: %s não é um ícone quadrado legível\n", argv[1]);
    return 1;
  }
  const int drawn = drawing.width();
  for (int i = 3; i < argc; ++i) {
    const int size = QString::fromLocal8Bit(argv[i]).toInt();
    if (size <= 0) {
      std::fprintf(stderr, "cp_icon_sizes: tamanho inválido: %s\n", argv[i]);
      return 2;
    }
    const int sharp = (size + drawn - 1) / drawn * drawn;
    const QImage icon = drawing.scaled(sharp, sharp, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString folder = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/%1x%1").arg(size);
    if (!QDir().mkpath(folder) || !icon.save(folder + QStringLiteral("/curva-permanencia.png"), "PNG")) {
      std::fprintf(stderr, "cp_icon_sizes: não foi possível gravar em %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
