// The name a chart gives a series: the station's code, name and river as
// its file gives them, else the input's file name without its folders or
// the zips it came from.
#include "output/chart_title_text.h"

#include <gtest/gtest.h>

using namespace cp;

namespace {

TEST(ChartTitleText, StationOrFileName) {
  struct Case {
    const char* code;
    const char* name;
    const char* river;
    const char* input;
    const char* title;
  };
  const Case cases[] = {
      {"58110000", "ROSEIRA", "Rio Paraíba do Sul", "a/vazoes.csv", "58110000 – ROSEIRA (Rio Paraíba do Sul)"},
      {"58110000", "ROSEIRA", "", "a/vazoes.csv", "58110000 – ROSEIRA"},
      {"6335020", "", "RHINE RIVER", "b/6335020_Q_Day.Cmd.txt", "6335020 (RHINE RIVER)"},
      {"", "ROSEIRA", "", "vazoes.csv", "ROSEIRA"},
      {"", "", "Rio Paraíba do Sul", "pasta/vazoes.csv", "vazoes.csv"},
      {"", "", "", "/dados/58110000.zip:vazoes_C_58110000.csv", "vazoes_C_58110000.csv"},
      {"", "", "", "d.ZIP:12345.zip:pasta/vazoes_1.txt", "vazoes_1.txt"},
      {"", "", "", "a:b/POSTO.csv", "POSTO.csv"},
      {"", "", "", "POSTO.DSC", "POSTO.DSC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    analysis::ImportFacts facts;
    facts.station_code = c.code;
    facts.station_name = c.name;
    facts.river = c.river;
    EXPECT_EQ(output::chart_title_text::station_title(facts, c.input), c.title);
  }
  EXPECT_EQ(output::chart_title_text::input_title("x/y/POSTO.DSC"), "POSTO.DSC");
}

}  // namespace
