// The import's choices: the dialog's texts and defaults from a preview and
// the choices given, its limits, and the choices it returns once the user
// has changed its fields.
#include "gui/import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <array>

#include "gui/desktop_run.h"

using namespace cp;

using std::chrono::sys_days;
using namespace std::chrono_literals;

namespace {

// A Hidroweb station's file covering 2001 to 2003.
app::ImportPreview hidroweb_preview() {
  // The preview is the dialog's source for the file's name, the station and the date limits, and
  // its format decides whether there is a level to choose. Both days belong to the period. A test
  // that needs another file changes its own copy.
  app::ImportPreview preview;
  preview.file_name = "vazoes_T_56425000.csv";
  preview.station_code = "56425000";
  preview.station_name = "SÃO JOÃO";
  preview.first_day = sys_days(2001y / 1 / 1);
  preview.last_day = sys_days(2003y / 12 / 31);
  preview.format = input::dated::Format::hidroweb;
  return preview;
}

// Finds a field by its object name and its type, so renaming a field in the dialog, or changing
// its class, stops the run here with the name. Callers may use the result without a null check; to
// test that a field is absent, call findChild directly.
template <typename Widget>
Widget* field(const gui::ImportDialog& dialog, const char* name) {
  Widget* found = dialog.findChild<Widget*>(QString::fromLatin1(name));
  if (found == nullptr) qFatal("no field %s", name);
  return found;
}

// Months are numbered from 1 in the fields' names but from 0 in the choices: "mes3" goes with
// months[2].
QCheckBox* month(const gui::ImportDialog& dialog, int number) {
  return field<QCheckBox>(dialog, qPrintable(QStringLiteral("mes%1").arg(number)));
}

QPushButton* button(const gui::ImportDialog& dialog, QDialogButtonBox::StandardButton which) {
  return field<QDialogButtonBox>(dialog, "botoes")->button(which);
}

}  // namespace

// No dialog is shown or executed: the tests set the fields of a constructed dialog and read back
// choices(), or the result that a click on OK leaves.
class ImportDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { gui::prepare_application(); }

  void showsTheFileAndItsDefaultsFromThePreview() {
    const gui::ImportDialog dialog(hidroweb_preview(), analysis::ImportChoices{});

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Importar"));
    QCOMPARE(field<QLabel>(dialog, "arquivo")->text(), QStringLiteral("vazoes_T_56425000.csv"));
    QCOMPARE(field<QLabel>(dialog, "estacao")->text(), QStringLiteral("56425000 - SÃO JOÃO"));
    QCOMPARE(field<QLabel>(dialog, "periodo")->text(), QStringLiteral("01/01/2001 a 31/12/2003"));
    for (const char* name : {"inicio", "fim"}) {
      const QDateEdit* date = field<QDateEdit>(dialog, name);
      QVERIFY(date->calendarPopup());
      // The limits are the preview's first and last day, so a day outside the file cannot be
      // picked.
      QCOMPARE(date->minimumDate(), QDate(2001, 1, 1));
      QCOMPARE(date->maximumDate(), QDate(2003, 12, 31));
    }
    // With no period given, the ends stand at the limits, which is the whole file.
    QCOMPARE(field<QDateEdit>(dialog, "inicio")->date(), QDate(2001, 1, 1));
    QCOMPARE(field<QDateEdit>(dialog, "fim")->date(), QDate(2003, 12, 31));
    QCOMPARE(field<QDateEdit>(dialog, "inicio")->text(), QStringLiteral("01/01/2001"));
    const QStringList abbreviations = {"jan", "fev", "mar", "abr", "mai", "jun",
                                       "jul", "ago", "set", "out", "nov", "dez"};
    for (int number = 1; number <= 12; ++number) {
      QCOMPARE(month(dialog, number)->text(), abbreviations[number - 1]);
      QVERIFY(month(dialog, number)->isChecked());
    }
    const QComboBox* year_start = field<QComboBox>(dialog, "anoHidrologico");
    QCOMPARE(year_start->count(), 12);
    // Item 0 is January, so the month is the item's index + 1: index 2 is March and index 11
    // December.
    QCOMPARE(year_start->currentText(), QStringLiteral("janeiro"));
    QCOMPARE(year_start->itemText(2), QStringLiteral("março"));
    QCOMPARE(year_start->itemText(11), QStringLiteral("dezembro"));
    const QDoubleSpinBox* max_missing = field<QDoubleSpinBox>(dialog, "maxFalhas");
    // At first the limit is not given (below 0, shown as the default's
    // text): the curve keeps every year, the low flows those with at most 5 %.
    QCOMPARE(max_missing->value(), -1.0);
    // A spin box shows its special text when it stands at its minimum. The minimum is therefore
    // -1, which leaves 0 free as a real limit.
    QCOMPARE(max_missing->text(), QStringLiteral("padrão (curva: todos os anos; mínimas: até 5 %)"));
    QCOMPARE(max_missing->minimum(), -1.0);
    QCOMPARE(max_missing->maximum(), 100.0);
    const QComboBox* levels = field<QComboBox>(dialog, "nivel");
    QCOMPARE(levels->count(), 3);
    QCOMPARE(levels->itemText(0), QStringLiteral("Consistido, senão bruto"));
    QCOMPARE(levels->itemText(1), QStringLiteral("Só consistido"));
    QCOMPARE(levels->itemText(2), QStringLiteral("Só bruto"));
    QCOMPARE(levels->currentIndex(), 0);
    QCOMPARE(button(dialog, QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QVERIFY(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(button(dialog, QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));

    const analysis::ImportChoices chosen = dialog.choices();
    // The ends come back as dates even when the user left them alone; choices() does not tell a
    // whole period from a chosen one.
    QCOMPARE(chosen.counting.first, std::optional(sys_days(2001y / 1 / 1)));
    QCOMPARE(chosen.counting.last, std::optional(sys_days(2003y / 12 / 31)));
    QVERIFY(chosen.counting.months == analysis::day_selection::DayChoices().months);
    QCOMPARE(chosen.counting.hydrological_year_start, 1u);
    // The -1 of the field is not passed on: it comes back as no value.
    QVERIFY(!chosen.counting.max_missing_percent);
    // The order is the preference: level 2, consisted, comes before level 1, raw, as the first
    // item's text says.
    QVERIFY(chosen.reading.levels == (std::vector<int>{2, 1}));
  }

  // Choices given are shown (an end outside the days covered brought
  // inside); a file of another format has no level to choose and keeps
  // the levels given, and names no station when it has none.
  void showsTheChoicesGivenAndTheLevelsOnlyForHidroweb() {
    analysis::ImportChoices given;
    // 1 May 1990 lies before the file's first day and is shown as 1 January 2001. The last day
    // given, 30 June 2002, lies inside and stays.
    given.counting.first = sys_days(1990y / 5 / 1);
    given.counting.last = sys_days(2002y / 6 / 30);
    given.counting.months[0] = false;
    given.counting.months[11] = false;
    // The year's start is a month from 1 to 12, so 10 selects index 9, "outubro".
    given.counting.hydrological_year_start = 10;
    given.counting.max_missing_percent = 5;
    given.reading.levels = {1};

    const gui::ImportDialog hidroweb(hidroweb_preview(), given);
    QCOMPARE(field<QDateEdit>(hidroweb, "inicio")->date(), QDate(2001, 1, 1));
    QCOMPARE(field<QDateEdit>(hidroweb, "fim")->date(), QDate(2002, 6, 30));
    QVERIFY(!month(hidroweb, 1)->isChecked());
    QVERIFY(month(hidroweb, 2)->isChecked());
    QVERIFY(!month(hidroweb, 12)->isChecked());
    QCOMPARE(field<QComboBox>(hidroweb, "anoHidrologico")->currentText(), QStringLiteral("outubro"));
    QCOMPARE(field<QDoubleSpinBox>(hidroweb, "maxFalhas")->value(), 5.0);
    QCOMPARE(field<QComboBox>(hidroweb, "nivel")->currentText(), QStringLiteral("Só bruto"));

    app::ImportPreview csv = hidroweb_preview();
    csv.file_name = "serie.csv";
    csv.station_code.clear();
    csv.station_name.clear();
    csv.format = input::dated::Format::date_value_csv;
    const gui::ImportDialog plain(csv, given);
    // A field that does not apply is left out of the dialog, not merely disabled.
    QCOMPARE(plain.findChild<QComboBox*>(QStringLiteral("nivel")), nullptr);
    QCOMPARE(plain.findChild<QLabel*>(QStringLiteral("estacao")), nullptr);
    QCOMPARE(field<QLabel>(plain, "arquivo")->text(), QStringLiteral("serie.csv"));
    // With no level field to read, choices() hands back the levels given. Falling back to the
    // default {2, 1} here would lose what was chosen earlier for a Hidroweb file.
    QVERIFY(plain.choices().reading.levels == std::vector<int>{1});
  }

  void returnsTheFieldsAsChanged() {
    gui::ImportDialog dialog(hidroweb_preview(), analysis::ImportChoices{});
    // The start is moved first, while the end is still 31/12/2003, so neither step meets the rule
    // that keeps the ends in order.
    field<QDateEdit>(dialog, "inicio")->setDate(QDate(2001, 10, 1));
    field<QDateEdit>(dialog, "fim")->setDate(QDate(2003, 9, 30));
    // Months start out checked, so one click takes a month out; March and July become false at
    // indexes 2 and 6.
    month(dialog, 3)->click();
    month(dialog, 7)->click();
    field<QComboBox>(dialog, "anoHidrologico")->setCurrentIndex(9);
    field<QDoubleSpinBox>(dialog, "maxFalhas")->setValue(2.5);
    field<QComboBox>(dialog, "nivel")->setCurrentIndex(1);

    const analysis::ImportChoices chosen = dialog.choices();
    QCOMPARE(chosen.counting.first, std::optional(sys_days(2001y / 10 / 1)));
    QCOMPARE(chosen.counting.last, std::optional(sys_days(2003y / 9 / 30)));
    std::array<bool, 12> months;
    months.fill(true);
    months[2] = months[6] = false;
    QVERIFY(chosen.counting.months == months);
    QCOMPARE(chosen.counting.hydrological_year_start, 10u);
    QCOMPARE(chosen.counting.max_missing_percent, std::optional(2.5));
    // The second item, index 1, is consisted rows alone, level 2; index 2, tried below, is raw
    // rows alone, level 1.
    QVERIFY(chosen.reading.levels == std::vector<int>{2});
    // 0 and 100 are limits given, for the curve and the low flows alike.
    field<QDoubleSpinBox>(dialog, "maxFalhas")->setValue(100);
    QCOMPARE(dialog.choices().counting.max_missing_percent, std::optional(100.0));
    field<QDoubleSpinBox>(dialog, "maxFalhas")->setValue(0);
    // A limit of 0 must come back as a value, not as an absent one: it keeps just the years with
    // nothing missing, while an absent limit leaves the defaults in force.
    QCOMPARE(dialog.choices().counting.max_missing_percent, std::optional(0.0));
    field<QComboBox>(dialog, "nivel")->setCurrentIndex(2);
    QVERIFY(dialog.choices().reading.levels == std::vector<int>{1});
  }

  // Início never passes Fim, nor Fim Início; OK waits for a month.
  void keepsThePeriodInOrderAndAMonthChosen() {
    gui::ImportDialog dialog(hidroweb_preview(), analysis::ImportChoices{});
    QDateEdit* first = field<QDateEdit>(dialog, "inicio");
    QDateEdit* last = field<QDateEdit>(dialog, "fim");
    last->setDate(QDate(2002, 3, 31));
    first->setDate(QDate(2002, 6, 1));
    // The field being changed gives way, not the other one: 1 June would pass the end, so the
    // start stops at the end's 31 March.
    QCOMPARE(first->date(), QDate(2002, 3, 31));
    // Moving the start back to 1 February makes the two ends differ, so the next check shows that
    // the end stops at the start's day and did not just stay where it was.
    first->setDate(QDate(2002, 2, 1));
    last->setDate(QDate(2001, 6, 1));
    QCOMPARE(last->date(), QDate(2002, 2, 1));

    QPushButton* ok = button(dialog, QDialogButtonBox::Ok);
    // One click on each of the twelve checked months leaves none chosen.
    for (int number = 1; number <= 12; ++number) month(dialog, number)->click();
    QVERIFY(!ok->isEnabled());
    ok->click();
    // A click on a disabled button does nothing, so the result is still that of a dialog not yet
    // answered, which equals Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A single month is enough to enable OK again, and the click then accepts the dialog although
    // it was not executed.
    month(dialog, 5)->click();
    QVERIFY(ok->isEnabled());
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }
};

// Supplies the main function that creates the application and runs the private slots in the order
// of their declaration, initTestCase first.
QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
