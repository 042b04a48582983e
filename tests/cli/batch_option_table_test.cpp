// The table of the batch front end's options: every option takes its text
// to a place of its own, and the usage lists every option once, in the
// table's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cli/batch_option_table.h"
#include "cli/batch_options.h"

namespace {

BatchArguments taken(const std::vector<std::string>& arguments) {
  auto given = take_batch_arguments(arguments);
  if (auto* reason = std::get_if<std::string>(&given)) ADD_FAILURE() << *reason;
  return std::get_if<BatchArguments>(&given) ? std::get<BatchArguments>(std::move(given)) : BatchArguments();
}

// The text `given` holds for `option`, a row of the table.
const std::optional<std::string>& text_of(const BatchArguments& given, const BatchOption& option) {
  return given.given.at(static_cast<std::size_t>(&option - batch_option_table().data()));
}

// Two options writing one place would make the second "given twice", or a
// flag set another's: each is taken alone and beside every other.
TEST(BatchOptionTable, EveryOptionHasAPlaceOfItsOwn) {
  const auto table = batch_option_table();
  std::set<std::string> names;
  for (const BatchOption& option : table) {
    SCOPED_TRACE(option.name);
    EXPECT_TRUE(names.insert(option.name).second);
    if (option.alias) {
      EXPECT_TRUE(names.insert(option.alias).second);
    }
    EXPECT_TRUE(option.help && *option.help);
    EXPECT_EQ(option.value == nullptr, option.take == nullptr);
    EXPECT_EQ(option.value == nullptr, option.set != nullptr);
    EXPECT_EQ(option.value == nullptr, option.missing == nullptr);
  }
  for (const BatchOption& first : table)
    for (const BatchOption& second : table) {
      if (&first == &second) continue;
      SCOPED_TRACE(std::string(first.name) + " " + second.name);
      std::vector<std::string> arguments = {first.name};
      if (first.value) arguments.push_back("1");
      arguments.push_back(second.name);
      if (second.value) arguments.push_back("2");
      BatchArguments given = taken(arguments);
      if (first.value) {
        EXPECT_EQ(text_of(given, first), "1");
      }
      if (second.value) {
        EXPECT_EQ(text_of(given, second), "2");
      }
      if (!first.value && !second.value) {
        BatchArguments alone = taken({first.name});
        EXPECT_FALSE(text_of(alone, second));
      }
    }
}

TEST(BatchOptionTable, TakesInputsAndAliases) {
  const BatchArguments given = taken({"-h", "a.DSC", "-", "", "--", "--csv", "-o"});
  BatchOptions options;
  set_flags(given, options);
  EXPECT_TRUE(options.help);
  EXPECT_EQ(given.inputs, (std::vector<std::string>{"a.DSC", "-", "", "--csv", "-o"}));
  const auto table = batch_option_table();
  const auto csv = std::find_if(table.begin(), table.end(), [](const BatchOption& option) {
    return option.name == std::string("--csv");
  });
  ASSERT_TRUE(csv != table.end());
  EXPECT_FALSE(text_of(given, *csv));
}

// The usage names each option of the table, with its value, at the start
// of a line of the option list, in the table's order; every option but
// --help and --version is in the synopsis.
TEST(BatchOptionTable, TheUsageListsEveryOption) {
  const std::string usage = batch_usage();
  const std::string synopsis = usage.substr(0, usage.find("\n\n"));
  std::size_t after = usage.find("\n\n");
  for (const BatchOption& option : batch_option_table()) {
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
