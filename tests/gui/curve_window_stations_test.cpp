// The curve's window across loads: with it open, a second station loaded
// ("&Importar..." or "A&brir") takes the first station's curve out of it at
// once, the window saying whose curve it was, and the second's "&Frequência"
// puts in it exactly what a window that never saw the first station shows.
// A load that does not begin (a dialog cancelled, a file not read) leaves
// the curve beside its own grid; one that fails once begun takes it out.
//
// The stations, Hidroweb downloads written here:
//   A 11111111 "RIO DAS ANTAS", January to March 2001, day d of month k
//     flowing 100 + 10 k + d (101 to 151);
//   B 22222222 "RIO BRANCO", June and July 2010, day d of month k flowing
//     (31 k + d) / 4 (0.25 to 7.5 in June, 8 to 15.5 in July): 61 days.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "gui/desktop_run.h"
#include "hidroweb_station.h"
#include "window_rig.h"

using namespace cp;

using std::chrono::year;

namespace {

std::string station_a() {
  return hidroweb_station("11111111", "RIO DAS ANTAS", year(2001) / 1, 3,
                          [](int k, int d) { return 100.0 + 10 * k + d; });
}

std::string station_b() {
  return hidroweb_station("22222222", "RIO BRANCO", year(2010) / 6, 2,
                          [](int k, int d) { return (31.0 * k + d) / 4; });
}

// "&Importar..." of `bytes` as `name`, the choices left as the dialog
// offers them.
void import_station(WindowRig& rig, const char* name, const std::string& bytes) {
  rig.dialogs.file_answers.push_back(rig.fixture(name, bytes));
  rig.dialogs.import_answers.push_back(click_ok);
  rig.choose("Importar1");
}

// The second load of a case: station B imported, or the station file
// POSTO.DSC opened.
void load_second(WindowRig& rig, bool imported) {
  if (imported) {
    import_station(rig, "vazoes_C_22222222.csv", station_b());
  } else {
    rig.load_station_file();
  }
}

// Every figure the window shows, one text each: its title, the side
// table's rows, the notes under it, and the chart's title, notes, marks'
// labels and the points of its curve.
QStringList shown_figures(const gui::CurveWindow& window) {
  QStringList shown{QStringLiteral("título|") + window.windowTitle()};
  shown << window.summary_rows();
  if (!window.low_flows_note().isEmpty()) shown << QStringLiteral("nota|") + window.low_flows_note();
  if (!window.rule_text().isEmpty()) shown << QStringLiteral("regra|") + window.rule_text();
  if (const plot::CurveChart* chart = window.chart()) {
    shown << QStringLiteral("gráfico|") + chart->title();
    shown << chart->notes() << chart->reference_labels();
    for (const QPointF& point : chart->step_series().points())
      shown << QStringLiteral("ponto|%1|%2").arg(point.x()).arg(point.y());
  }
  return shown;
}

// What a window that only ever loaded the second station shows after its
// "&Frequência" and "&Gráfico".
QStringList figures_of_the_second_alone(bool imported) {
  WindowRig alone;
  alone.start();
  load_second(alone, imported);
  alone.choose("Frequncia1");
  alone.dialogs.boxes.clear();
  alone.choose("Grafico1");
  return alone.window.curve_window() != nullptr ? shown_figures(*alone.window.curve_window()) : QStringList();
}

const QString previous_load_notice = QStringLiteral(
    "A curva de vazoes_C_11111111.csv era da carga anterior e foi retirada. Calcule a tabela de frequência "
    "para ver a curva da série carregada.");

}  // namespace

class CurveWindowStationsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowRig> rig;

  // Station A imported, "&Frequência", "&Gráfico": its window.
  gui::CurveWindow* open_curve_of_station_a() {
    rig->start();
    import_station(*rig, "vazoes_C_11111111.csv", station_a());
    rig->choose("Frequncia1");
    rig->choose("Grafico1");
    return rig->window.curve_window();
  }

  template <typename Widget>
  static Widget* child(const gui::CurveWindow& window, const char* name) {
    return window.findChild<Widget*>(QString::fromLatin1(name));
  }

 private slots:
  void initTestCase() {
    gui::prepare_application();
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void init() { rig = std::make_unique<WindowRig>(); }
  void cleanup() { rig.reset(); }

  void aSecondStationNeverShowsBesideTheFirstsCurve_data() {
    QTest::addColumn<bool>("imported");
    QTest::newRow("Importar") << true;
    QTest::newRow("Abrir") << false;
  }
  void aSecondStationNeverShowsBesideTheFirstsCurve() {
    QFETCH(bool, imported);
    const QStringList second_alone = figures_of_the_second_alone(imported);
    gui::CurveWindow* window = open_curve_of_station_a();
    QVERIFY(window != nullptr);
    QVERIFY(rig->dialogs.boxes.empty());
    const QStringList first = shown_figures(*window);
    QVERIFY(first.contains(QStringLiteral("Estação|11111111")));
    QVERIFY(first.contains(QStringLiteral("Nome da estação|RIO DAS ANTAS")));
    QVERIFY(first.contains(QStringLiteral("Período do arquivo|2001-01-01 a 2001-03-31")));
    QVERIFY(first.contains(QStringLiteral("Número de dados analisados|90")));
    auto* notice = child<QLabel>(*window, "cargaAnterior");
    auto* controls = child<QWidget>(*window, "escolhas");
    QVERIFY(notice != nullptr && controls != nullptr);
    QVERIFY(notice->isHidden());

    load_second(*rig, imported);

    // The grid shows the second station; the window, still open, none of
    // the first's figures, and says whose curve it took out.
    QVERIFY(rig->dialogs.boxes.size() == (imported ? 0u : 1u));
    QCOMPARE(rig->rows().first(), imported ? QStringLiteral("15.5") : QStringLiteral("40"));
    QCOMPARE(rig->window.curve_window(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(shown_figures(*window), QStringList{QStringLiteral("título|Gráfico")});
    QCOMPARE(window->chart(), nullptr);
    QVERIFY(!notice->isHidden());
    QCOMPARE(notice->text(), previous_load_notice);
    QVERIFY(!window->save_button().isEnabled());
    QVERIFY(!controls->isEnabled());

    rig->choose("Frequncia1");

    const QStringList second = shown_figures(*window);
    QCOMPARE(second, second_alone);
    QVERIFY(second.size() > 10);
    if (imported) {
      QVERIFY(second.contains(QStringLiteral("título|Gráfico - vazoes_C_22222222.csv")));
      QVERIFY(second.contains(QStringLiteral("Estação|22222222")));
      QVERIFY(second.contains(QStringLiteral("Nome da estação|RIO BRANCO")));
      QVERIFY(second.contains(QStringLiteral("Período do arquivo|2010-06-01 a 2010-07-31")));
      QVERIFY(second.contains(QStringLiteral("Número de dados analisados|61")));
    } else {
      QVERIFY(second.contains(QStringLiteral("título|Gráfico - POSTO.DSC")));
      QVERIFY(second.contains(QStringLiteral("Número de dados analisados|4")));
    }
    for (const QString& text : second) {
      QVERIFY2(!text.contains(QStringLiteral("11111111")) && !text.contains(QStringLiteral("ANTAS")), qPrintable(text));
    }
    QVERIFY(notice->isHidden());
    QVERIFY(window->save_button().isEnabled());
    QVERIFY(controls->isEnabled());
  }

  // A second load that does not begin leaves the first curve beside the
  // first grid: the file dialog cancelled, the import's dialog cancelled,
  // a file of no known format.
  void aLoadThatDoesNotBeginKeepsTheCurve() {
    gui::CurveWindow* window = open_curve_of_station_a();
    QVERIFY(window != nullptr);
    const QStringList first = shown_figures(*window);
    const QStringList grid = rig->rows();

    rig->dialogs.file_answers.push_back(std::nullopt);
    rig->choose("Importar1");
    rig->dialogs.file_answers.push_back(rig->fixture("vazoes_C_22222222.csv", station_b()));
    rig->dialogs.import_answers.push_back(click_cancel);
    rig->choose("Importar1");
    rig->dialogs.file_answers.push_back(rig->fixture("lixo.csv", "isto não é uma série\n"));
    rig->choose("Importar1");

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    QCOMPARE(rig->rows(), grid);
    QCOMPARE(shown_figures(*window), first);
    QVERIFY(child<QLabel>(*window, "cargaAnterior")->isHidden());
    QVERIFY(window->save_button().isEnabled());
  }

  // A text series whose second value is no number: its load begins, so
  // the first curve goes, and fails, leaving the grid without values.
  void aLoadThatFailsOnceBegunTakesTheCurveOut() {
    gui::CurveWindow* window = open_curve_of_station_a();
    QVERIFY(window != nullptr);
    std::string line = "010101     8   x.y     2";
    line += std::string(72 - line.size(), ' ');
    rig->dialogs.file_answers.push_back(rig->fixture("SERIE.DES", "CABECALHO\r\n" + line + "\r\n"));

    rig->choose("Abrir1");

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    QCOMPARE(rig->window.grid_model().record_rows(), 0);
    QCOMPARE(shown_figures(*window), QStringList{QStringLiteral("título|Gráfico")});
    QCOMPARE(child<QLabel>(*window, "cargaAnterior")->text(), previous_load_notice);
  }
};

QTEST_MAIN(CurveWindowStationsTest)
#include "curve_window_stations_test.moc"
