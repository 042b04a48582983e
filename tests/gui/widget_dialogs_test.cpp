// The dialogs and boxes as Qt shows them: the stored filters in Qt's form,
// the boxes' captions, icons, buttons, default and Esc answers, and the real
// QMessageBox, QFileDialog, list of a zip's series and import dialog
// answered through their own event loops.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/desktop_run.h"
#include "gui/import_dialog.h"
#include "gui/qt_dialogs.h"
#include "gui/widget_dialogs.h"
#include "support/temp_dir.h"

using namespace cp;

using platform::Button;
using platform::ButtonSet;
using platform::MessageKind;

// These types travel through test data columns, which hold their values by metatype. The macro
// specialises a Qt template, so it has to stand at global scope, with the full cp:: names.
Q_DECLARE_METATYPE(cp::platform::MessageKind)
Q_DECLARE_METATYPE(cp::platform::ButtonSet)
Q_DECLARE_METATYPE(cp::platform::Button)
Q_DECLARE_METATYPE(std::vector<cp::platform::Button>)

namespace {

// Runs `answer` on the modal widget once the dialog's own loop has started.
void when_modal(std::function<void(QWidget*)> answer) {
  // A zero timer fires only when an event loop runs, so this must be called before the run_ call
  // that blocks in the dialog's loop. The function is captured by value because when_modal has
  // returned by then. The widget passed on is null if no modal widget is up.
  QTimer::singleShot(0, [answer] { answer(QApplication::activeModalWidget()); });
}

// The label is compared with its mnemonic mark, so "&No" matches and "No" does not; null when no
// button has it.
QAbstractButton* button_labelled(QMessageBox* box, const QString& label) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == label) return button;
  }
  return nullptr;
}

}  // namespace

// Three levels are checked: the requests as plain values, the widgets built from them without
// being run, and WidgetDialogs in its own modal loop, answered through when_modal. A slot whose
// name ends in _data supplies the rows for the slot named before it, which runs once per row.
class WidgetDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls this once before the first test, so the dialogs below are built in a prepared
  // application.
  void initTestCase() { gui::prepare_application(); }

  // The stored form alternates description and patterns between bars, with semicolons inside a
  // pattern list. Qt wants one string per filter with the patterns in brackets, separated by
  // blanks: "TEXTO (*.TXT)|*.TXT;*.txt" becomes "TEXTO (*.TXT) (*.TXT *.txt)".
  void storedFiltersInQtsForm_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("expected");
    // The last description ends in a blank before its bar; the conversion keeps it, hence the two
    // blanks before "(*.DES *.des)".
    QTest::newRow("open dialog") << QStringLiteral(
        "MSDHD (*.DSC)|*.DSC;*.dsc|TEXTO (*.TXT)|*.TXT;*.txt|DUVEK (*.DES) |*.DES;*.des")
                                 << QStringList{QStringLiteral("MSDHD (*.DSC) (*.DSC *.dsc)"),
                                                QStringLiteral("TEXTO (*.TXT) (*.TXT *.txt)"),
                                                QStringLiteral("DUVEK (*.DES)  (*.DES *.des)")};
    QTest::newRow("save dialog") << QStringLiteral("TEXTO (*.TXT)|*.TXT")
                                 << QStringList{QStringLiteral("TEXTO (*.TXT) (*.TXT)")};
    // With nothing after the bar, or no bar at all as in the next row, the filter matches every
    // file.
    QTest::newRow("description without patterns")
        << QStringLiteral("Todos|") << QStringList{QStringLiteral("Todos (*)")};
    QTest::newRow("description alone") << QStringLiteral("Todos") << QStringList{QStringLiteral("Todos (*)")};
  }
  void storedFiltersInQtsForm() {
    QFETCH(QString, stored);
    QFETCH(QStringList, expected);
    QCOMPARE(gui::qt_name_filters(stored.toStdString()), expected);
  }

  // The stored index counts from 1 and the request's from 0, so 2 gives 1. An index of 0, or 4
  // with only three filters, falls back to the first entry.
  void fileDialogRequestTakesTheComponentsSettings_data() {
    QTest::addColumn<int>("filter_index");
    QTest::addColumn<int>("selected");
    QTest::newRow("first entry") << 1 << 0;
    QTest::newRow("second entry") << 2 << 1;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("beyond the list") << 4 << 0;
  }
  void fileDialogRequestTakesTheComponentsSettings() {
    QFETCH(int, filter_index);
    QFETCH(int, selected);
    const platform::FileDialog dialog{"A|*.A|B|*.B|C|*.C", filter_index, "/dados/Posto é.DSC"};
    // Called without gui:: because the argument's type, gui::FileDialogMode, lets the compiler
    // find it in that namespace; make_file_dialog and make_series_dialog are found the same way
    // through their requests.
    const gui::FileDialogRequest request = file_dialog_request(gui::FileDialogMode::save, dialog);
    QCOMPARE(request.mode, gui::FileDialogMode::save);
    QCOMPARE(request.name_filters.size(), 3);
    QCOMPARE(request.selected_filter, selected);
    QCOMPARE(request.file_name, QStringLiteral("/dados/Posto é.DSC"));
  }

  // The kind goes with the caption and icon, the button set with the default and Esc answers. Esc
  // means Cancel where there is one, No in a Yes/No question and OK in a box with OK alone.
  void boxRequestsByKind_data() {
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<ButtonSet>("buttons");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<std::vector<Button>>("shown");
    QTest::addColumn<Button>("default_button");
    QTest::addColumn<Button>("escape_button");
    QTest::newRow("confirmation") << MessageKind::confirmation << ButtonSet::yes_no_cancel()
                                  << QStringLiteral("Confirm") << int(QMessageBox::Question)
                                  << std::vector<Button>{Button::yes, Button::no, Button::cancel} << Button::yes
                                  << Button::cancel;
    QTest::newRow("the grid's Yes/No question") << MessageKind::confirmation << ButtonSet::yes_no()
                                                << QStringLiteral("Confirm") << int(QMessageBox::Question)
                                                << std::vector<Button>{Button::yes, Button::no} << Button::yes
                                                << Button::no;
    QTest::newRow("information") << MessageKind::information << ButtonSet::ok_only()
                                 << QStringLiteral("Information") << int(QMessageBox::Information)
                                 << std::vector<Button>{Button::ok} << Button::ok << Button::ok;
    QTest::newRow("error") << MessageKind::error << ButtonSet::ok_only() << QStringLiteral("Error")
                           << int(QMessageBox::Critical) << std::vector<Button>{Button::ok} << Button::ok
                           << Button::ok;
    QTest::newRow("warning") << MessageKind::warning << ButtonSet::ok_only() << QStringLiteral("Warning")
                             << int(QMessageBox::Warning) << std::vector<Button>{Button::ok} << Button::ok
                             << Button::ok;
  }
  void boxRequestsByKind() {
    QFETCH(MessageKind, kind);
    QFETCH(ButtonSet, buttons);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QFETCH(std::vector<Button>, shown);
    QFETCH(Button, default_button);
    QFETCH(Button, escape_button);
    const gui::MessageBoxRequest request = gui::message_box_request("Diários ?", kind, buttons);
    QCOMPARE(request.caption, caption);
    QCOMPARE(request.text, QStringLiteral("Diários ?"));
    QCOMPARE(int(request.icon), icon);
    QVERIFY(request.buttons == shown);
    QCOMPARE(request.default_button, default_button);
    QCOMPARE(request.escape_button, escape_button);
  }

  // A lone carriage return becomes a line feed and the blank after it stays. A carriage return
  // followed by a line feed counts as one break, so "a\r\nb" gives "a\nb" and not an empty line
  // between.
  void aCarriageReturnBreaksTheLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("alone") << QStringLiteral("Arquivo C:\\A.DSC\r não existe.")
                           << QStringLiteral("Arquivo C:\\A.DSC\n não existe.");
    QTest::newRow("with a line feed") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
    QTest::newRow("none") << QStringLiteral("não implementado.") << QStringLiteral("não implementado.");
  }
  void aCarriageReturnBreaksTheLine() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Both builders get the same rows, since a text can reach a box through either of them.
    QCOMPARE(gui::message_box_request(text.toStdString(), MessageKind::error, ButtonSet::ok_only()).text, shown);
    QCOMPARE(gui::error_box_request(text.toStdString(), "Curva de Permanência").text, shown);
  }

  // Here the caption is the one the caller passes, not the "Error" that message_box_request gives
  // for the error kind.
  void theErrorBoxOfTheDefaultHandler() {
    const gui::MessageBoxRequest request = gui::error_box_request("Disk full.", "Curva de Permanência");
    QCOMPARE(request.caption, QStringLiteral("Curva de Permanência"));
    QCOMPARE(request.text, QStringLiteral("Disk full."));
    QCOMPARE(request.icon, QMessageBox::Critical);
    QVERIFY(request.buttons == std::vector<Button>{Button::ok});
    QCOMPARE(request.default_button, Button::ok);
    QCOMPARE(request.escape_button, Button::ok);
  }

  void theBoxShowsTheLabelsCaptionAndPlainText() {
    // The text carries a tag and a carriage return on purpose: the tag must come out as typed,
    // which needs Qt::PlainText, and the return as a line break.
    gui::CoreMessageBox box(
        nullptr, gui::message_box_request("<b>Tomar</b>\r?", MessageKind::confirmation, ButtonSet::yes_no_cancel()));
    QStringList labels;
    for (QAbstractButton* button : box.buttons()) labels << button->text();
    // Sorted so that the check does not depend on the order in which buttons() returns them.
    labels.sort();
    QCOMPARE(labels, (QStringList{QStringLiteral("&Cancel"), QStringLiteral("&No"), QStringLiteral("&Yes")}));
    // QVERIFY leaves the test when it fails, so the pointers used in the next lines are not null.
    QVERIFY(box.defaultButton() != nullptr && box.escapeButton() != nullptr);
    QCOMPARE(box.defaultButton()->text(), QStringLiteral("&Yes"));
    QCOMPARE(box.escapeButton()->text(), QStringLiteral("&Cancel"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Confirm"));
    QCOMPARE(box.textFormat(), Qt::PlainText);
    QCOMPARE(box.text(), QStringLiteral("<b>Tomar</b>\n?"));
    QCOMPARE(box.icon(), QMessageBox::Question);

    gui::CoreMessageBox error_box(nullptr, gui::error_box_request("Disk full.", "Curva de Permanência"));
    QCOMPARE(error_box.buttons().size(), 1);
    QVERIFY(error_box.defaultButton() != nullptr);
    QCOMPARE(error_box.defaultButton()->text(), QStringLiteral("&OK"));
    QCOMPARE(error_box.icon(), QMessageBox::Critical);
  }

  // The gestures "enter", "escape" and "close" are handled by name; any other text is taken as the
  // label of the button to click.
  void theBoxAnswersAsTheUserChose_data() {
    QTest::addColumn<ButtonSet>("buttons");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<Button>("answer");
    QTest::newRow("Enter on the question") << ButtonSet::yes_no_cancel() << "enter" << Button::yes;
    QTest::newRow("Esc on the question") << ButtonSet::yes_no_cancel() << "escape" << Button::cancel;
    QTest::newRow("No clicked") << ButtonSet::yes_no_cancel() << "&No" << Button::no;
    QTest::newRow("question closed by its frame") << ButtonSet::yes_no_cancel() << "close" << Button::cancel;
    QTest::newRow("Esc on the Yes/No question") << ButtonSet::yes_no() << "escape" << Button::no;
    QTest::newRow("Enter on OK") << ButtonSet::ok_only() << "enter" << Button::ok;
    QTest::newRow("Esc on OK") << ButtonSet::ok_only() << "escape" << Button::ok;
    // Closing by the frame answers cancel even though this box has no such button, while Esc on
    // the same box answers OK.
    QTest::newRow("OK box closed by its frame") << ButtonSet::ok_only() << "close" << Button::cancel;
  }
  void theBoxAnswersAsTheUserChose() {
    QFETCH(ButtonSet, buttons);
    QFETCH(QString, gesture);
    QFETCH(Button, answer);
    // Runs inside the box's own loop, while run_message_box below is still waiting for its answer.
    when_modal([gesture](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) return;
      if (gesture == QLatin1String("enter")) {
        // The key goes to the box and not to a button, so the default button is the one that
        // answers.
        QTest::keyClick(box, Qt::Key_Return);
      } else if (gesture == QLatin1String("escape")) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (gesture == QLatin1String("close")) {
        // Takes the route of the window's frame, a close event with no key pressed or button
        // clicked.
        box->close();
      } else {
        button_labelled(box, gesture)->click();
      }
    });
    gui::WidgetDialogs dialogs;
    // The kind is confirmation in every row, even with OK alone, so the answer varies only with
    // the buttons and the gesture.
    QCOMPARE(
        dialogs.run_message_box(nullptr, gui::message_box_request("Diários ?", MessageKind::confirmation, buttons)),
        answer);
  }

  void theFileDialogsSettings_data() {
    QTest::addColumn<gui::FileDialogMode>("mode");
    QTest::addColumn<int>("accept_mode");
    QTest::newRow("open") << gui::FileDialogMode::open << int(QFileDialog::AcceptOpen);
    QTest::newRow("save") << gui::FileDialogMode::save << int(QFileDialog::AcceptSave);
  }
  void theFileDialogsSettings() {
    QFETCH(gui::FileDialogMode, mode);
    QFETCH(int, accept_mode);
    test_support::TempDir temp;
    gui::FileDialogRequest request;
    request.mode = mode;
    request.name_filters = gui::qt_name_filters("MSDHD (*.DSC)|*.DSC|DUVEK (*.DES) |*.DES");
    // Counts from 0, so this selects the DUVEK filter; a dialog that ignored it would show the
    // first.
    request.selected_filter = 1;
    request.file_name = QString::fromStdString(temp.file("POSTO.DSC"));

    const std::unique_ptr<QFileDialog> dialog = make_file_dialog(nullptr, request);

    QCOMPARE(int(dialog->acceptMode()), accept_mode);
    // AnyFile lets a name that does not exist be accepted, in the open dialog too; the next test
    // depends on it.
    QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
    // A native dialog would have no Qt child widgets, and the search for the filter combo box
    // below would find nothing.
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
    QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    // Qt keeps each filter with its blanks simplified, and shows only the
    // descriptions, as stored.
    QCOMPARE(dialog->nameFilters(), (QStringList{QStringLiteral("MSDHD (*.DSC) (*.DSC)"),
                                                 QStringLiteral("DUVEK (*.DES) (*.DES)")}));
    // The object name Qt gives the filter list inside its own file dialog.
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types != nullptr);
    QCOMPARE(types->count(), 2);
    // Only the last bracket, the one holding the patterns, is hidden: "MSDHD (*.DSC) (*.DSC)"
    // shows as "MSDHD (*.DSC)".
    QCOMPARE(types->itemText(0), QStringLiteral("MSDHD (*.DSC)"));
    QCOMPARE(types->itemText(1), QStringLiteral("DUVEK (*.DES)"));
    QCOMPARE(types->currentIndex(), 1);
    QCOMPARE(dialog->selectedFiles(), QStringList{request.file_name});
  }

  void theOpenDialogAcceptsANameThatDoesNotExistAndCancels() {
    test_support::TempDir temp;
    // The folder is real but the file is never created in it.
    const QString missing = QString::fromStdString(temp.file("FALTA.DSC"));
    gui::FileDialogRequest request;
    request.name_filters = gui::qt_name_filters("MSDHD (*.DSC)|*.DSC");
    gui::WidgetDialogs dialogs;

    when_modal([missing](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr) return;
      dialog->selectFile(missing);
      // What the dialog's Open button does.
      static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(dialogs.run_file_dialog(nullptr, request), std::optional<QString>(missing));

    when_modal([](QWidget* modal) {
      if (modal != nullptr) QTest::keyClick(modal, Qt::Key_Escape);
    });
    // The same request and dialogs object as before, so this also shows that the path accepted
    // earlier is not returned again.
    QCOMPARE(dialogs.run_file_dialog(nullptr, request), std::nullopt);
  }

  void theSeriesListAnswersTheEntryChosen() {
    using std::chrono::sys_days;
    using namespace std::chrono_literals;
    // One entry for each form of label: station code and name with the period, a period alone, and
    // an entry with an error text and no days, whose label gives that error instead of a period.
    const gui::SeriesChoiceRequest request = gui::series_choice_request(
        "/dados/download.zip",
        {{"a.zip:vazoes_T_1.csv", "56425000", "SÃO JOÃO", sys_days(2001y / 1 / 1), sys_days(2003y / 12 / 31), ""},
         {"vazoes_T_2.csv", "", "", sys_days(1999y / 10 / 1), sys_days(2000y / 9 / 30), ""},
         {"vazoes_T_3.txt", "", "", std::nullopt, std::nullopt, "download.zip:vazoes_T_3.txt: zip ilegível"}});
    const std::unique_ptr<QInputDialog> dialog = make_series_dialog(nullptr, request);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Importar"));
    QCOMPARE(dialog->labelText(),
             QStringLiteral("O arquivo download.zip tem vários arquivos de vazões. Escolha o que será importado:"));
    // Without this option the items would be in a combo box, and the search for a QListView below
    // relies on the list.
    QVERIFY(dialog->testOption(QInputDialog::UseListViewForComboBoxItems));
    QCOMPARE(request.names, (QStringList{QStringLiteral("a.zip:vazoes_T_1.csv"), QStringLiteral("vazoes_T_2.csv"),
                                         QStringLiteral("vazoes_T_3.txt")}));
    QCOMPARE(dialog->comboBoxItems(),
             (QStringList{QStringLiteral("56425000 - SÃO JOÃO, 01/01/2001 a 31/12/2003 (a.zip:vazoes_T_1.csv)"),
                          QStringLiteral("01/10/1999 a 30/09/2000 (vazoes_T_2.csv)"),
                          QStringLiteral("vazoes_T_3.txt (não lido: download.zip:vazoes_T_3.txt: zip ilegível)")}));
    QCOMPARE(dialog->textValue(), dialog->comboBoxItems().first());
    QCOMPARE(dialog->okButtonText(), QStringLiteral("OK"));
    QCOMPARE(dialog->cancelButtonText(), QStringLiteral("Cancelar"));

    gui::WidgetDialogs dialogs;
    when_modal([](QWidget* modal) {
      auto* list = modal != nullptr ? modal->findChild<QListView*>() : nullptr;
      if (list == nullptr) return;
      // Row 2 counts from 0, so it is the third entry, the one that could not be read. It can
      // still be chosen, and the answer is its position in the request and not its label.
      list->setCurrentIndex(list->model()->index(2, 0));
      QTest::keyClick(modal, Qt::Key_Return);
    });
    QCOMPARE(dialogs.run_series_choice(nullptr, request), std::optional<std::size_t>(2));
    when_modal([](QWidget* modal) {
      if (modal != nullptr) QTest::keyClick(modal, Qt::Key_Escape);
    });
    QCOMPARE(dialogs.run_series_choice(nullptr, request), std::nullopt);
  }

  // Enter, even in a date's field, confirms; Esc cancels.
  void theImportDialogAnswersTheChoicesConfirmed() {
    app::ImportPreview preview;
    preview.file_name = "serie.csv";
    preview.first_day = std::chrono::sys_days(std::chrono::year(2001) / 1 / 1);
    preview.last_day = std::chrono::sys_days(std::chrono::year(2001) / 12 / 31);
    gui::WidgetDialogs dialogs;

    analysis::ImportChoices choices;
    when_modal([](QWidget* modal) {
      auto* first = modal != nullptr ? modal->findChild<QDateEdit*>(QStringLiteral("inicio")) : nullptr;
      if (first == nullptr) return;
      // Inside the preview's range but different from its first day, 1 January, so the day checked
      // afterwards can only come from this field.
      first->setDate(QDate(2001, 3, 1));
      // The field has the focus and gets the key itself, so the test fails if a date field keeps
      // Enter from reaching OK.
      first->setFocus();
      QTest::keyClick(first, Qt::Key_Return);
    });
    QVERIFY(dialogs.run_import_choices(nullptr, preview, choices));
    QVERIFY(choices.counting.first == std::chrono::sys_days(std::chrono::year(2001) / 3 / 1));

    // A fresh object with no first day set: the date is changed before Esc, so a first day found
    // here afterwards would mean that a cancelled dialog had written its fields back.
    analysis::ImportChoices kept;
    when_modal([](QWidget* modal) {
      auto* first = modal != nullptr ? modal->findChild<QDateEdit*>(QStringLiteral("inicio")) : nullptr;
      if (first == nullptr) return;
      first->setDate(QDate(2001, 3, 1));
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    QVERIFY(!dialogs.run_import_choices(nullptr, preview, kept));
    QVERIFY(!kept.counting.first);
  }
};

QTEST_MAIN(WidgetDialogsTest)
#include "widget_dialogs_test.moc"
