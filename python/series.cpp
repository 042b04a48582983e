#include "python/series.h"

#include "input/zip_archive.h"
#include "platform/errors.h"
#include "platform/files/file_system.h"

namespace cp::python {

namespace {

// Refuses, as the batch front end does, a path naming nothing or no
// regular file (a folder, a FIFO, a device).
void require_regular_file(platform::FileSystem& files, const std::string& path) {
  const std::optional<platform::FileIdentity> identity = files.identity(path);
  if (!identity) throw platform::Error(path + " não existe");
  if (identity->kind != platform::FileKind::regular) throw platform::Error(path + " não é um arquivo comum");
}

}  // namespace

std::vector<std::string> series_names(const std::string& path) {
  platform::PosixFileSystem files;
  require_regular_file(files, path);
  return input::dated::series_names(files, path);
}

Series read_series(const std::string& path, const std::string& member, const input::dated::ReadChoices& reading,
                   const analysis::day_selection::DayChoices& counting) {
  platform::PosixFileSystem files;
  require_regular_file(files, path);
  input::zip_archive::OpenZips zips(files);
  std::string chosen = member;
  if (chosen.empty() && input::dated::is_zip_file(files, path)) {
    const std::vector<std::string> names = input::dated::series_names(zips, path);
    if (names.size() != 1) {
      std::string list;
      for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
      throw platform::Error(path + ": o arquivo tem " + std::to_string(names.size()) +
                            " séries; escolha uma com membro= (" + list + ")");
    }
    chosen = names.front();
  }
  const input::dated::SeriesText text = input::dated::read_series_text(zips, path, chosen);
  Series series{text.name, text.format, input::dated::parse_series(text, reading), reading, counting};
  // Counted once now, as an import counts when it loads: choices that leave
  // no flow fail here, as that input fails in the batch front end.
  (void)counted_days(series);
  return series;
}

analysis::day_selection::CountedDays counted_days(const Series& series) {
  return analysis::day_selection::count_days(series.days, series.counting);
}

}  // namespace cp::python
