#include "output/curve_csv.h"


#include "common/real48_text.h"
#include "platform/files/partial_file.h"
#include "platform/numbers/real48_store.h"

namespace cp::output::curve_csv {
namespace {

// The lines are gathered and written out in pieces of about this size.
constexpr std::size_t write_chunk = std::size_t{64} << 10;

}  // namespace

std::string flow_text(long double flow) {
  return common::real48_text(static_cast<double>(platform::store_real48(flow)));
}

std::string class_line(const analysis::FrequencyClass& c, CsvForm form) {
  // The table's reals are six-byte reals: each has the text the summary
  // gives a flow, so a flow reads the same in both.
  const auto real = [form](long double value) {
    return csv_form::number_field(flow_text(value), form);
  };
  return real(c.vazao) + ';' + std::to_string(c.nobs) + ';' + real(c.frel) + ';' + real(c.facu) +
         std::string(csv_form::line_end(form));
}

std::string curve_csv_text(std::span<const analysis::FrequencyClass> classes, CsvForm form) {
  std::string text = csv_form::first_line(header, form);
  for (const analysis::FrequencyClass& c : classes) text += class_line(c, form);
  return text;
}

void write_curve_csv(platform::FileSystem& files, const std::string& path,
                     std::span<const analysis::FrequencyClass> classes, CsvForm form) {
  platform::PartialFile partial(files, path);
  platform::File& file = partial.file();
  std::string pending = csv_form::first_line(header, form);
  for (const analysis::FrequencyClass& c : classes) {
    pending += class_line(c, form);
    if (pending.size() >= write_chunk) {
      file.write(pending.data(), pending.size());
      pending.clear();
    }
  }
  file.write(pending.data(), pending.size());
  partial.commit();
}

}  // namespace cp::output::curve_csv
