/*
 * Names the report and writes it, to memory or to disk. Both ways go through the write_lines
 * template, so the text from report_text and the file from write_report have the same layout. The
 * overload that takes tables only gathers the classes and the record count, then calls the other
 * one. On disk the text goes to a partial file that is committed last.
 */
#include "output/report_file.h"

#include <string_view>
#include <vector>

#include "common/latin1_text.h"
#include "common/path_text.h"
#include "output/report_format.h"
#include "platform/files/partial_file.h"
#include "platform/files/text_file.h"
#include "platform/numbers/real48_store.h"

namespace cp::output::report_file {

std::string proposed_name(std::string_view input_path) {
  return common::change_extension(common::file_name_part(input_path), extension);
}

std::string proposed_import_name(std::string_view path, std::string_view member) {
  // A zip member may carry a prefix ending in ':', and only what follows the last one names the
  // file. Without a colon find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
  // name.
  const std::string_view own_file = member.empty() ? path : member.substr(member.find_last_of(':') + 1);
  const bool named_txt = common::upper_case_letters(common::extension_of(own_file)) == ".TXT";
  return common::output_stem(path, member) + (named_txt ? import_txt_extension : extension);
}

}  // namespace cp::output::report_file

namespace cp::output {

namespace {

// The report's text as a string: what a TextWriter would write.
class TextSink {
 public:
  void write(std::string_view bytes) { text.append(bytes); }
  void end_line() { text += "\r\n"; }
  std::string text;
};

// Writes the report's lines to `out` (a TextWriter or a TextSink).
template <class Out>
void write_lines(Out& out, const std::string& input_path, std::span<const analysis::FrequencyClass> classes,
                 std::int64_t observations, std::string_view section) {
  out.write(report_file::input_line);
  // The path arrives in UTF-8 and is the one text converted here; the fixed texts and the section
  // are already in the report's bytes.
  out.write(common::latin1_from_utf8(input_path));
  out.end_line();
  out.end_line();
  out.write(report_file::column_header);
  out.end_line();
  for (const analysis::FrequencyClass& c : classes) {
    // The values pass through the six-byte real format before they are formatted, so the printed
    // digits are those of the stored reals, not of the doubles.
    out.write(report_format::format_class_line(platform::store_real48(c.vazao), c.nobs, platform::store_real48(c.frel),
                                               platform::store_real48(c.facu)));
    out.end_line();
  }
  out.end_line();
  out.write(report_file::classes_line);
  out.write(report_format::format_integer(static_cast<std::int64_t>(classes.size()), 0));
  out.end_line();
  out.write(report_file::observations_line);
  out.write(report_format::format_integer(observations, 0));
  out.end_line();
  // No line end is added: a section brings its own, and an empty one leaves the observations line
  // as the last.
  out.write(section);
}

}  // namespace

std::string report_file::report_text(const std::string& input_path, std::span<const analysis::FrequencyClass> classes,
                                     std::int64_t observations, std::string_view section) {
  TextSink text;
  write_lines(text, input_path, classes, observations, section);
  // The string is a member of the local sink, so without std::move it would be copied.
  return std::move(text.text);
}

void report_file::write_report(platform::FileSystem& files, const std::string& report_path,
                               const std::string& input_path, std::span<const analysis::FrequencyClass> classes,
                               std::int64_t observations, std::string_view section) {
  // Declared before the writer that uses its file, so it is also destroyed after it. The report is
  // closed before commit() puts it in place; an exception on the way skips the commit.
  platform::PartialFile partial(files, report_path);
  platform::TextWriter report(partial.file());
  write_lines(report, input_path, classes, observations, section);
  report.close();
  partial.commit();
}

void report_file::write_report(platform::FileSystem& files, const std::string& report_path,
                               const std::string& input_path, platform::Table& frequency_table,
                               const platform::Table& observations, std::string_view section) {
  // Rewinds first, as the cursor may be anywhere; the walk leaves it at the end of the table. An
  // empty table gives a report with no class lines and a count of 0.
  frequency_table.first();
  const int vazao = frequency_table.field_index("Vazao");
  const int nobs = frequency_table.field_index("nobs");
  const int frel = frequency_table.field_index("frel");
  const int facu = frequency_table.field_index("facu");
  std::vector<analysis::FrequencyClass> classes;
  while (!frequency_table.eof()) {
    classes.push_back({frequency_table.as_float(vazao), frequency_table.as_integer(nobs),
                       frequency_table.as_float(frel), frequency_table.as_float(facu)});
    frequency_table.next();
  }
  // Only the number of records of `observations` is used, so its cursor is not moved here.
  write_report(files, report_path, input_path, classes, observations.record_count(), section);
}

}  // namespace cp::output
