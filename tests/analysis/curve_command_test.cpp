// "&Gráfico": the information box while no frequency table exists, and the
// curve of the frequency table handed to the host once one does.
#include "analysis/curve_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/station_file.h"
#include "support/window_fixture.h"

using namespace cp;

namespace {

using platform::Button;

// The host stands in for the user and the screen: answers are queued in it before a command runs,
// and the boxes, errors and curves that come of it are read back afterwards.
class Grafico : public WindowFixture {
 protected:
  // A station file whose March holds the daily flows 5, 5, 3 and 0, its
  // other 368 slots missing; loaded with its daily values.
  void load_station() {
    StationRecord record;
    const double flows[] = {5, 5, 3, 0};
    // Days count from 1 and the array from 0, hence the day - 1.
    for (int day = 1; day <= 4; ++day) record.set_daily(3, day, flows[day - 1]);
    test_support::write_file(fixture("POSTO.DSC"), record.bytes());
    // The path and the Yes have to be queued before Abrir is chosen, since the command asks for
    // them while it runs.
    host.open_answers.push_back(fixture("POSTO.DSC"));
    host.box_answers.push_back(Button::yes);
    ASSERT_TRUE(choose(window.Abrir1));
    // Boxes left by the load are dropped, so that a test counts only those of the commands it
    // chooses next.
    host.boxes.clear();
  }

  // Beyond the box's text and its lone OK button, this checks that no curve reached the host and
  // that the refusal is not reported as an error.
  void expect_only_the_information_box() {
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Calcule a tabela de frequência antes do gráfico.");
    EXPECT_EQ(host.boxes[0].kind, platform::MessageKind::information);
    EXPECT_TRUE(host.boxes[0].buttons.ok);
    EXPECT_FALSE(host.boxes[0].buttons.yes || host.boxes[0].buttons.no || host.boxes[0].buttons.cancel);
    EXPECT_TRUE(host.curves.empty());
    EXPECT_TRUE(host.errors.empty());
  }
};

enum class Step { create, load, frequency };

// The steps run in the order listed, before Gráfico is chosen. The name becomes the test's suffix,
// so it must be unique and hold only letters, digits or underscores.
struct NoTableCase {
  const char* name;
  std::vector<Step> before;
};

class GraficoWithoutTable : public Grafico, public ::testing::WithParamInterface<NoTableCase> {};

TEST_P(GraficoWithoutTable, OnlyTheInformationBox) {
  for (const Step step : GetParam().before) {
    switch (step) {
      case Step::create: application.create_main_window(window); break;
      case Step::load: load_station(); break;
      case Step::frequency: ASSERT_TRUE(choose(window.Frequncia1)); break;
    }
  }
  // The steps may leave boxes of their own, and the check below wants exactly one, that of
  // Gráfico.
  host.boxes.clear();

  EXPECT_TRUE(choose(window.Grafico1));

  expect_only_the_information_box();
}

// The last case shows that a table does not outlive the data it came from: after a second load
// Gráfico asks for the calculation again, though Frequência had already run.
INSTANTIATE_TEST_SUITE_P(
    States, GraficoWithoutTable,
    ::testing::Values(NoTableCase{"BeforeTheCreationHandler", {}},
                      NoTableCase{"AtStartWithResultadoOpenForWriting", {Step::create}},
                      NoTableCase{"AfterALoad", {Step::create, Step::load}},
                      NoTableCase{"AfterALoadThatFollowsAFrequencyTable",
                                  {Step::create, Step::load, Step::frequency, Step::load}}),
    [](const ::testing::TestParamInfo<NoTableCase>& info) { return std::string(info.param.name); });

TEST_F(Grafico, AfterFrequenciaTheHostShowsTheCurveOfTheTable) {
  application.create_main_window(window);
  load_station();
  ASSERT_TRUE(choose(window.Frequncia1));
  // Taken after Frequência and before Gráfico, so that the comparison at the end sees only what
  // Gráfico does.
  const std::string caption = host.caption();

  EXPECT_TRUE(choose(window.Grafico1));

  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(host.errors.empty());
  ASSERT_EQ(host.curves.size(), 1u);
  const ShownCurve& shown = host.curves[0];
  EXPECT_EQ(shown.input_path, fixture("POSTO.DSC"));
  // Flows 5, 5, 3 and 0 make the classes 5, 3 and 0, largest first: the repeated 5 is one class
  // with nobs 2, and a zero flow is an observation, not a missing slot.
  ASSERT_EQ(shown.curve.classes.size(), 3u);
  EXPECT_EQ(shown.curve.classes[0].vazao, 5);
  EXPECT_EQ(shown.curve.classes[0].nobs, 2);
  EXPECT_EQ(shown.curve.classes[2].vazao, 0);
  EXPECT_EQ(shown.curve.summary.observations, 4);
  // 372 is 12 months of 31 slots, so days that no calendar has, such as 30 February, count as
  // missing too.
  EXPECT_EQ(shown.curve.summary.missing_slots, 372 - 4);
  EXPECT_EQ(shown.curve.unit, "");  // a station file does not say
  std::vector<double> percents;
  for (const analysis::ReferenceFlow& flow : shown.curve.reference_flows) percents.push_back(flow.percent);
  EXPECT_EQ(percents, (std::vector<double>{5, 10, 50, 90, 95, 98}));
  EXPECT_EQ(shown.curve.reference_flows[2].vazao, 5);  // Q50: 2 of 4 at 5
  // Flows of 3 or more are 3 of the 4, 75 %, which falls short of 90 %, so Q90 lies in the last
  // class.
  EXPECT_EQ(shown.curve.reference_flows[3].vazao, 0);  // Q90

  // The command changes nothing the grid or the caption show.
  EXPECT_EQ(window.fonte.data_set(), &window.resultado);
  EXPECT_EQ(host.caption(), caption);
  EXPECT_TRUE(window.resultado.read_only());
}

TEST_F(Grafico, FollowsTheLatestFrequencyTable) {
  application.create_main_window(window);
  // A record put straight into the table gives Frequência something to count without any file,
  // which is why the first curve's input path is empty.
  window.Frequencia.append_record({4.0});
  ASSERT_TRUE(choose(window.Frequncia1));
  ASSERT_TRUE(choose(window.Grafico1));
  load_station();
  ASSERT_TRUE(choose(window.Frequncia1));

  ASSERT_TRUE(choose(window.Grafico1));

  ASSERT_EQ(host.curves.size(), 2u);
  EXPECT_EQ(host.curves[0].curve.classes.size(), 1u);
  EXPECT_EQ(host.curves[0].input_path, "");
  EXPECT_EQ(host.curves[1].curve.classes.size(), 3u);
}

// What decides between box and curve is whether Frequência has run, not whether it found any flow.
TEST_F(Grafico, AnEmptyFrequencyTableIsStillACurve) {
  application.create_main_window(window);
  ASSERT_TRUE(choose(window.Frequncia1));

  EXPECT_TRUE(choose(window.Grafico1));

  ASSERT_EQ(host.curves.size(), 1u);
  EXPECT_TRUE(host.curves[0].curve.classes.empty());
  EXPECT_EQ(host.curves[0].curve.summary.observations, 0);
}

}  // namespace
