// The grid's model over the real window's data source: Qt's model checks
// through every table the grid shows, the re-reads on the table's
// notifications (not one per record, one per command), the record
// indicator, typing and editing with the user's decimal separator, and a
// closed table.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "gui/desktop_run.h"
#include "support/station_file.h"
#include "window_rig.h"

using namespace cp;

using platform::Button;

namespace {

// A station file of `records` records whose first `values_per_record` daily
// slots of January hold 1, 2, 3, ... (all other slots missing).
std::string station_file(int records, int values_per_record) {
  std::string bytes;
  // The count runs on from one record to the next, so no two slots share a value: with 2 records
  // of 5 values the first holds 1 to 5 and the second 6 to 10. Distinct values give one frequency
  // class per value, on which the row counts expected below rest.
  int value = 0;
  for (int record = 0; record < records; ++record) {
    StationRecord station;
    for (int day = 1; day <= values_per_record; ++day) station.set_daily(1, day, ++value);
    bytes += station.bytes();
  }
  return bytes;
}

// Both answers are queued before the command is chosen, because the window asks for them while the
// command runs: the file to open, and a Yes for a message box.
void load(WindowRig& rig, const std::string& bytes) {
  rig.dialogs.file_answers.push_back(rig.fixture("POSTO.DSC", bytes));
  rig.dialogs.box_answers.push_back(Button::yes);
  rig.choose("Abrir1");
}

// A command of the window: a load of 310 distinct daily values, a load
// that fails after its first record, an open of a missing file, or
// "&Frequência".
enum class Command { load, failed_load, missing_file, frequency };

void run(WindowRig& rig, Command command) {
  switch (command) {
    case Command::load: load(rig, station_file(10, 31)); break;
    case Command::failed_load: load(rig, station_file(1, 31) + std::string(100, '\0')); break;
    case Command::missing_file:
      // The path of a fixture with an ending added names a file that was not made. No box answer
      // is queued for this open.
      rig.dialogs.file_answers.push_back(rig.fixture("POSTO.DSC", "") + QStringLiteral(".gone"));
      rig.choose("Abrir1");
      break;
    case Command::frequency: rig.choose("Frequncia1"); break;
  }
}

// The text heading a row at its left: "►" on the current record, "*" on the blank row that takes a
// new record, empty on another record.
QString indicator(const gui::GridModel& model, int row) {
  return model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
}

}  // namespace

// Each test builds its own WindowRig, so no table, cursor or queued answer passes from one test to
// the next. Signal spies are attached after the set-up commands, which keeps the set-up's signals
// out of the counts.
class GridModelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    gui::prepare_application();
    // Windows come and go with the rigs; without this, closing the last one would ask the
    // application to quit while tests remain.
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void passesQtsModelChecksThroughEveryTableShown() {
    WindowRig rig;
    // Attached before the start, so that the tester also follows the table's first opening. It
    // checks the model at every signal, and in this mode a broken rule fails the test.
    QAbstractItemModelTester tester(&rig.window.grid_model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    rig.start();
    gui::GridModel& model = rig.window.grid_model();
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("2.5"), Qt::EditRole));
    load(rig, station_file(2, 5));
    // 2 records of 5 values. The count has no blank row for a new record, since a loaded table is
    // read-only.
    QCOMPARE(model.rowCount(), 10);
    rig.choose("Frequncia1");
    QCOMPARE(model.columnCount(), 4);
    // The model outlives the closing of its table and has to answer as an empty one.
    rig.choose("Sair1");
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
  }

  void aLoadIsReReadAsAWholeWhateverItsSize() {
    WindowRig small;
    WindowRig large;
    small.start();
    large.start();
    QSignalSpy small_resets(&small.window.grid_model(), &QAbstractItemModel::modelReset);
    QSignalSpy large_resets(&large.window.grid_model(), &QAbstractItemModel::modelReset);
    QSignalSpy large_inserts(&large.window.grid_model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy large_changes(&large.window.grid_model(), &QAbstractItemModel::dataChanged);

    load(small, station_file(1, 3));
    load(large, station_file(20, 31));

    QCOMPARE(small.window.grid_model().record_rows(), 3);
    QCOMPARE(large.window.grid_model().record_rows(), 620);
    // Without this check, two loads that reset nothing would pass the comparison below as 0 = 0.
    // The comparison itself fixes no number of resets, just that 620 records take as many as 3.
    QVERIFY(!large_resets.isEmpty());
    QCOMPARE(large_resets.count(), small_resets.count());
    // An insert or change signal here would mean that records were passed on singly beside the
    // reset.
    QVERIFY(large_inserts.isEmpty());
    QVERIFY(large_changes.isEmpty());
  }

  void eachCommandIsReadOnceWhateverTheGridShowedBefore_data() {
    QTest::addColumn<QList<Command>>("before");
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("rows");
    using enum Command;
    // Within this function "load" is the enumerator, which hides the function of that name. The
    // 310 rows are 10 records of 31 distinct values, each a class of its own.
    QTest::newRow("first Frequência") << QList<Command>{load} << frequency << 310;
    QTest::newRow("second Frequência") << QList<Command>{load, frequency} << frequency << 310;
    QTest::newRow("a load after a load") << QList<Command>{load} << load << 310;
    QTest::newRow("a load after a frequency table") << QList<Command>{load, frequency} << load << 310;
    // The failed load leaves no records to count, so the frequency table is empty, and that too is
    // read once. The open of a missing file, below, leaves the loaded records in place, hence 310
    // again.
    QTest::newRow("Frequência after a failed load") << QList<Command>{load, frequency, failed_load} << frequency
                                                     << 0;
    QTest::newRow("Frequência after an open of a missing file")
        << QList<Command>{load, frequency, missing_file} << frequency << 310;
  }

  // Each reset measures the columns again: one per appended class made a
  // second "&Frequência" of thousands of classes take minutes.
  void eachCommandIsReadOnceWhateverTheGridShowedBefore() {
    QFETCH(QList<Command>, before);
    QFETCH(Command, command);
    QFETCH(int, rows);
    WindowRig rig;
    rig.start();
    for (const Command earlier : before) run(rig, earlier);
    // Made after the earlier commands, so the count is that of the command under test alone.
    QSignalSpy resets(&rig.window.grid_model(), &QAbstractItemModel::modelReset);

    run(rig, command);

    QCOMPARE(resets.count(), 1);
    QCOMPARE(rig.window.grid_model().record_rows(), rows);
  }

  void rowsAreReadOnDemandInTheTablesOrder() {
    WindowRig rig;
    rig.start();
    load(rig, station_file(20, 31));
    const gui::GridModel& model = rig.window.grid_model();
    // The loaded table runs from the largest flow to the smallest: the last slot filled, 19 * 31 +
    // 31 = 620, comes first and the first slot's 1 comes last.
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("620"));
    QCOMPARE(model.data(model.index(619, 0), Qt::DisplayRole).toString(), QStringLiteral("1"));
    QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(),
             static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
  }

  void theRecordIndicatorFollowsTheCurrentRecord() {
    WindowRig rig;
    rig.start();
    load(rig, station_file(1, 3));
    gui::GridModel& model = rig.window.grid_model();
    QCOMPARE(indicator(model, 0), QStringLiteral("\u25BA"));
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);

    // The cursor is moved in the table, not through the model, which learns of it from the table's
    // notification.
    rig.window.principal().Frequencia.next();

    QCOMPARE(indicator(model, 0), QString());
    QCOMPARE(indicator(model, 1), QStringLiteral("\u25BA"));
    // One signal for the row left and one for the row entered; the other headings stay as they
    // are.
    QCOMPARE(headers.count(), 2);
  }

  void aTypedValueUsesTheUsersDecimalSeparatorAndBecomesCurrent() {
    WindowRig rig(',');
    rig.start();
    gui::GridModel& model = rig.window.grid_model();

    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("7,5"), Qt::EditRole));
    // Row 1 exists once the first value is posted: it is the blank row below the last record, and
    // typing there adds a record.
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("1,25"), Qt::EditRole));

    QCOMPARE(rig.rows(), (QStringList{QStringLiteral("7,5"), QStringLiteral("1,25")}));
    QCOMPARE(indicator(model, 1), QStringLiteral("\u25BA"));
    // Two records fill rows 0 and 1, so the blank row has moved on to row 2.
    QCOMPARE(indicator(model, 2), QStringLiteral("*"));
    QVERIFY(rig.dialogs.boxes.empty());
  }

  // A value shows as its shortest text: a typed value, held as a double,
  // as the double's ("33,333333333333", not the "33,3333333333" of 12
  // digits); a class's flow, a six-byte real, as the six-byte real's: 8.4
  // and 9.9, whose six-byte reals' doubles read 8.39999999999 and
  // 9.89999999999 to 12 digits, and the 12 digits the six-byte real nearest
  // 33.333333333333 needs.
  void aValueShowsAsItsShortestText() {
    WindowRig rig(',');
    rig.start();
    gui::GridModel& model = rig.window.grid_model();

    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("8,4"), Qt::EditRole));
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("9,9"), Qt::EditRole));
    QVERIFY(model.setData(model.index(2, 0), QStringLiteral("33,333333333333"), Qt::EditRole));
    QCOMPARE(rig.rows(), (QStringList{QStringLiteral("8,4"), QStringLiteral("9,9"), QStringLiteral("33,333333333333")}));

    rig.choose("Frequncia1");
    QStringList flows;
    // A row's text joins its columns with "|"; the first part is the flow.
    for (const QString& row : rig.rows()) flows << row.section(QLatin1Char('|'), 0, 0);
    // The classes run from the largest flow down, whereas the typed rows above kept the order of
    // typing.
    QCOMPARE(flows, (QStringList{QStringLiteral("33,3333333333"), QStringLiteral("9,9"), QStringLiteral("8,4")}));
  }

  void aWritableTablesCellsAreEditableAReadOnlyTablesAreNot() {
    WindowRig rig;
    rig.start();
    gui::GridModel& model = rig.window.grid_model();
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("3"), Qt::EditRole));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("3"), Qt::EditRole));  // as shown: no change
    // Checked before the value really changes, since that edit may reset the model. Typing the
    // text already shown counts as done, so setData returns true without a re-read.
    QCOMPARE(resets.count(), 0);
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("4"), Qt::EditRole));
    // Empty text in the blank row adds no record and brings up no message, unlike clearing the
    // value of an existing record.
    QVERIFY(!model.setData(model.index(1, 0), QString(), Qt::EditRole));
    QCOMPARE(rig.rows(), QStringList{QStringLiteral("4")});
    QCOMPARE(rig.window.principal().Frequencia.record_count(), 1);
    QVERIFY(rig.dialogs.boxes.empty());

    load(rig, station_file(1, 3));
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    // The model itself refuses the edit, so the table is protected even from a caller that does
    // not look at the flags first.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("9"), Qt::EditRole));
    QCOMPARE(rig.rows(), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
  }

  void clearingARequiredValueShowsTheTablesMessage() {
    WindowRig rig;
    rig.start();
    gui::GridModel& model = rig.window.grid_model();
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("3"), Qt::EditRole));

    QVERIFY(!model.setData(model.index(0, 0), QString(), Qt::EditRole));

    QCOMPARE(rig.dialogs.boxes.size(), std::size_t{1});
    QCOMPARE(rig.dialogs.boxes[0].request.text, QStringLiteral("Field 'vazao' must have a value."));
    // The refused edit is undone: the row shows its old value again.
    QCOMPARE(rig.rows(), QStringList{QStringLiteral("3")});
  }

  void aClosedTableShowsNeitherColumnsNorRows() {
    WindowRig rig;
    rig.start();
    // The table is closed beneath a window that stays open. Zero rows means that the blank row
    // goes too.
    rig.window.principal().Frequencia.close();
    const gui::GridModel& model = rig.window.grid_model();
    QCOMPARE(model.columnCount(), 0);
    QCOMPARE(model.rowCount(), 0);
  }
};

// The class is declared in this source file, so moc's output is included below; without it the
// slots could not be found or linked.
QTEST_MAIN(GridModelTest)
#include "grid_model_test.moc"
