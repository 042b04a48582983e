// Qt's own texts in the user's language: the file dialog's labels and
// buttons, the message boxes' standard buttons, the context menus of text
// fields. They come from the catalogues Debian ships in Qt's translations
// folder (package qt6-translations-l10n); the window's own texts are
// Portuguese already and go through no catalogue.
#pragma once

#include <QLocale>

namespace cp::gui {

// Installs in the application the catalogue of Qt's texts for `locale`'s
// languages (qtbase_<language>.qm, else the catalogue qt_<language>.qm that
// some languages still have), owned by the application from then on.
// Returns whether one was installed; without one Qt's texts stay in English.
// Call before the first window: a widget takes its texts when it is made.
// Requires: a QCoreApplication exists.
bool install_qt_translations(const QLocale& locale);

}  // namespace cp::gui
