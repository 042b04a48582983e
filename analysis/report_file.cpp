/*
 * Proposes names for the report and writes it as text. The writer walks the frequency table from
 * its first record, one line per class, between a header naming the input and two closing counts.
 * The text goes to a partial file that takes the report's name only at the final commit.
 */
#include "analysis/report_file.h"

#include "analysis/report_format.h"
#include "common/latin1_text.h"
#include "common/path_text.h"
#include "platform/files/partial_file.h"
#include "platform/numbers/real48_store.h"
#include "platform/files/text_file.h"

namespace report_file {

std::string proposed_name(std::string_view input_path) {
  return common::change_extension(common::file_name_part(input_path), extension);
}

std::string proposed_import_name(std::string_view path, std::string_view member) {
  // With no colon, find_last_of gives npos and npos + 1 is 0, so the whole member is kept;
  // "a.zip:b.txt" gives "b.txt".
  const std::string_view own_file = member.empty() ? path : member.substr(member.find_last_of(':') + 1);
  const bool named_txt = common::upper_case_letters(common::extension_of(own_file)) == ".TXT";
  return common::output_stem(path, member) + (named_txt ? import_txt_extension : extension);
}

}  // namespace report_file

// Moves the table's cursor and leaves it at the end.
void report_file::write_report(platform::FileSystem& files, const std::string& report_path,
                               const std::string& input_path, platform::Table& frequency_table,
                               const platform::Table& observations) {
  frequency_table.first();
  const int vazao = frequency_table.field_index("Vazao");
  const int nobs = frequency_table.field_index("nobs");
  const int frel = frequency_table.field_index("frel");
  const int facu = frequency_table.field_index("facu");

  // Created after the field lookups, so a missing field raises before any output is begun.
  platform::PartialFile partial(files, report_path);
  platform::TextWriter report(partial.file());
  report.write(report_file::input_line);
  report.write(common::latin1_from_utf8(input_path));
  report.end_line();
  report.end_line();
  report.write(report_file::column_header);
  report.end_line();
  while (!frequency_table.eof()) {
    const long double flow = platform::store_real48(frequency_table.as_float(vazao));
    const std::int32_t count = frequency_table.as_integer(nobs);
    const long double relative = platform::store_real48(frequency_table.as_float(frel));
    const long double cumulative = platform::store_real48(frequency_table.as_float(facu));
    // The widths are minimums: a longer number is written whole and shifts the columns after it.
    report.write(report_format::format_class_line(flow, count, relative, cumulative));
    report.end_line();
    frequency_table.next();
  }
  report.end_line();
  report.write(report_file::classes_line);
  report.write(report_format::format_integer(frequency_table.record_count(), 0));
  report.end_line();
  report.write(report_file::observations_line);
  // Counts the records of `observations`, not the sum of nobs; width 0 means no padding.
  report.write(report_format::format_integer(observations.record_count(), 0));
  report.end_line();
  // Closed before the commit, so the rename acts on a finished file; an exception earlier skips
  // the commit.
  report.close();
  partial.commit();
}
