#include "python/series.h"

#include "input/zip_archive.h"
#include "platform/errors.h"
#include "platform/files/file_system.h"

namespace python {

namespace {

// Refuses, as the batch front end does, a path naming nothing or no
// regular file (a folder, a FIFO, a device).
void require_regular_file(cp::platform::FileSystem& files, const std::string& path) {
  const std::optional<cp::platform::FileIdentity> identity = files.identity(path);
  if (!identity) throw cp::platform::Error(path + " não existe");
  if (identity->kind != cp::platform::FileKind::regular) throw cp::platform::Error(path + " não é um arquivo comum");
}

}  // namespace

std::vector<std::string> series_names(const std::string& path) {
  cp::platform::PosixFileSystem files;
  require_regular_file(files, path);
  return cp::input::dated::series_names(files, path);
}

Series read_series(const std::string& path, const std::string& member, const cp::input::dated::ReadChoices& reading,
                   const cp::analysis::day_selection::DayChoices& counting) {
  cp::platform::PosixFileSystem files;
  require_regular_file(files, path);
  cp::input::zip_archive::OpenZips zips(files);
  std::string chosen = member;
  if (chosen.empty() && cp::input::dated::is_zip_file(files, path)) {
    const std::vector<std::string> names = cp::input::dated::series_names(zips, path);
    if (names.size() != 1) {
      std::string list;
      for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
      throw cp::platform::Error(path + ": o arquivo tem " + std::to_string(names.size()) +
                            " séries; escolha uma com membro= (" + list + ")");
    }
    chosen = names.front();
  }
  const cp::input::dated::SeriesText text = cp::input::dated::read_series_text(zips, path, chosen);
  Series series{text.name, text.format, cp::input::dated::parse_series(text, reading), reading, counting};
  // Counted once now, as an import counts when it loads: choices that leave
  // no flow fail here, as that input fails in the batch front end.
  (void)counted_days(series);
  return series;
}

cp::analysis::day_selection::CountedDays counted_days(const Series& series) {
  return cp::analysis::day_selection::count_days(series.days, series.counting);
}

}  // namespace python
