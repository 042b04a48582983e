// The import's dialog remembers the choices last confirmed: the next
// import of the run offers them, and so does the next run, through the
// user's settings (here a folder of the test's own); a cancelled dialog
// changes nothing, a period left whole stays the whole file, one that
// misses a file's days gives way to that file's whole period, and the
// levels come only from and go only to a Hidroweb file.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "gui/desktop_run.h"
#include "hidroweb_station.h"
#include "support/temp_dir.h"
#include "window_rig.h"

using namespace cp;

using std::chrono::year;

namespace {

// Station A: January to March 2001; B: June and July 2010; C: December
// 2000 to June 2001. Each day flows 1 + its day of the month.
std::string station(std::chrono::year_month first, int months) {
  return hidroweb_station("11111111", "RIO DAS ANTAS", first, months, [](int, int d) { return 1.0 + d; });
}
const std::string station_a = station(year(2001) / 1, 3);
const std::string station_b = station(year(2010) / 6, 2);
const std::string station_c = station(year(2000) / 12, 7);

// What the dialog showed, one text a field.
struct Shown {
  QString first, last, months, year_start, levels;
  double max_missing = -1;
};

template <typename Widget>
Widget* field(const gui::ImportDialog& dialog, const char* name) {
  return dialog.findChild<Widget*>(QString::fromLatin1(name));
}

Shown shown_in(const gui::ImportDialog& dialog) {
  Shown shown;
  shown.first = field<QDateEdit>(dialog, "inicio")->text();
  shown.last = field<QDateEdit>(dialog, "fim")->text();
  for (int month = 1; month <= 12; ++month)
    shown.months += field<QCheckBox>(dialog, qPrintable(QStringLiteral("mes%1").arg(month)))->isChecked()
                        ? QLatin1Char('1')
                        : QLatin1Char('0');
  shown.year_start = field<QComboBox>(dialog, "anoHidrologico")->currentText();
  shown.max_missing = field<QDoubleSpinBox>(dialog, "maxFalhas")->value();
  const auto* levels = field<QComboBox>(dialog, "nivel");
  shown.levels = levels != nullptr ? levels->currentText() : QStringLiteral("(sem nível)");
  return shown;
}

// The study's choices: 10/02/2001 to 15/03/2001, without December, the
// year from March, at most 5 % missing, consisted rows only.
void choose_the_study(gui::ImportDialog& dialog) {
  field<QDateEdit>(dialog, "inicio")->setDate(QDate(2001, 2, 10));
  field<QDateEdit>(dialog, "fim")->setDate(QDate(2001, 3, 15));
  field<QCheckBox>(dialog, "mes12")->click();
  field<QComboBox>(dialog, "anoHidrologico")->setCurrentIndex(2);
  field<QDoubleSpinBox>(dialog, "maxFalhas")->setValue(5);
  field<QComboBox>(dialog, "nivel")->setCurrentIndex(1);
}

const QString study_months = QStringLiteral("111111111110");

}  // namespace

class ImportMemoryTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowRig> rig;
  std::vector<Shown> shown;

  // "&Importar..." of `bytes` as `name` in `window`; the dialog, once what
  // it shows is noted, is given to `answer`, then confirmed unless
  // `cancel`.
  void import(WindowRig& window, const char* name, const std::string& bytes,
              const std::function<void(gui::ImportDialog&)>& answer = {}, bool cancel = false) {
    window.dialogs.file_answers.push_back(window.fixture(name, bytes));
    window.dialogs.import_answers.push_back([this, answer, cancel](gui::ImportDialog& dialog) {
      shown.push_back(shown_in(dialog));
      if (answer) answer(dialog);
      if (cancel) {
        click_cancel(dialog);
      } else {
        click_ok(dialog);
      }
    });
    window.choose("Importar1");
  }

 private slots:
  void initTestCase() {
    gui::prepare_application();
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void init() {
    rig = std::make_unique<WindowRig>();
    rig->start();
    shown.clear();
  }
  void cleanup() { rig.reset(); }

  void theNextImportOffersTheChoicesLastConfirmed() {
    import(*rig, "vazoes_A.csv", station_a, choose_the_study);
    import(*rig, "vazoes_A.csv", station_a);
    // Counted as chosen: 19 days of February and 15 of March.
    QCOMPARE(rig->window.principal().import_facts()->present, std::int64_t{34});
    import(*rig, "vazoes_B.csv", station_b);

    QVERIFY(rig->dialogs.boxes.empty());
    QCOMPARE(shown.size(), std::size_t{3});
    QCOMPARE(shown[0].first, QStringLiteral("01/01/2001"));
    QCOMPARE(shown[0].last, QStringLiteral("31/03/2001"));
    QCOMPARE(shown[0].months, QStringLiteral("111111111111"));
    QCOMPARE(shown[0].year_start, QStringLiteral("janeiro"));
    QCOMPARE(shown[0].max_missing, -1.0);  // the limit not given: the dialog's default
    QCOMPARE(shown[0].levels, QStringLiteral("Consistido, senão bruto"));
    for (const Shown& again : {shown[1], shown[2]}) {
      QCOMPARE(again.months, study_months);
      QCOMPARE(again.year_start, QStringLiteral("março"));
      QCOMPARE(again.max_missing, 5.0);
      QCOMPARE(again.levels, QStringLiteral("Só consistido"));
    }
    QCOMPARE(shown[1].first, QStringLiteral("10/02/2001"));
    QCOMPARE(shown[1].last, QStringLiteral("15/03/2001"));
    // B's days lie outside that period: its whole period is offered.
    QCOMPARE(shown[2].first, QStringLiteral("01/06/2010"));
    QCOMPARE(shown[2].last, QStringLiteral("31/07/2010"));
    // What the window handed the dialog the second time.
    const analysis::ImportChoices& given = rig->dialogs.imports[1].choices;
    QCOMPARE(given.counting.first, std::optional(std::chrono::sys_days(year(2001) / 2 / 10)));
    QCOMPARE(given.counting.hydrological_year_start, 3u);
    QVERIFY(given.reading.levels == std::vector<int>{2});
    QCOMPARE(rig->dialogs.imports.size(), std::size_t{3});
  }

  void aCancelledDialogChangesNothing() {
    import(*rig, "vazoes_A.csv", station_a, choose_the_study);
    import(
        *rig, "vazoes_A.csv", station_a,
        [](gui::ImportDialog& dialog) { field<QDoubleSpinBox>(dialog, "maxFalhas")->setValue(50); }, true);
    import(*rig, "vazoes_A.csv", station_a);

    QCOMPARE(shown.size(), std::size_t{3});
    QCOMPARE(shown[2].max_missing, 5.0);
    QCOMPARE(shown[2].first, QStringLiteral("10/02/2001"));
  }

  // A's whole period confirmed: C is offered its own whole period; an end
  // chosen with the other left at the file's day keeps only that end.
  void aPeriodLeftWholeStaysTheWholeFile() {
    import(*rig, "vazoes_A.csv", station_a);
    import(*rig, "vazoes_C.csv", station_c,
           [](gui::ImportDialog& dialog) { field<QDateEdit>(dialog, "fim")->setDate(QDate(2001, 2, 15)); });
    import(*rig, "vazoes_A.csv", station_a);

    QCOMPARE(shown.size(), std::size_t{3});
    QCOMPARE(shown[1].first, QStringLiteral("01/12/2000"));
    QCOMPARE(shown[1].last, QStringLiteral("30/06/2001"));
    QCOMPARE(shown[2].first, QStringLiteral("01/01/2001"));
    QCOMPARE(shown[2].last, QStringLiteral("15/02/2001"));
  }

  // A file of dates and values has no levels: it neither shows nor changes
  // those last chosen for a Hidroweb file.
  void theLevelsGoOnlyWithHidrowebFiles() {
    import(*rig, "vazoes_A.csv", station_a, [](gui::ImportDialog& dialog) {
      field<QComboBox>(dialog, "nivel")->setCurrentIndex(1);
    });
    import(*rig, "serie.csv", "data;vazao\n2001-01-01;1,5\n2001-01-03;3\n");
    import(*rig, "vazoes_B.csv", station_b);

    QVERIFY(rig->dialogs.boxes.empty());
    QCOMPARE(shown.size(), std::size_t{3});
    QCOMPARE(shown[1].levels, QStringLiteral("(sem nível)"));
    QVERIFY(rig->dialogs.imports[1].choices.reading.levels == (std::vector<int>{2, 1}));
    QCOMPARE(shown[2].levels, QStringLiteral("Só consistido"));
  }

  // The next run of the window, over the same settings, offers them too;
  // they are written where the settings are.
  void theNextStartOffersThemToo() {
    rig.reset();
    const test_support::TempDir settings;
    {
      WindowRig first('.', settings.path());
      first.start();
      import(first, "vazoes_A.csv", station_a, choose_the_study);
    }
    QVERIFY(QFile::exists(QString::fromStdString(settings.file("curva-permanencia/curva-permanencia.conf"))));
    WindowRig second('.', settings.path());
    second.start();
    import(second, "vazoes_A.csv", station_a);

    QCOMPARE(shown.size(), std::size_t{2});
    QCOMPARE(shown[1].first, QStringLiteral("10/02/2001"));
    QCOMPARE(shown[1].last, QStringLiteral("15/03/2001"));
    QCOMPARE(shown[1].months, study_months);
    QCOMPARE(shown[1].year_start, QStringLiteral("março"));
    QCOMPARE(shown[1].max_missing, 5.0);
    QCOMPARE(shown[1].levels, QStringLiteral("Só consistido"));
  }

  // Stored values out of range are not taken: each field keeps its
  // default; a valid one beside them is.
  void storedValuesOutOfRangeAreNotTaken() {
    rig.reset();
    const test_support::TempDir settings;
    std::filesystem::create_directories(settings.file("curva-permanencia"));
    test_support::write_file(settings.file("curva-permanencia/curva-permanencia.conf"),
                             "[importar]\n"
                             "inicio=2001-02-30\n"
                             "fim=2001-03-15\n"
                             "meses=000000000000\n"
                             "anoHidrologico=13\n"
                             "maxFalhas=150\n"
                             "nivel=2,2\n");
    WindowRig window('.', settings.path());
    window.start();
    import(window, "vazoes_A.csv", station_a);

    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].first, QStringLiteral("01/01/2001"));
    QCOMPARE(shown[0].last, QStringLiteral("15/03/2001"));
    QCOMPARE(shown[0].months, QStringLiteral("111111111111"));
    QCOMPARE(shown[0].year_start, QStringLiteral("janeiro"));
    QCOMPARE(shown[0].max_missing, -1.0);  // the limit not given: the dialog's default
    QCOMPARE(shown[0].levels, QStringLiteral("Consistido, senão bruto"));
  }
};

QTEST_MAIN(ImportMemoryTest)
#include "import_memory_test.moc"
