// The name a chart gives a series, in its title and in a comparison's
// legend: the station as a report names it, "58110000 – ROSEIRA (Rio
// Paraíba do Sul)", from what its file says of it; else the input's file
// name, without its folders or the zip it came from. UTF-8 throughout.
#pragma once

#include <string>
#include <string_view>

#include "analysis/import_facts.h"

namespace cp::output::chart_title_text {

// The file name of `input_path`, as the batch front end and the window
// name an input: the text after the last "/" of the member of a zip
// ("dados.zip:pasta/vazoes.csv" and "a/d.zip:12345.zip:vazoes.csv" give
// "vazoes.csv"), else of the path ("a/b/POSTO.DSC" gives "POSTO.DSC").
std::string input_title(std::string_view input_path);

// The code and the name of the station joined by " – " (an en dash), then
// " (" + the river + ")" when the file names it; the code or the name alone
// when the file gives one of them only; input_title(input_path) when it
// gives neither.
std::string station_title(const analysis::ImportFacts& facts, std::string_view input_path);

}  // namespace cp::output::chart_title_text
