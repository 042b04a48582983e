#include "cli/batch_inputs.h"

#include "input/dated_file.h"
#include "input/open_input.h"
#include "platform/errors.h"

namespace cp::cli {

namespace {

// True when `path` is an existing file that opens as a zip archive; false
// also when it cannot be read.
bool is_zip_file(platform::FileSystem& files, const std::string& path) {
  if (!files.is_existing_file(path)) return false;
  try {
    return input::dated::is_zip_file(files, path);
  } catch (const platform::Error&) {
    return false;
  }
}

// The source of an existing file named whole, by its content.
InputSource whole_file_source(platform::FileSystem& files, const std::string& input) {
  try {
    const std::optional<input::dated::Format> format = input::dated::dated_format(files, input);
    return {input, {}, format.has_value(), format == input::dated::Format::zip};
  } catch (const platform::Error&) {
    return {input, {}, false};
  }
}

// The source of an input that names no existing file: "ZIP:member", else
// the input for "A&brir" to say why it cannot read it.
InputSource member_source(platform::FileSystem& files, const std::string& input) {
  for (std::size_t colon = input.find(':'); colon != std::string::npos; colon = input.find(':', colon + 1)) {
    const std::string zip = input.substr(0, colon);
    if (colon + 1 < input.size() && is_zip_file(files, zip)) return {zip, input.substr(colon + 1), true, true};
  }
  return {input, {}, false};
}

}  // namespace

bool is_legacy_input(const std::string& input) { return input::open_input::is_series_file(input); }

InputSource input_source(platform::FileSystem& files, const std::string& input) {
  if (is_legacy_input(input)) return {input, {}, false};
  if (files.is_existing_file(input)) return whole_file_source(files, input);
  return member_source(files, input);
}

std::string input_file(platform::FileSystem& files, const std::string& input) {
  if (is_legacy_input(input) || files.is_existing_file(input)) return input;
  return member_source(files, input).path;
}

std::string no_such_member_text(const std::string& file, const std::string& member) {
  return file + ": não há " + member + " no zip";
}

input::dated::SeriesText read_zip_member(input::zip_archive::OpenZips& zips, const std::string& zip, const std::string& member) {
  std::optional<input::dated::SeriesText> text = input::dated::read_listed_series_text(zips, zip, member);
  if (!text) throw platform::Error(no_such_member_text(zip, member));
  return std::move(*text);
}

std::vector<std::string> expand_zip_inputs(platform::FileSystem& files, const std::vector<std::string>& inputs) {
  std::vector<std::string> expanded;
  for (const std::string& input : inputs) {
    std::vector<std::string> members;
    if (!is_legacy_input(input) && is_zip_file(files, input)) {
      try {
        members = input::dated::series_names(files, input);
      } catch (const platform::Error&) {
      }
    }
    if (members.size() < 2) {
      expanded.push_back(input);
      continue;
    }
    for (const std::string& member : members) expanded.push_back(input + ':' + member);
  }
  return expanded;
}

}  // namespace cp::cli
