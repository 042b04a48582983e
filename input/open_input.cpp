/*
 * Picks the loader for a file from its existence and extension alone, never from its content.
 * loader_by_extension answers with a loader or a refusal text and shows nothing, while
 * choose_loader adds the message boxes. It passes daily as a provisional choice, so a
 * station_daily answer means only that the file is a .DSC and the user must still be asked.
 */
#include "input/open_input.h"

#include <algorithm>
#include <cctype>

#include "common/path_text.h"

namespace cp::input {

using platform::Button;
using platform::ButtonSet;
using platform::MessageKind;
using msdhd::StationValues;

}  // namespace cp::input

namespace cp::input::open_input {
namespace {

// Taking each char as unsigned keeps the bytes of accented letters from reaching toupper as
// negative values, which is undefined.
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

Loader loader_by_extension(platform::FileSystem& files, const std::string& path, StationValues station_values,
                           std::string& refusal) {
  // choose_loader tells a refusal by this text not being empty, so one left from an earlier call
  // must go.
  refusal.clear();
  if (!files.is_existing_file(path)) {
    refusal = "Arquivo " + path + "\r" + missing_file_tail;
    return Loader::none;
  }
  const std::string extension = upper_case(common::extension_of(path));
  if (extension == ".DSC")
    return station_values == StationValues::daily ? Loader::station_daily : Loader::station_monthly;
  if (extension == ".TXT") return Loader::plain_text;
  if (extension == ".DES") return Loader::text_series;
  refusal = "Arquivo " + path + "\r" + unknown_type_tail;
  return Loader::none;
}

Loader choose_loader(platform::Host& host, platform::FileSystem& files, const std::string& path) {
  std::string refusal;
  const Loader loader = loader_by_extension(files, path, StationValues::daily, refusal);
  if (!refusal.empty()) {
    host.message_box(refusal, MessageKind::error, ButtonSet::ok_only());
    return Loader::none;
  }
  if (loader != Loader::station_daily) return loader;
  const Button answer = host.message_box(daily_question, MessageKind::confirmation, ButtonSet::yes_no_cancel());
  if (answer == Button::yes) return Loader::station_daily;
  if (answer == Button::no) return Loader::station_monthly;
  return Loader::none;
}

}  // namespace cp::input::open_input
