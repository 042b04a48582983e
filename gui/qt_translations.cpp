/*
 * Looks in Qt's translations folder for a catalogue of the locale, trying "qtbase" before "qt",
 * and keeps the first that both loads and installs.
 */
#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace cp::gui {

bool install_qt_translations(const QLocale& locale) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* catalogue : {"qtbase", "qt"}) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
      return true;
    // A failed translator would otherwise live on as a child of the application.
    delete translator;
  }
  return false;
}

}  // namespace cp::gui
