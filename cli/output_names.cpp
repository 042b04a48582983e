#include "cli/output_names.h"

#include "cli/batch_inputs.h"
#include "common/path_text.h"
#include "input/dated_file.h"
#include "output/report_file.h"
#include "platform/errors.h"

namespace cp::cli {

namespace {

// The file a dated input's series comes from: the zip's member, which a
// zip of one daily-flow file names by that file.
struct SeriesFile {
  std::string path;
  std::string member;
};

SeriesFile series_file(platform::FileSystem& files, const InputSource& source) {
  SeriesFile file{source.path, source.member};
  if (!file.member.empty()) return file;
  try {
    if (!input::dated::is_zip_file(files, file.path)) return file;
    const std::vector<std::string> names = input::dated::series_names(files, file.path);
    if (names.size() == 1) file.member = names.front();
  } catch (const platform::Error&) {  // a zip it cannot read fails when it runs
  }
  return file;
}

}  // namespace

std::string output_stem(platform::FileSystem& files, const std::string& input) {
  const InputSource source = input_source(files, input);
  if (!source.dated) return common::output_stem(input, {});
  const SeriesFile file = series_file(files, source);
  return common::output_stem(file.path, file.member);
}

std::string proposed_report_name(platform::FileSystem& files, const std::string& input) {
  const InputSource source = input_source(files, input);
  if (!source.dated) return output::report_file::proposed_name(input);
  const SeriesFile file = series_file(files, source);
  return output::report_file::proposed_import_name(file.path, file.member);
}

}  // namespace cp::cli
