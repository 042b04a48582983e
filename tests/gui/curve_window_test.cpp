// "&Gráfico" in the real window: the information box before a frequency
// table exists; after "&Frequência" the curve's window with its chart,
// summary and rule; its place on a screen too small for it, under the main
// window's menus, its side panel narrowed and hidden and its table's widths;
// the window following a new frequency table; and
// "Salvar imagem..." through the dialogs.
#include <QApplication>
#include <QImage>
#include <QLogValueAxis>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "gui/desktop_run.h"
#include "gui/screen_fit.h"
#include "support/station_file.h"
#include "window_rig.h"

using namespace cp;

using platform::Button;

namespace {

// The chart's notes carry this text bare, while the window's rule_text() wraps it in "Vazões de
// referência (...)".
const QString rule =
    QStringLiteral("sem interpolação: vazão da primeira classe com frequência acumulada ≥ p%");

// A text series of one line: the flows 8, 0 and 2 (classes 8, 2, 0).
std::string text_series() {
  // The date field and three six-character flows make 24 characters, so 48 spaces follow to fill
  // the line to 72.
  std::string line = "010101     8     0     2";
  line += std::string(72 - line.size(), ' ');
  return "CABECALHO\r\n" + line + "\r\n";
}

}  // namespace

class CurveWindowTest : public QObject {
  Q_OBJECT

 private:
  // Built anew by init() and destroyed by cleanup(), so queued answers, recorded boxes and windows
  // never pass from one test or data row to the next. A CurveWindow pointer taken from it is good
  // only within that test.
  std::unique_ptr<WindowRig> rig;

  gui::CurveWindow* open_curve_of_the_station() {
    rig->start();
    rig->load_station_file();
    rig->choose("Frequncia1");
    rig->dialogs.boxes.clear();
    rig->choose("Grafico1");
    return rig->window.curve_window();
  }

 private slots:
  void initTestCase() {
    gui::prepare_application();
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void init() { rig = std::make_unique<WindowRig>(); }
  void cleanup() { rig.reset(); }

  void graficoBeforeAFrequencyTableShowsOnlyTheInformationBox_data() {
    QTest::addColumn<bool>("load_first");
    QTest::newRow("at start") << false;
    QTest::newRow("after a load") << true;
  }
  void graficoBeforeAFrequencyTableShowsOnlyTheInformationBox() {
    QFETCH(bool, load_first);
    rig->start();
    if (load_first) rig->load_station_file();
    rig->dialogs.boxes.clear();

    QVERIFY(rig->choose("Grafico1"));

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& box = rig->dialogs.boxes[0].request;
    QCOMPARE(box.text, QStringLiteral("Calcule a tabela de frequência antes do gráfico."));
    QCOMPARE(box.caption, QStringLiteral("Information"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QVERIFY(box.buttons == std::vector<Button>{Button::ok});
    QCOMPARE(rig->window.curve_window(), nullptr);
    QVERIFY(rig->dialogs.file_dialogs.size() == (load_first ? 1u : 0u));
  }

  void graficoAfterFrequenciaOpensTheCurvesWindow() {
    gui::CurveWindow* curve_window = open_curve_of_the_station();

    QVERIFY(rig->dialogs.boxes.empty());
    QVERIFY(curve_window != nullptr);
    QVERIFY(curve_window->isVisible());
    QVERIFY(curve_window->isWindow());
    QCOMPARE(curve_window->windowModality(), Qt::NonModal);
    QCOMPARE(curve_window->windowTitle(), QStringLiteral("Gráfico - POSTO.DSC"));
    // The main window is as the frequency command left it.
    QCOMPARE(rig->window.windowTitle(),
             QStringLiteral("Cálculo da Curva de Permanência Diária - Arquivo POSTO.DSC"));
    QCOMPARE(rig->window.grid_model().record_rows(), 3);

    plot::CurveChart* chart = curve_window->chart();
    QVERIFY(chart != nullptr);
    QCOMPARE(chart->title(), QStringLiteral("POSTO.DSC"));
    QCOMPARE(chart->series().size(), 7);
    QCOMPARE(chart->step_series().points(),
             (QList<QPointF>{{0, 40}, {25, 40}, {25, 12.5}, {75, 12.5}, {75, 3.25}, {100, 3.25}}));
    QCOMPARE(chart->reference_labels(),
             (QStringList{QStringLiteral("Q5 = 40"), QStringLiteral("Q10 = 40"), QStringLiteral("Q50 = 12.5"),
                          QStringLiteral("Q90 = 3.25"), QStringLiteral("Q95 = 3.25"),
                          QStringLiteral("Q98 = 3.25")}));
    QCOMPARE(chart->reference_series()[2]->at(0), QPointF(50, 12.5));

    auto* flow = qobject_cast<QLogValueAxis*>(&chart->flow_axis());
    QVERIFY(flow != nullptr);
    QCOMPARE(flow->titleText(), QStringLiteral("Vazão"));
    QCOMPARE(flow->min(), 1.0);
    QCOMPARE(flow->max(), 50.0);  // the 1-2-5 step at or above the largest flow, 40
    QCOMPARE(chart->percent_title(),
             QStringLiteral("Porcentagem do tempo em que a vazão é igualada ou superada (%)"));
    QCOMPARE(chart->percent_axis().min(), 0.0);
    QCOMPARE(chart->percent_axis().max(), 100.0);
    QCOMPARE(chart->notes(), QStringList{rule});

    QCOMPARE(
        curve_window->summary_rows(),
        // Two years of 372 slots, 4 values: of the 740 slots missing, 12 are
        // the days no month has (30 and 31 February, the 31st of April,
        // June, September, November) and 2 the 29ths of February.
        (QStringList{QStringLiteral("Valores|diários"), QStringLiteral("Número de dados analisados|4"),
                     QStringLiteral("Número de classes|3"), QStringLiteral("Vazão máxima|40"),
                     QStringLiteral("Vazão mínima|3.25"), QStringLiteral("Vazão média|17.06"),
                     QStringLiteral("Tempo com vazão nula|0.0000 %"), QStringLiteral("Tempo com vazão negativa|0.0000 %"),
                     QStringLiteral("Falhas (7777) ignoradas|740"),
                     QStringLiteral("Falhas (7777) em dias do calendário|726"),
                     QStringLiteral("Falhas (7777) em 29 de fevereiro|2"), QStringLiteral("Vazões de referência|"),
                     QStringLiteral("Q5|40"), QStringLiteral("Q10|40"), QStringLiteral("Q50|12.5"),
                     QStringLiteral("Q90|3.25"), QStringLiteral("Q95|3.25"), QStringLiteral("Q98|3.25")}));
    QCOMPARE(curve_window->rule_text(), QStringLiteral("Vazões de referência (") + rule + QLatin1Char(')'));
    QCOMPARE(curve_window->save_button().text(), QStringLiteral("Salvar imagem..."));
  }

  // The offscreen screen (800x600) is smaller than the designed window: the
  // whole frame opens inside it, as large as it can be under the main
  // window's menu bar; the side panel as wide as its table's texts, the
  // chart the rest.
  void theCurvesWindowOpensInsideTheScreenUnderTheMenus() {
    gui::CurveWindow* curve_window = open_curve_of_the_station();
    QVERIFY(curve_window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(curve_window));
    const QRect available = rig->window.screen()->availableGeometry();
    QVERIFY(available.width() < 1100 || available.height() < 640);

    const QRect frame = curve_window->frameGeometry();
    QVERIFY(available.contains(frame));
    const QWidget& menus = *rig->window.menuBar();
    const int menus_bottom = menus.mapToGlobal(QPoint(0, menus.height())).y();
    QCOMPARE(frame.top(), menus_bottom);
    const QSize designed = QSize(1100, 640).grownBy(curve_window->windowHandle()->frameMargins());
    QCOMPARE(frame.size(), designed.boundedTo(QSize(available.width(), available.bottom() + 1 - menus_bottom)));

    const auto* table = curve_window->findChild<QTableWidget*>(QStringLiteral("resumo"));
    const auto* chart = curve_window->findChild<QWidget*>(QStringLiteral("grafico"));
    QVERIFY(table != nullptr && chart != nullptr);
    QVERIFY(chart->width() >= gui::chart_minimum_width && chart->height() >= gui::chart_minimum_height);
    // Where the screen leaves the panel less than its texts, the chart
    // keeps its smallest width and the panel has the rest.
    QTRY_VERIFY(table->horizontalScrollBar()->maximum() == 0 || chart->width() == gui::chart_minimum_width);
  }

  // Flows of eleven characters and more (a station file's flows stay below
  // a million), the window at its narrowest, and then the side panel
  // narrowed: every text of the side table is shown whole, the table
  // scrolling sideways once narrower than its columns; hidden, the panel
  // leaves the chart the whole width. The chart never gets smaller than
  // 480x320.
  void theSideTableShowsEveryTextWhole() {
    StationRecord record;
    record.set_daily(1, 1, 987654.3219).set_daily(1, 2, 123456.7891).set_daily(1, 3, 0.01);
    rig->start();
    rig->dialogs.file_answers.push_back(rig->fixture("GRANDE.DSC", record.bytes()));
    rig->dialogs.box_answers.push_back(Button::yes);
    rig->choose("Abrir1");
    rig->choose("Frequncia1");
    rig->dialogs.boxes.clear();
    rig->choose("Grafico1");
    gui::CurveWindow* curve_window = rig->window.curve_window();
    QVERIFY(curve_window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(curve_window));
    QCOMPARE(curve_window->summary_rows()[5], QStringLiteral("Vazão média|370370.37"));
    auto* table = curve_window->findChild<QTableWidget*>(QStringLiteral("resumo"));
    auto* splitter = curve_window->findChild<QSplitter*>(QStringLiteral("divisao"));
    const auto* chart = curve_window->findChild<QWidget*>(QStringLiteral("grafico"));
    QVERIFY(table != nullptr && splitter != nullptr && chart != nullptr);
    const int padding = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    const auto every_text_whole = [&] {
      for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < table->rowCount(); ++row) {
          const QTableWidgetItem& item = *table->item(row, column);
          const int needed = QFontMetrics(item.font()).horizontalAdvance(item.text()) + padding;
          if (table->columnWidth(column) < needed) return false;
        }
      }
      return true;
    };
    const auto columns_inside = [&] {
      const int last = table->columnCount() - 1;
      return table->columnViewportPosition(last) + table->columnWidth(last) <=
             table->viewport()->width() + table->horizontalScrollBar()->maximum();
    };

    curve_window->resize(1, 1);
    QTRY_COMPARE(curve_window->size(), curve_window->minimumSize());
    QVERIFY(chart->width() >= gui::chart_minimum_width && chart->height() >= gui::chart_minimum_height);
    QVERIFY(every_text_whole());
    QVERIFY(columns_inside());

    curve_window->resize(1000, 500);
    QTRY_COMPARE(curve_window->size(), QSize(1000, 500));
    const int total = splitter->sizes()[0] + splitter->sizes()[1];
    const int narrowest = splitter->widget(1)->minimumSizeHint().width();
    QVERIFY(narrowest < splitter->sizes()[1]);
    splitter->setSizes({total - narrowest, narrowest});
    QTRY_COMPARE(splitter->sizes()[1], narrowest);
    QTRY_VERIFY(table->horizontalScrollBar()->maximum() > 0);
    QVERIFY(every_text_whole());
    QVERIFY(columns_inside());

    splitter->setSizes({total, 0});
    QTRY_COMPARE(splitter->widget(1)->width(), 0);
    QCOMPARE(chart->width(), total);
    // The chart cannot be dragged away.
    splitter->setSizes({0, total});
    QTRY_VERIFY(chart->width() >= gui::chart_minimum_width);
    QVERIFY(chart->isVisible());
  }

  void theCurvesWindowFollowsTheFrequencyTable() {
    gui::CurveWindow* curve_window = open_curve_of_the_station();
    QVERIFY(curve_window != nullptr);

    // A load takes the curve out (curve_window_stations_test.cpp); the
    // next "&Frequência" puts the new one in.
    rig->dialogs.file_answers.push_back(rig->fixture("SERIE.DES", text_series()));
    rig->choose("Abrir1");
    QCOMPARE(curve_window->chart(), nullptr);
    rig->choose("Frequncia1");

    QCOMPARE(rig->window.curve_window(), curve_window);
    QCOMPARE(curve_window->windowTitle(), QStringLiteral("Gráfico - SERIE.DES"));
    QCOMPARE(curve_window->chart()->title(), QStringLiteral("SERIE.DES"));
    // A third of the time at zero flow: the log axis stays, the curve ends
    // where the flow reaches zero, and the share is said.
    QCOMPARE(curve_window->chart()->step_series().points().last(), QPointF(200.0 / 3, 2));
    QVERIFY(qobject_cast<QLogValueAxis*>(&curve_window->chart()->flow_axis()) != nullptr);
    QCOMPARE(curve_window->chart()->notes(),
             (QStringList{rule, QStringLiteral("vazão nula em 33.3333 % do tempo")}));
    QCOMPARE(curve_window->summary_rows()[2], QStringLiteral("Número de classes|3"));

    // Once closed, "&Frequência" does not open it again.
    curve_window->close();
    rig->choose("Frequncia1");
    QVERIFY(!curve_window->isVisible());
    QVERIFY(rig->dialogs.boxes.empty());
  }

  void salvarImagemWritesThePictureTheNameAsks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("png");
    QTest::newRow("PNG") << QStringLiteral("curva.png") << true;
    QTest::newRow("SVG") << QStringLiteral("curva.svg") << false;
    QTest::newRow("PDF") << QStringLiteral("curva.pdf") << false;
  }
  void salvarImagemWritesThePictureTheNameAsks() {
    QFETCH(QString, name);
    QFETCH(bool, png);
    gui::CurveWindow* curve_window = open_curve_of_the_station();
    QVERIFY(curve_window != nullptr);
    const QString path = QString::fromStdString(rig->temp.file(name.toStdString()));
    rig->dialogs.file_answers.push_back(path);

    QTest::mouseClick(&curve_window->save_button(), Qt::LeftButton);

    QCOMPARE(rig->dialogs.file_dialogs.size(), std::size_t{2});
    const ScriptedDialogs::ShownFileDialog& dialog = rig->dialogs.file_dialogs[1];
    QCOMPARE(dialog.parent, curve_window);
    QCOMPARE(dialog.request.mode, gui::FileDialogMode::save);
    QCOMPARE(dialog.request.name_filters,
             (QStringList{QStringLiteral("PNG (*.png) (*.png)"), QStringLiteral("SVG (*.svg) (*.svg)"),
                          QStringLiteral("PDF (*.pdf) (*.pdf)")}));
    QCOMPARE(dialog.request.file_name, QString::fromStdString(rig->temp.file("POSTO.png")));
    QVERIFY(rig->dialogs.boxes.empty());

    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    if (png) {
      QCOMPARE(QImage::fromData(bytes, "PNG").size(), QSize(1000, 700));
    } else if (name.endsWith(QStringLiteral(".pdf"))) {
      QVERIFY(bytes.startsWith("%PDF-"));
    } else {
      QVERIFY(bytes.startsWith("<?xml"));
      QVERIFY(bytes.contains("<svg"));
      QVERIFY(bytes.contains("<title>POSTO.DSC</title>"));
    }
  }

  // The size dialog offers the pixels, millimetres and papers --tamanho
  // takes; the picture has the pixels of the size at the resolution chosen
  // (A5 lying at 150 dpi: 210 and 148 mm / 25.4 x 150 = 1240 x 874).
  void salvarImagemAtAPaperSize() {
    gui::CurveWindow* curve_window = open_curve_of_the_station();
    QVERIFY(curve_window != nullptr);
    const QString path = QString::fromStdString(rig->temp.file("curva.png"));
    rig->dialogs.file_answers.push_back(path);
    rig->dialogs.picture_size_answers.push_back(gui::PictureSizeAnswer{QStringLiteral("A5-paisagem"), 150});

    curve_window->save_button().click();

    QCOMPARE(rig->dialogs.picture_sizes.size(), std::size_t{1});
    const QStringList& sizes = rig->dialogs.picture_sizes[0].sizes;
    QCOMPARE(sizes.value(0), QStringLiteral("1000x700"));
    for (const char* size : {"A4", "A4-paisagem", "A5", "A5-paisagem", "160x100mm"})
      QVERIFY2(sizes.contains(QString::fromUtf8(size)), size);
    QCOMPARE(rig->dialogs.picture_sizes[0].dpi, 96);
    QVERIFY(rig->dialogs.boxes.empty());
    const QImage written(path);
    QCOMPARE(written.size(), QSize(1240, 874));
    QCOMPARE(written.dotsPerMeterX(), 5906);  // 150 dpi
  }

  void salvarImagemSizeCancelledOrRefused() {
    gui::CurveWindow* curve_window = open_curve_of_the_station();
    QVERIFY(curve_window != nullptr);
    const QString path = QString::fromStdString(rig->temp.file("curva.png"));
    rig->dialogs.file_answers = {path, path};
    rig->dialogs.picture_size_answers = {std::nullopt, gui::PictureSizeAnswer{QStringLiteral("A6"), 96}};

    curve_window->save_button().click();
    QVERIFY(rig->dialogs.boxes.empty());
    curve_window->save_button().click();

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    QVERIFY(rig->dialogs.boxes[0].request.text.startsWith(QStringLiteral("tamanho inválido: \"A6\"")));
    QVERIFY(!std::filesystem::exists(path.toStdString()));
  }

  void salvarImagemCancelledOrMisnamed() {
    gui::CurveWindow* curve_window = open_curve_of_the_station();
    QVERIFY(curve_window != nullptr);
    const QString misnamed = QString::fromStdString(rig->temp.file("curva.jpg"));
    rig->dialogs.file_answers.push_back(std::nullopt);
    rig->dialogs.file_answers.push_back(misnamed);

    curve_window->save_button().click();
    QVERIFY(rig->dialogs.boxes.empty());
    curve_window->save_button().click();

    QCOMPARE(rig->dialogs.boxes.size(), std::size_t{1});
    const gui::MessageBoxRequest& box = rig->dialogs.boxes[0].request;
    QCOMPARE(box.caption, QStringLiteral("Curva de Permanência"));
    QCOMPARE(box.text, QStringLiteral("o arquivo do gráfico deve terminar em .png, .svg ou .pdf: ") + misnamed +
                           QLatin1Char('.'));
    QVERIFY(!std::filesystem::exists(rig->temp.file("curva.jpg")));
    QVERIFY(!std::filesystem::exists(rig->temp.file("POSTO.png")));
  }
};

QTEST_MAIN(CurveWindowTest)
#include "curve_window_test.moc"
