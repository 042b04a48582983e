#include "analysis/curve_csv.h"

#include <charconv>

#include "analysis/curve_summary_text.h"
#include "platform/files/partial_file.h"

namespace curve_csv {
namespace {

// The lines are gathered and written out in pieces of about this size.
constexpr std::size_t write_chunk = std::size_t{64} << 10;

}  // namespace

std::string number_text(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string class_line(const FrequencyClass& c) {
  // The table's reals are six-byte reals: each has the text the summary
  // gives a flow, so a flow reads the same in both.
  using curve_summary_text::flow_text;
  return flow_text(c.vazao) + ';' + std::to_string(c.nobs) + ';' + flow_text(c.frel) + ';' + flow_text(c.facu) +
         '\n';
}

void write_curve_csv(platform::FileSystem& files, const std::string& path,
                     std::span<const FrequencyClass> classes) {
  platform::PartialFile partial(files, path);
  platform::File& file = partial.file();
  std::string pending = std::string(header) + '\n';
  for (const FrequencyClass& c : classes) {
    pending += class_line(c);
    if (pending.size() >= write_chunk) {
      file.write(pending.data(), pending.size());
      pending.clear();
    }
  }
  file.write(pending.data(), pending.size());
  partial.commit();
}

}  // namespace curve_csv
