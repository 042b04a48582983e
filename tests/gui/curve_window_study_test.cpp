// "Relatório do estudo..." in the curve's window: the save dialog over the
// window proposing the input's name with .estudo.pdf, the A4 dossier of the
// series shown written where it is answered (read back with pdftotext):
// for an import every page, for a station file those without dates and why
// the others are absent; cancelling writes nothing, and a load that takes
// the curve out disables the button.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <array>
#include <chrono>
#include <cstdio>

#include "gui/desktop_run.h"
#include "input/day_text.h"
#include "window_rig.h"

using namespace cp;

namespace {

// Fifteen years of dates and flows, 2001-2015, each year rising from its own
// start a_k + d/10 on its day d, so that every year has a 7-day minimum.
std::string fifteen_years() {
  std::string text = "data;vazao\n";
  for (int k = 0; k < 15; ++k) {
    const std::chrono::year year{2001 + k};
    const std::chrono::sys_days first{year / 1 / 1};
    const std::chrono::sys_days next{(year + std::chrono::years(1)) / 1 / 1};
    for (std::chrono::sys_days day = first; day < next; day += std::chrono::days(1))
      text += input::dated::iso_date_text(day) + ";" + std::to_string(5 + (k * 7) % 11 + (day - first).count() / 10) +
              "\n";
  }
  return text;
}

// The text of the PDF at `path`, every run of blanks one blank.
QString pdf_text(const QString& path) {
  std::string text;
  FILE* pipe = popen(("pdftotext '" + path.toStdString() + "' -").c_str(), "r");
  if (pipe == nullptr) return {};
  std::array<char, 4096> buffer;
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), got);
  pclose(pipe);
  return QString::fromStdString(text).simplified();
}

}  // namespace

class CurveWindowStudyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowRig> rig;

  gui::CurveWindow* open_curve_of(const QString& input, bool station_file) {
    rig->start();
    rig->dialogs.file_answers.push_back(input);
    if (station_file) {
      rig->dialogs.box_answers.push_back(platform::Button::yes);
      rig->choose("Abrir1");
    } else {
      rig->dialogs.import_answers.push_back(click_ok);
      rig->choose("Importar1");
    }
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

  void anImportsDossierHasEveryPage() {
    gui::CurveWindow* window = open_curve_of(rig->fixture("serie.csv", fifteen_years()), false);
    QVERIFY(window != nullptr);
    QVERIFY(window->study_button().isEnabled());
    const QString path = QString::fromStdString(rig->temp.file("estudo.pdf"));
    rig->dialogs.file_answers.push_back(path);
    const std::size_t dialogs_before = rig->dialogs.file_dialogs.size();

    QTest::mouseClick(&window->study_button(), Qt::LeftButton);

    QCOMPARE(rig->dialogs.file_dialogs.size(), dialogs_before + 1);
    const ScriptedDialogs::ShownFileDialog& dialog = rig->dialogs.file_dialogs.back();
    QCOMPARE(dialog.parent, window);
    QCOMPARE(dialog.request.mode, gui::FileDialogMode::save);
    QCOMPARE(dialog.request.file_name, QString::fromStdString(rig->temp.file("serie.estudo.pdf")));
    QVERIFY(rig->dialogs.boxes.empty());
    const QString text = pdf_text(path);
    for (const char* part : {"Estudo de permanência e vazões mínimas", "serie.csv", "Série diária",
                             "Curva de permanência", "Curvas mensais", "Mínimas anuais de 7 dias",
                             "Vazões mínimas Q7,10 (7 dias, 10 anos)", "log-pearson III", "2001-01-01 a 2015-12-31"})
      QVERIFY2(text.contains(QString::fromUtf8(part)), part);
  }

  void aStationFilesDossierSaysWhyPagesAreAbsent() {
    gui::CurveWindow* window = open_curve_of(rig->fixture("POSTO.DSC", station_file()), true);
    QVERIFY(window != nullptr);
    const QString path = QString::fromStdString(rig->temp.file("posto.pdf"));
    rig->dialogs.file_answers.push_back(path);

    QTest::mouseClick(&window->study_button(), Qt::LeftButton);

    const QString text = pdf_text(path);
    QVERIFY2(text.contains(QStringLiteral("Os arquivos .DSC e .DES não têm datas")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Curva de permanência")));
    QVERIFY(!text.contains(QStringLiteral("Série diária")));
  }

  void cancellingWritesNothingAndALoadDisablesTheButton() {
    gui::CurveWindow* window = open_curve_of(rig->fixture("POSTO.DSC", station_file()), true);
    QVERIFY(window != nullptr);
    rig->dialogs.file_answers.push_back(std::nullopt);
    QTest::mouseClick(&window->study_button(), Qt::LeftButton);
    QVERIFY(!QFile::exists(QString::fromStdString(rig->temp.file("POSTO.estudo.pdf"))));

    rig->load_station_file();
    QVERIFY(!window->study_button().isEnabled());
  }
};

QTEST_MAIN(CurveWindowStudyTest)
#include "curve_window_study_test.moc"
