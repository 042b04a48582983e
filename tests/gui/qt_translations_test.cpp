// Qt's own texts in Portuguese for a user whose locale is pt_BR (the test
// runs with LC_ALL=pt_BR.UTF-8, and installs the catalogues for the system's
// locale as the program does), from the catalogue that Debian's
// qt6-translations-l10n installs: the confirmation box's
// standard buttons (its text and caption stay as the core gives them), the
// open and save dialogs' labels and buttons, and the context menu of a
// text field; and the catalogue each language gets. Skipped only where
// that catalogue is not installed.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <memory>

#include "gui/desktop_run.h"
#include "gui/qt_translations.h"
#include "gui/widget_dialogs.h"

using namespace cp;

using platform::Button;
using platform::ButtonSet;
using platform::MessageKind;

Q_DECLARE_METATYPE(cp::gui::FileDialogMode)

namespace {

QStringList labels_of(const QMessageBox& box) {
  QStringList labels;
  for (const QAbstractButton* button : box.buttons()) labels << button->text();
  labels.sort();
  return labels;
}

}  // namespace

class QtTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    gui::prepare_application();
    QCOMPARE(QLocale::system().name(), QStringLiteral("pt_BR"));
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm");
    if (!QFile::exists(catalogue)) QSKIP("Qt's Portuguese catalogue (package qt6-translations-l10n) is not installed");
  }
  void init() { QVERIFY(gui::install_qt_translations(QLocale::system())); }
  void cleanup() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }

  void theConfirmationBoxAnswersInPortuguese() {
    const std::string question = "Tomar como base os dados Diários ?";
    gui::CoreMessageBox box(nullptr,
                            gui::message_box_request(question, MessageKind::confirmation, ButtonSet::yes_no_cancel()));
    QCOMPARE(labels_of(box),
             (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim"), QStringLiteral("Cancelar")}));
    QCOMPARE(box.defaultButton()->text(), QStringLiteral("&Sim"));
    QCOMPARE(box.escapeButton()->text(), QStringLiteral("Cancelar"));
    QCOMPARE(box.text(), QString::fromStdString(question));
    QCOMPARE(box.windowTitle(), QStringLiteral("Confirm"));

    gui::CoreMessageBox error_box(nullptr, gui::error_box_request("Disk full.", "Curva de Permanência"));
    // Portuguese says OK too: the label stays as the core gives it.
    QCOMPARE(labels_of(error_box), QStringList{QStringLiteral("&OK")});

    // The translated labels still give the core its answers.
    QTimer::singleShot(0, [] {
      auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (shown == nullptr) return;
      for (QAbstractButton* button : shown->buttons())
        if (button->text() == QStringLiteral("&Não")) button->click();
    });
    gui::WidgetDialogs dialogs;
    QCOMPARE(dialogs.run_message_box(
                 nullptr, gui::message_box_request(question, MessageKind::confirmation, ButtonSet::yes_no_cancel())),
             Button::no);
  }

  void theFileDialogsSpeakPortuguese_data() {
    QTest::addColumn<gui::FileDialogMode>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("accept");
    QTest::newRow("open") << gui::FileDialogMode::open << QStringLiteral("Abrir") << QStringLiteral("&Abrir");
    QTest::newRow("save") << gui::FileDialogMode::save << QStringLiteral("Salvar como") << QStringLiteral("&Salvar");
  }
  void theFileDialogsSpeakPortuguese() {
    QFETCH(gui::FileDialogMode, mode);
    QFETCH(QString, title);
    QFETCH(QString, accept);
    gui::FileDialogRequest request;
    request.mode = mode;
    request.name_filters = gui::qt_name_filters("MSDHD (*.DSC)|*.DSC;*.dsc");

    const std::unique_ptr<QFileDialog> dialog = gui::make_file_dialog(nullptr, request);

    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->labelText(QFileDialog::LookIn), QStringLiteral("Procurar em:"));
    QCOMPARE(dialog->labelText(QFileDialog::FileName), QStringLiteral("&Nome do arquivo:"));
    QCOMPARE(dialog->labelText(QFileDialog::FileType), QStringLiteral("Arquivos do tipo:"));
    QCOMPARE(dialog->labelText(QFileDialog::Accept), accept);
    QCOMPARE(dialog->labelText(QFileDialog::Reject), QStringLiteral("Cancelar"));
  }

  void aTextFieldsContextMenuIsPortuguese() {
    QLineEdit field(QStringLiteral("58110000"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("&Copiar")), qPrintable(texts.join(QLatin1Char(','))));
    QVERIFY2(texts.contains(QStringLiteral("Selecionar tudo")), qPrintable(texts.join(QLatin1Char(','))));
  }

  // Each language its catalogue: Brazilian Portuguese from qtbase's, the
  // Portuguese of Portugal from the older catalogue qt_pt_PT (Qt has no
  // qtbase one for it), English and the C locale with Qt's own texts.
  void eachLanguageGetsItsCatalogue_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("file_name_label");
    QTest::newRow("pt_BR") << QStringLiteral("pt_BR") << QStringLiteral("qtbase_pt_BR.qm")
                           << QStringLiteral("&Nome do arquivo:");
    QTest::newRow("pt_PT") << QStringLiteral("pt_PT") << QStringLiteral("qt_pt_PT.qm")
                           << QStringLiteral("&Nome do Ficheiro:");
    QTest::newRow("en_US") << QStringLiteral("en_US") << QString() << QStringLiteral("File &name:");
    QTest::newRow("C") << QStringLiteral("C") << QString() << QStringLiteral("File &name:");
  }
  void eachLanguageGetsItsCatalogue() {
    QFETCH(QString, locale);
    QFETCH(QString, catalogue);
    QFETCH(QString, file_name_label);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!catalogue.isEmpty() && !QFile::exists(folder + QLatin1Char('/') + catalogue))
      QSKIP("this release of qt6-translations-l10n has no such catalogue");
    cleanup();

    const bool installed = gui::install_qt_translations(QLocale(locale));

    QCOMPARE(installed || catalogue.isEmpty(), true);
    const std::unique_ptr<QFileDialog> dialog = gui::make_file_dialog(nullptr, gui::FileDialogRequest{});
    QCOMPARE(dialog->labelText(QFileDialog::FileName), file_name_label);
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
