// The curve's window for a series with dates, imported through the window's
// dialogs: Q7,10 by each method in the side table, and the choices of the
// percent axis, the annual band and the quantile method of the reference
// flows; the tab of the annual minima's plot; for a series without dates
// the band and the method are disabled with a note and the minima's tab is
// hidden, and the window follows "&Frequência" from one kind to the other.
//
// The series: twelve calendar years 2001-2012, year k (0..11) flowing
// a_k + d + k/16 on its day d (0 from 1 January), a = 10 14 7 12 9 16 11 8
// 13 6 15 10, so that each year's 7-day minimum is its first week's,
// a_k + 3 + k/16, and no two years share a flow. The expected figures come
// from numpy 1.24 and SciPy, written from the definitions independently of
// our code (the script is in tests/app/grafico_test.cpp, on the same
// series):
//   Q7,10  weibull 10.011904684595025  gumbel 10.108657181755412
//          lognormal 10.396638639624534  log-pearson3 10.349088026527543
//          gev 10.119869135546491  weibull3 10.11986913554647
//          pearson3 10.229341874537711  lognormal3 10.230329162353861
//   Qp     classe 357.625 339.4375 193.375 47.3125 29.125 18.125
//          weibull 357.675 339.475 193.375 47.275 29.075 18.105
//   median of the years' Q50: classe 193.53125, weibull 193.28125
// The empirical Q7,10 by construction: the two smallest minima are 9.5625
// and 10.125 at F = 1/13 and 2/13; F = 0.1 lies 0.3 of the way: 9.73125.
// The classe flows are flows of the series, exact in binary; the weibull
// ones are exactly the decimals above (a flow of the series plus a tenth
// part of a sixteenth-step difference), which numpy's doubles round to. The
// fitted Q7,10 are read back from the table's text (the shortest text of a
// six-byte real, 12 significant digits) and compared within 1e-9; the other
// texts are written here by hand.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <memory>

#include "gui/desktop_run.h"
#include "input/day_text.h"
#include "window_rig.h"

using namespace cp;

namespace {

const std::vector<int> week_starts = {10, 14, 7, 12, 9, 16, 11, 8, 13, 6, 15, 10};

// The series above as a file of dates and flows, with a_k = `starts`[k].
std::string rising_years(const std::vector<int>& starts) {
  std::string text = "data;vazao\n";
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::chrono::year year{2001 + static_cast<int>(k)};
    const std::chrono::sys_days first{year / 1 / 1};
    const std::chrono::sys_days next{(year + std::chrono::years(1)) / 1 / 1};
    for (std::chrono::sys_days day = first; day < next; day += std::chrono::days(1)) {
      const double flow = starts[k] + (day - first).count() + static_cast<double>(k) / 16;
      char number[32];
      const auto end = std::to_chars(number, number + sizeof number, flow).ptr;
      text += input::dated::iso_date_text(day) + ";" + std::string(number, end) + "\n";
    }
  }
  return text;
}

// The rows of `rows` from the one labelled `first` on, `count` of them.
QStringList rows_from(const QStringList& rows, const QString& first, int count) {
  const qsizetype at = rows.indexOf(first);
  return at < 0 ? QStringList() : rows.mid(at, count);
}

const QString classe_rule = QStringLiteral(
    "Vazões de referência (sem interpolação: vazão da primeira classe com frequência acumulada ≥ p%)");
const QString low_flows_heading = QStringLiteral("Q7,10 (7 dias, 10 anos)|");

}  // namespace

class CurveWindowDatedTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowRig> rig;

  // "&Importar..." of `bytes` as serie.csv with the default choices, then
  // "&Frequência".
  void import_series(const std::string& bytes) {
    rig->dialogs.file_answers.push_back(rig->fixture("serie.csv", bytes));
    rig->dialogs.import_answers.push_back(click_ok);
    rig->choose("Importar1");
    rig->choose("Frequncia1");
  }

  gui::CurveWindow* open_curve_of_the_import(const std::vector<int>& starts = week_starts) {
    rig->start();
    import_series(rising_years(starts));
    rig->choose("Grafico1");
    return rig->window.curve_window();
  }

  // The child of `window` named `name`; null when it has none.
  template <typename Widget>
  static Widget* control(const gui::CurveWindow& window, const char* name) {
    return window.findChild<Widget*>(QString::fromLatin1(name));
  }

 private slots:
  void initTestCase() {
    gui::prepare_application();
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void init() { rig = std::make_unique<WindowRig>(); }
  void cleanup() { rig.reset(); }

  void aDatedSeriesShowsQ710ByEachMethod() {
    gui::CurveWindow* window = open_curve_of_the_import();
    QVERIFY(rig->dialogs.boxes.empty());
    QVERIFY(window != nullptr);
    const QStringList rows = window->summary_rows();

    QVERIFY(rows.contains(QStringLiteral("Período do arquivo|2001-01-01 a 2012-12-31")));
    const QStringList low_flows = rows_from(rows, low_flows_heading, 10);
    QCOMPARE(low_flows.size(), 10);
    // SciPy's 10.011904684595025, 10.108657181755412, 10.396638639624534 and
    // 10.349088026527543, to 4 significant digits for people.
    const std::vector<std::pair<QString, QString>> scipy = {{QStringLiteral("weibull (2 parâmetros)"), QStringLiteral("10.01 m³/s")},
                                                            {QStringLiteral("gumbel (mínimos)"), QStringLiteral("10.11 m³/s")},
                                                            {QStringLiteral("lognormal (2 parâmetros)"), QStringLiteral("10.40 m³/s")},
                                                            {QStringLiteral("log-pearson III"), QStringLiteral("10.35 m³/s")}};
    for (std::size_t k = 0; k < scipy.size(); ++k) {
      const QString& text = low_flows[static_cast<qsizetype>(k) + 1];
      const QStringList row = text.split(QLatin1Char('|'));
      QCOMPARE(row[0], scipy[k].first);
      // The flow, then its bootstrap interval.
      QVERIFY2(row[1].startsWith(scipy[k].second + QStringLiteral(" (")), qPrintable(row[1]));
    }
    QCOMPARE(low_flows[5], QStringLiteral("empírica|9.731 m³/s"));
    // SciPy's three-parameter fits, as above, to 4 significant digits.
    const QStringList three = {QStringLiteral("gev (mínimos)|10.12 m³/s"), QStringLiteral("weibull (3 parâmetros)|10.12 m³/s"),
                               QStringLiteral("pearson III|10.23 m³/s"), QStringLiteral("lognormal (3 parâmetros)|10.23 m³/s")};
    for (qsizetype k = 0; k < three.size(); ++k)
      QVERIFY2(low_flows[6 + k].startsWith(three[k] + QStringLiteral(" (")), qPrintable(low_flows[6 + k]));
    // The fitting method and the best fit by the PPCC follow.
    const QStringList fits = rows_from(
        rows, QStringLiteral("Ajuste|momentos; intervalos de 90 % por 1000 reamostras (semente 20260101)"), 2);
    QCOMPARE(fits.size(), 2);
    QCOMPARE(fits[0], QStringLiteral("Ajuste|momentos; intervalos de 90 % por 1000 reamostras (semente 20260101)"));
    QVERIFY2(fits[1].startsWith(QStringLiteral("Melhor ajuste (maior PPCC)|")), qPrintable(fits[1]));
    // Every method fitted; each year's minimum is its first week's, against
    // the year's start, and January, the lowest month of every year, makes
    // February the suggested start.
    QCOMPARE(window->low_flows_note(),
             QStringLiteral("Anos sem mínima: nenhum\n12 mínimas anuais encostam no início ou no fim do ano "
                            "hidrológico: o ano hidrológico pode estar cortando a estiagem\n"
                            "Sugestão: ano hidrológico a partir de fevereiro"));
    const auto* note = control<QLabel>(*window, "notaQ710");
    QVERIFY(note != nullptr && !note->isHidden());

    QCOMPARE(rows_from(rows, QStringLiteral("Vazões de referência|"), 7),
             (QStringList{QStringLiteral("Vazões de referência|"), QStringLiteral("Q5|357.6 m³/s"),
                          QStringLiteral("Q10|339.4 m³/s"), QStringLiteral("Q50|193.4 m³/s"),
                          QStringLiteral("Q90|47.31 m³/s"), QStringLiteral("Q95|29.12 m³/s"), QStringLiteral("Q98|18.12 m³/s")}));
    QCOMPARE(rows.last(), QStringLiteral("Q98|18.12 m³/s"));
    QCOMPARE(window->rule_text(), classe_rule);
    const auto* band = control<QCheckBox>(*window, "faixa");
    const auto* method = control<QComboBox>(*window, "metodo");
    const auto* undated = control<QLabel>(*window, "semDatas");
    QVERIFY(band != nullptr && method != nullptr && undated != nullptr);
    QVERIFY(band->isEnabled());
    QVERIFY(method->isEnabled());
    QVERIFY(undated->isHidden());
  }

  void theChoicesChangeTheAxisTheBandAndTheReferenceFlows() {
    gui::CurveWindow* window = open_curve_of_the_import();
    QVERIFY(window != nullptr);
    QCOMPARE(window->chart()->percent_axis_kind(), plot::PercentAxisKind::linear);
    QCOMPARE(window->chart()->band_series(), nullptr);

    auto* axis = control<QComboBox>(*window, "eixo");
    auto* band = control<QCheckBox>(*window, "faixa");
    auto* method = control<QComboBox>(*window, "metodo");
    QVERIFY(axis != nullptr && band != nullptr && method != nullptr);
    QCOMPARE(axis->currentText(), QStringLiteral("linear"));
    axis->setCurrentIndex(axis->findText(QStringLiteral("probabilidade")));
    QCOMPARE(window->chart()->percent_axis_kind(), plot::PercentAxisKind::probability);
    QVERIFY(window->chart()->notes().contains(QString::fromUtf8(plot::probability_axis_note)));
    axis->setCurrentIndex(axis->findText(QStringLiteral("linear")));
    QCOMPARE(window->chart()->percent_axis_kind(), plot::PercentAxisKind::linear);

    const int series_without_band = static_cast<int>(window->chart()->series().size());
    band->click();
    plot::CurveChart* chart = window->chart();
    QVERIFY(chart->band_series() != nullptr);
    QVERIFY(chart->median_series() != nullptr);
    QCOMPARE(chart->series().size(), series_without_band + 2);
    QCOMPARE(chart->median_series()->points().size(), 99);
    QCOMPARE(chart->median_series()->at(49), QPointF(50, 193.53125));
    QCOMPARE(chart->step_series().name(), QString::fromUtf8(plot::period_series_name));

    QCOMPARE(method->currentText(), QStringLiteral("classe"));
    method->setCurrentIndex(method->findText(QStringLiteral("weibull")));
    QCOMPARE(rows_from(window->summary_rows(), QStringLiteral("Vazões de referência (weibull)|"), 7),
             (QStringList{QStringLiteral("Vazões de referência (weibull)|"), QStringLiteral("Q5|357.7 m³/s"),
                          QStringLiteral("Q10|339.5 m³/s"), QStringLiteral("Q50|193.4 m³/s"), QStringLiteral("Q90|47.28 m³/s"),
                          QStringLiteral("Q95|29.07 m³/s"), QStringLiteral("Q98|18.11 m³/s")}));
    QVERIFY(window->rule_text().startsWith(QStringLiteral("Vazões de referência (weibull: ")));
    // The band follows the method; Q7,10 does not depend on it.
    QCOMPARE(window->chart()->median_series()->at(49), QPointF(50, 193.28125));
    QVERIFY(window->summary_rows().contains(QStringLiteral("empírica|9.731 m³/s")));

    // tipo7 and hazen follow, each heading and rule naming its own positions.
    QCOMPARE(method->count(), 4);
    for (const auto& [name, positions] :
         {std::pair(QStringLiteral("tipo7"), QStringLiteral("p = 100·(i - 1)/(n - 1)")),
          std::pair(QStringLiteral("hazen"), QStringLiteral("p = 100·(i - 0,5)/n"))}) {
      method->setCurrentIndex(method->findText(name));
      QCOMPARE(method->currentText(), name);
      QCOMPARE(rows_from(window->summary_rows(), QStringLiteral("Vazões de referência (") + name + QStringLiteral(")|"), 1)
                   .size(),
               1);
      QVERIFY(window->rule_text().startsWith(QStringLiteral("Vazões de referência (") + name + QStringLiteral(": ")));
      QVERIFY(window->rule_text().contains(positions));
    }

    method->setCurrentIndex(method->findText(QStringLiteral("classe")));
    QVERIFY(window->summary_rows().contains(QStringLiteral("Q90|47.31 m³/s")));
    QCOMPARE(window->rule_text(), classe_rule);
  }

  // "Salvar imagem..." writes the picture the window shows: the axis and
  // the band chosen.
  void salvarImagemWritesTheAxisAndTheBandChosen() {
    gui::CurveWindow* window = open_curve_of_the_import();
    QVERIFY(window != nullptr);
    auto* axis = control<QComboBox>(*window, "eixo");
    auto* band = control<QCheckBox>(*window, "faixa");
    QVERIFY(axis != nullptr && band != nullptr);
    axis->setCurrentIndex(axis->findText(QStringLiteral("probabilidade")));
    band->click();
    const QString path = QString::fromStdString(rig->temp.file("curva.svg"));
    rig->dialogs.file_answers.push_back(path);

    QTest::mouseClick(&window->save_button(), Qt::LeftButton);

    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(written.readAll());
    QVERIFY(svg.contains(QString::fromUtf8(plot::probability_axis_note)));
    QVERIFY(svg.contains(QString::fromUtf8(plot::median_series_name)));
  }

  // Under a comma locale the side table and the plot's labels write the
  // flows with the comma, as the grid does: 4 significant digits and the unit.
  void theFiguresUseTheEnginesDecimalSeparator() {
    rig = std::make_unique<WindowRig>(',');
    gui::CurveWindow* window = open_curve_of_the_import();
    QVERIFY(window != nullptr);
    const QStringList rows = window->summary_rows();
    QVERIFY2(rows.contains(QStringLiteral("Q50|193,4 m³/s")), qPrintable(rows.join(QLatin1Char('\n'))));
    QVERIFY2(rows.contains(QStringLiteral("empírica|9,731 m³/s")), qPrintable(rows.join(QLatin1Char('\n'))));
    QVERIFY2(window->chart()->reference_labels().contains(QStringLiteral("Q50 = 193,4 m³/s")),
             qPrintable(window->chart()->reference_labels().join(QLatin1Char('\n'))));
  }

  // Three years: no fit, said under the table. A series without dates
  // after it, with the band and weibull chosen: "&Frequência" puts it in
  // the window, without Q7,10, the band and the method disabled and reset,
  // the note shown; a dated series again brings them back.
  // The second tab: the twelve minima at Weibull's i/13 by increasing flow,
  // a curve per fitted distribution and log-pearson3's Q7,10 labelled; on the
  // normal axis when the percent axis chosen is the probability one; hidden
  // once a series without dates is shown.
  void theMinimaTabShowsTheMinimaAndTheFittedCurves() {
    gui::CurveWindow* window = open_curve_of_the_import();
    QVERIFY(window != nullptr);
    auto* tabs = control<QTabWidget>(*window, "abas");
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Mínimas anuais"));
    QVERIFY(tabs->isTabVisible(1));
    const plot::MinimaChart* chart = window->minima_chart();
    QVERIFY(chart != nullptr);
    QCOMPARE(chart->title(), QStringLiteral("serie.csv"));
    std::vector<double> minima;
    for (std::size_t k = 0; k < week_starts.size(); ++k)
      minima.push_back(week_starts[k] + 3 + static_cast<double>(k) / 16);
    std::sort(minima.begin(), minima.end());
    const QScatterSeries& points = chart->minima_series();
    QCOMPARE(points.count(), 12);
    for (int i = 0; i < 12; ++i) {
      QCOMPARE(points.at(i).y(), minima[static_cast<std::size_t>(i)]);
      QVERIFY(std::fabs(points.at(i).x() - std::log(-std::log(1 - (i + 1) / 13.0))) < 1e-12);
    }
    QCOMPARE(chart->curve_series().size(), std::size_t{8});
    // The best fit by the PPCC is labelled.
    QCOMPARE(chart->chosen_label(), QStringLiteral("Q7,10 = 10.12 m³/s (gev (mínimos))"));

    auto* axis = control<QComboBox>(*window, "eixo");
    QVERIFY(axis != nullptr);
    axis->setCurrentIndex(axis->findText(QStringLiteral("probabilidade")));
    // Python's statistics.NormalDist().inv_cdf(1/13).
    QVERIFY(std::fabs(window->minima_chart()->minima_series().at(0).x() - -1.4260768722728472) < 1e-9);

    // Its own "Salvar imagem..." writes the plot as the tab shows it, at
    // the size asked (A5 lying at 96 dpi: 210 x 148 mm / 25.4 x 96 = 794 x 559).
    const QString path = QString::fromStdString(rig->temp.file("minimas.svg"));
    rig->dialogs.file_answers.push_back(path);
    rig->dialogs.picture_size_answers.push_back(gui::PictureSizeAnswer{QStringLiteral("A5-paisagem"), 96});
    tabs->setCurrentIndex(1);
    QTest::mouseClick(&window->save_minima_button(), Qt::LeftButton);
    QVERIFY(rig->dialogs.file_dialogs.back().request.file_name.endsWith(QStringLiteral("serie.minimas.png")));
    QCOMPARE(rig->dialogs.picture_sizes.size(), std::size_t{1});
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(written.readAll());
    // Laid out in points: 794 x 559 pixels at 96 dpi are 595.5 x 419.25 pt.
    QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 595.5 419.25\"")));
    QCOMPARE(window->minima_chart()->title(), window->chart()->plain_title());
    QVERIFY(svg.contains(QStringLiteral(">Probabilidade de não excedência</text>")));
    QVERIFY(svg.contains(QStringLiteral(">Q7,10 = 10.12 m³/s (gev (mínimos))</text>")));

    rig->load_station_file();
    QVERIFY(window->minima_chart() == nullptr);
    rig->choose("Frequncia1");
    QVERIFY(!tabs->isTabVisible(1));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(window->minima_chart() == nullptr);
  }

  void tooFewYearsAndASeriesWithoutDates() {
    gui::CurveWindow* window = open_curve_of_the_import({10, 14, 7});
    QVERIFY(window != nullptr);
    QCOMPARE(rows_from(window->summary_rows(), low_flows_heading, 10),
             (QStringList{low_flows_heading, QStringLiteral("weibull (2 parâmetros)|—"), QStringLiteral("gumbel (mínimos)|—"),
                          QStringLiteral("lognormal (2 parâmetros)|—"), QStringLiteral("log-pearson III|—"),
                          QStringLiteral("empírica|—"), QStringLiteral("gev (mínimos)|—"), QStringLiteral("weibull (3 parâmetros)|—"),
                          QStringLiteral("pearson III|—"), QStringLiteral("lognormal (3 parâmetros)|—")}));
    QCOMPARE(window->low_flows_note(),
             QStringLiteral("São necessários pelo menos 10 anos com mínimas para Q7,10 (há 3).\nAnos sem mínima: "
                            "nenhum\n3 mínimas anuais encostam no início ou no fim do ano hidrológico: o ano "
                            "hidrológico pode estar cortando a estiagem"));
    const auto* note = control<QLabel>(*window, "notaQ710");
    auto* band = control<QCheckBox>(*window, "faixa");
    auto* method = control<QComboBox>(*window, "metodo");
    auto* axis = control<QComboBox>(*window, "eixo");
    const auto* undated = control<QLabel>(*window, "semDatas");
    QVERIFY(note != nullptr && band != nullptr && method != nullptr && axis != nullptr && undated != nullptr);
    QVERIFY(!note->isHidden());

    band->click();
    method->setCurrentIndex(method->findText(QStringLiteral("weibull")));
    rig->load_station_file();
    rig->choose("Frequncia1");

    QCOMPARE(rig->window.curve_window(), window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Gráfico - POSTO.DSC"));
    const QStringList rows = window->summary_rows();
    QVERIFY(!rows.contains(low_flows_heading));
    QVERIFY(rows.contains(QStringLiteral("Vazões de referência|")));
    QCOMPARE(rows.last(), QStringLiteral("Q98|3.25"));
    QVERIFY(!band->isEnabled() && !band->isChecked());
    QVERIFY(!method->isEnabled());
    QCOMPARE(method->currentText(), QStringLiteral("classe"));
    QCOMPARE(window->rule_text(), classe_rule);
    QCOMPARE(window->chart()->band_series(), nullptr);
    QVERIFY(window->low_flows_note().isEmpty());
    QVERIFY(!undated->isHidden());
    QCOMPARE(undated->text(),
             QStringLiteral("Série sem datas: Q7,10, faixa anual e método weibull só para séries importadas."));
    QVERIFY(axis->isEnabled());
    axis->setCurrentIndex(axis->findText(QStringLiteral("probabilidade")));
    QCOMPARE(window->chart()->percent_axis_kind(), plot::PercentAxisKind::probability);

    import_series(rising_years(week_starts));
    QVERIFY(window->summary_rows().contains(QStringLiteral("empírica|9.731 m³/s")));
    QVERIFY(band->isEnabled() && method->isEnabled());
    QVERIFY(undated->isHidden());
    QCOMPARE(window->chart()->percent_axis_kind(), plot::PercentAxisKind::probability);
  }
};

QTEST_MAIN(CurveWindowDatedTest)
#include "curve_window_dated_test.moc"
