// The table of the batch front end's options: every option takes its text
// to a place of its own, and the usage lists every option once, in the
// table's order.
#include <gtest/gtest.h>

#include <set>

#include "cli/batch_option_table.h"
#include "cli/batch_options.h"

using namespace cp;

namespace {

cli::BatchArguments taken(const std::vector<std::string>& arguments) {
  auto given = cli::take_batch_arguments(arguments);
  if (auto* reason = std::get_if<std::string>(&given)) ADD_FAILURE() << *reason;
  return std::get_if<cli::BatchArguments>(&given) ? std::get<cli::BatchArguments>(std::move(given))
                                                  : cli::BatchArguments();
}

// Two options writing one place would make the second "given twice", or a
// flag set another's: each is taken alone and beside every other.
TEST(BatchOptionTable, EveryOptionHasAPlaceOfItsOwn) {
  const auto table = cli::batch_option_table();
  std::set<std::string> names;
  for (const cli::BatchOption& option : table) {
    SCOPED_TRACE(option.name);
    EXPECT_TRUE(names.insert(option.name).second);
    if (option.alias) {
      EXPECT_TRUE(names.insert(option.alias).second);
    }
    EXPECT_TRUE(option.help && *option.help);
    EXPECT_EQ(option.value == nullptr, option.text == nullptr);
    EXPECT_EQ(option.value == nullptr, option.flag != nullptr);
    EXPECT_EQ(option.value == nullptr, option.missing == nullptr);
  }
  for (const cli::BatchOption& first : table)
    for (const cli::BatchOption& second : table) {
      if (&first == &second) continue;
      SCOPED_TRACE(std::string(first.name) + " " + second.name);
      std::vector<std::string> arguments = {first.name};
      if (first.value) arguments.push_back("1");
      arguments.push_back(second.name);
      if (second.value) arguments.push_back("2");
      cli::BatchArguments given = taken(arguments);
      if (first.value) {
        EXPECT_EQ(first.text(given), "1");
      }
      if (second.value) {
        EXPECT_EQ(second.text(given), "2");
      }
      if (!first.value && !second.value) {
        cli::BatchArguments alone = taken({first.name});
        EXPECT_FALSE(second.flag(alone));
      }
    }
}

TEST(BatchOptionTable, TakesInputsAndAliases) {
  const cli::BatchArguments given = taken({"-h", "a.DSC", "-", "", "--", "--csv", "-o"});
  EXPECT_TRUE(given.help);
  EXPECT_EQ(given.inputs, (std::vector<std::string>{"a.DSC", "-", "", "--csv", "-o"}));
  EXPECT_FALSE(given.csv);
}

// The usage names each option of the table, with its value, at the start
// of a line of the option list, in the table's order; every option but
// --help and --version is in the synopsis.
TEST(BatchOptionTable, TheUsageListsEveryOption) {
  const std::string usage = cli::batch_usage();
  const std::string synopsis = usage.substr(0, usage.find("\n\n"));
  std::size_t after = usage.find("\n\n");
  for (const cli::BatchOption& option : cli::batch_option_table()) {
    SCOPED_TRACE(option.name);
    const std::string named = std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
    const std::size_t at = usage.find("\n  " + named + (named.size() < 18 ? " " : "\n"), after);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) after = at;
    if (option.name != std::string("--help") && option.name != std::string("--version")) {
      std::string item = "[";
      item += option.name;
      item += option.value ? " " : "]";
      EXPECT_NE(synopsis.find(item), std::string::npos);
    }
  }
}

}  // namespace
