// The manual page of the batch front end against the table of its options
// (cli/batch_option_table.h): its OPTIONS section has one item for each
// option, in the table's order and in the subsection of the option's group,
// naming the option, its other name and its value as the usage does, and
// opening with the first line of the option's help. The page is written
// apart, as a manual reads, saying more than --help; this keeps the two in
// step.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/batch_option_table.h"

using namespace cp;

namespace {

// A line of roff as a reader sees it: the escapes of the page turned into
// their characters, a font request's words in their fonts (joined by
// spaces, or run together for the alternating ones: .BR, .IR ...).
std::string plain_line(const std::string& line) {
  std::string words;
  bool alternating = false;
  std::string text = line;
  if (!line.empty() && line[0] == '.') {
    const std::string request = line.substr(1, line.find(' ') - 1);
    alternating = request == "BI" || request == "BR" || request == "IB" || request == "IR" || request == "RB" ||
                  request == "RI";
    if (request != "B" && request != "I" && !alternating) return "";
    text = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
  }
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' && !line.empty() && line[0] == '.') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted && !line.empty() && line[0] == '.') {
      if (!alternating) out += ' ';
    } else if (c == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      if (next == '-') out += '-';
      else if (next == 'f') ++i;  // a font change
      else if (next == 'c') out += '\x01';  // no space before the next line
      else if (next == '(') {
        const std::string name = text.substr(i + 1, 2);
        i += 2;
        out += name == ">=" ? "≥" : name == "dq" ? "\"" : name == "mu" ? "×" : "?";
      } else if (next == '[') {
        const std::size_t end = text.find(']', i);
        out += text.substr(i + 1, end - i - 1) == "pc" ? "·" : "?";
        i = end;
      } else {
        out += next;
      }
    } else {
      out += c;
    }
  }
  return out;
}

// The words of `text` with every run of spaces one space and no double
// quotes (the usage quotes what the page sets in bold).
std::string words(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '"') continue;
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// An item of the page's OPTIONS section.
struct Item {
  std::vector<std::string> names;
  std::string value;
  std::string text;        // the paragraph's words
  std::string subsection;  // the .SS it is under; empty for none
};

std::vector<Item> option_items(std::istream& page) {
  std::vector<Item> items;
  std::string line, subsection;
  bool in_options = false, tag_next = false, in_item = false;
  while (std::getline(page, line)) {
    if (line.starts_with(".SH")) {
      in_options = line == ".SH OPÇÕES";
      in_item = false;
      continue;
    }
    if (!in_options) continue;
    if (line.starts_with(".SS")) {
      subsection = plain_line(".B " + line.substr(4));
      in_item = false;
    } else if (line == ".TP") {
      tag_next = true;
    } else if (tag_next) {
      tag_next = false;
      in_item = true;
      Item item;
      item.subsection = subsection;
      std::istringstream tag(plain_line(line));
      std::string word;
      while (tag >> word) {
        const bool more = word.ends_with(',');
        item.names.push_back(more ? word.substr(0, word.size() - 1) : word);
        if (!more) break;
      }
      std::getline(tag >> std::ws, item.value);
      items.push_back(item);
    } else if (line.starts_with(".PP")) {
      in_item = false;
    } else if (in_item) {
      std::string& text = items.back().text;
      if (!text.empty() && text.back() == '\x01')
        text.pop_back();
      else if (!text.empty())
        text += ' ';
      text += plain_line(line);
    }
  }
  for (Item& item : items) item.text = words(item.text);
  return items;
}

// The text with "@PROJECT_VERSION@" as CMake fills it in.
std::string filled_in(std::string text) {
  const std::string mark = "@PROJECT_VERSION@";
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), CP_PROJECT_VERSION);
  return text;
}

TEST(BatchManualPage, HasAnItemForEachOptionOfTheTable) {
  std::ifstream file(CP_CLI_MANUAL_PAGE);
  ASSERT_TRUE(file) << CP_CLI_MANUAL_PAGE;
  std::stringstream page(filled_in(std::string(std::istreambuf_iterator<char>(file), {})));
  std::vector<Item> items = option_items(page);
  // "--" ends the options: the parser knows it, not the table.
  std::erase_if(items, [](const Item& item) { return item.names == std::vector<std::string>{"--"}; });

  const auto table = cli::batch_option_table();
  ASSERT_EQ(items.size(), table.size());
  std::string heading;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const cli::BatchOption& option = table[i];
    const Item& item = items[i];
    SCOPED_TRACE(option.name);
    if (option.heading) heading = option.heading;
    std::vector<std::string> names = {option.name};
    if (option.alias) names.push_back(option.alias);
    EXPECT_EQ(item.names, names);
    EXPECT_EQ(item.value, option.value ? option.value : "");
    if (heading.empty())
      EXPECT_EQ(item.subsection, "");
    else
      EXPECT_TRUE(!item.subsection.empty() && heading.starts_with(item.subsection)) << item.subsection;
    std::string first = option_help(option);
    first = words(first.substr(0, first.find('\n')));
    first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
    EXPECT_TRUE(item.text.starts_with(first)) << item.text << "\ndoes not start with\n" << first;
  }
}

}  // namespace
