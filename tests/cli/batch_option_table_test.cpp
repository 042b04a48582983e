// The table of the batch front end's options: every option takes its text
// to a place of its own, the options an option only goes with are options
// of the table, the usage's examples are taken by the rows' checks, and the
// usage lists every option once, in the table's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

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

// The text `given` holds for `option`, a row of the table.
const std::optional<std::string>& text_of(const cli::BatchArguments& given, const cli::BatchOption& option) {
  return given.texts.at(static_cast<std::size_t>(&option - cli::batch_option_table().data()));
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
    EXPECT_EQ(option.value == nullptr, option.take == nullptr);
    EXPECT_EQ(option.value == nullptr, option.set != nullptr);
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
        EXPECT_EQ(text_of(given, first), "1");
      }
      if (second.value) {
        EXPECT_EQ(text_of(given, second), "2");
      }
      if (!first.value && !second.value) {
        cli::BatchArguments alone = taken({first.name});
        EXPECT_FALSE(text_of(alone, second));
      }
    }
}

TEST(BatchOptionTable, TakesInputsAndAliases) {
  const cli::BatchArguments given = taken({"-h", "a.DSC", "-", "", "--", "--csv", "-o"});
  cli::BatchOptions options;
  set_flags(given, options);
  EXPECT_TRUE(options.help);
  EXPECT_EQ(given.inputs, (std::vector<std::string>{"a.DSC", "-", "", "--csv", "-o"}));
  const auto table = cli::batch_option_table();
  const auto csv = std::find_if(table.begin(), table.end(), [](const cli::BatchOption& option) {
    return option.name == std::string("--csv");
  });
  ASSERT_TRUE(csv != table.end());
  EXPECT_FALSE(text_of(given, *csv));
}

// A name misspelt in an option's only_with would refuse the option with
// any other: each name is another option of the table, the option alone is
// refused in the table's words, and beside any one of those it is not.
TEST(BatchOptionTable, AnOptionGoesWithTheOptionsItNames) {
  const auto table = cli::batch_option_table();
  const auto named = [&table](const std::string& name) {
    return std::find_if(table.begin(), table.end(), [&name](const cli::BatchOption& option) { return name == option.name; });
  };
  const auto arguments = [](const cli::BatchOption& option) {
    std::vector<std::string> given = {option.name};
    if (option.value) given.push_back("x");
    return given;
  };
  for (const cli::BatchOption& option : table) {
    if (!option.only_with) continue;
    SCOPED_TRACE(option.name);
    const std::string refusal = std::string("a opção ") + option.name + " só vale com " + option.only_with;
    EXPECT_EQ(option_without_its_others(taken(arguments(option))), refusal);
    const std::vector<std::string> others = cli::names_in(option.only_with);
    EXPECT_FALSE(others.empty());
    for (const std::string& other : others) {
      SCOPED_TRACE(other);
      const auto found = named(other);
      ASSERT_TRUE(found != table.end()) << other << " is not an option of the table";
      EXPECT_NE(&*found, &option);
      std::vector<std::string> both = arguments(option);
      for (const std::string& argument : arguments(*found)) both.push_back(argument);
      EXPECT_NE(option_without_its_others(taken(both)), refusal);
    }
  }
}

// The usage's examples, each command line as a shell passes it (lines
// ending in a backslash continued, double quotes removed), are taken by the rows'
// checks and go together: a check that refused a value the usage shows
// would fail here.
TEST(BatchOptionTable, TakesTheUsagesExamples) {
  const std::string usage = cli::batch_usage();
  std::istringstream lines(usage.substr(usage.find("\nExemplos:\n") + 1));
  std::string line, command;
  std::vector<std::string> commands;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    command += line;
    if (command.ends_with("\\")) {
      command.pop_back();
      continue;
    }
    commands.push_back(command);
    command.clear();
  }
  ASSERT_FALSE(commands.empty());
  for (const std::string& text : commands) {
    SCOPED_TRACE(text);
    std::istringstream words(text);
    std::string word;
    words >> word;
    EXPECT_EQ(word, "curva-permanencia-cli");
    std::vector<std::string> arguments;
    while (words >> word) {
      std::erase(word, '"');
      arguments.push_back(word);
    }
    const cli::BatchArguments given = taken(arguments);
    cli::BatchOptions options;
    set_flags(given, options);
    EXPECT_EQ(take_values(given, options), std::nullopt);
    EXPECT_EQ(option_without_its_others(given), std::nullopt);
  }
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
