#include "input/open_input.h"

#include <algorithm>
#include <cctype>

#include "common/path_text.h"

using platform::Button;
using platform::ButtonSet;
using platform::MessageKind;

namespace open_input {
namespace {

std::string upper_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

bool is_series_file(const std::string& path) {
  const std::string extension = upper_case(common::extension_of(path));
  return extension == ".DSC" || extension == ".DES";
}

Loader choose_loader(platform::Host& host, platform::FileSystem& files, const std::string& path) {
  if (!files.is_existing_file(path)) {
    host.message_box("Arquivo " + path + "\r" + missing_file_tail, MessageKind::error, ButtonSet::ok_only());
    return Loader::none;
  }
  const std::string extension = upper_case(common::extension_of(path));
  if (extension == ".DSC") {
    const Button answer = host.message_box(daily_question, MessageKind::confirmation, ButtonSet::yes_no_cancel());
    if (answer == Button::yes) return Loader::station_daily;
    if (answer == Button::no) return Loader::station_monthly;
    return Loader::none;
  }
  if (extension == ".TXT") return Loader::plain_text;
  if (extension == ".DES") return Loader::text_series;
  host.message_box("Arquivo " + path + "\r" + unknown_type_tail, MessageKind::error, ButtonSet::ok_only());
  return Loader::none;
}

}  // namespace open_input
