#include "cli/output_names.h"

#include "cli/batch_inputs.h"
#include "common/path_text.h"
#include "input/dated_file.h"
#include "output/report_file.h"
#include "platform/errors.h"

namespace {

// The file a dated input's series comes from: the zip's member, which a
// zip of one daily-flow file names by that file.
struct SeriesFile {
  std::string path;
  std::string member;
};

SeriesFile series_file(cp::platform::FileSystem& files, const InputSource& source) {
  SeriesFile file{source.path, source.member};
  if (!file.member.empty()) return file;
  try {
    if (!cp::input::dated::is_zip_file(files, file.path)) return file;
    const std::vector<std::string> names = cp::input::dated::series_names(files, file.path);
    if (names.size() == 1) file.member = names.front();
  } catch (const cp::platform::Error&) {  // a zip it cannot read fails when it runs
  }
  return file;
}

}  // namespace

std::string output_stem(cp::platform::FileSystem& files, const std::string& input) {
  const InputSource source = input_source(files, input);
  if (!source.dated) return cp::common::output_stem(input, {});
  const SeriesFile file = series_file(files, source);
  return cp::common::output_stem(file.path, file.member);
}

std::string proposed_report_name(cp::platform::FileSystem& files, const std::string& input) {
  const InputSource source = input_source(files, input);
  if (!source.dated) return cp::output::report_file::proposed_name(input);
  const SeriesFile file = series_file(files, source);
  return cp::output::report_file::proposed_import_name(file.path, file.member);
}
