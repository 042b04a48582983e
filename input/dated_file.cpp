#include "input/dated_file.h"

#include <memory>

#include "common/path_text.h"
#include "input/date_value_csv.h"
#include "input/dated_error.h"
#include "input/grdc_file.h"
#include "input/hidroweb_file.h"
#include "input/usgs_rdb_file.h"
#include "input/zip_archive.h"

namespace dated {

namespace {

// How much of a file's start recognise() is shown: a Hidroweb header may
// come after some twenty lines of text.
constexpr std::size_t recognised_prefix = 64 * 1024;

// The first `most` bytes of the file at `path` (all when `most` is 0).
std::string read_file(platform::FileSystem& files, const std::string& path, std::size_t most = 0) {
  const std::unique_ptr<platform::File> file = files.open(path, platform::OpenMode::read);
  std::string bytes;
  std::size_t block = 1 << 16;
  while (most == 0 || bytes.size() < most) {
    const std::size_t wanted = most == 0 ? block : std::min(block, most - bytes.size());
    const std::size_t start = bytes.size();
    bytes.resize(start + wanted);
    const std::size_t got = file->read(bytes.data() + start, wanted);
    bytes.resize(start + got);
    if (got < wanted) break;
    block = std::min<std::size_t>(block * 2, 1 << 24);
  }
  file->close();
  return bytes;
}

DailySeries read_bytes(std::string_view bytes, const std::string& name, const ReadChoices& choices) {
  switch (recognise(bytes).value_or(Format::zip)) {
    case Format::hidroweb: return hidroweb::read_hidroweb(bytes, name, choices.levels);
    case Format::usgs_rdb: return usgs_rdb::read_usgs_rdb(bytes, name);
    case Format::grdc: return grdc::read_grdc(bytes, name);
    case Format::date_value_csv: return date_value_csv::read_date_value_csv(bytes, name);
    case Format::zip: break;
  }
  fail_in_file(name, "não é um arquivo de vazões diárias conhecido "
                     "(esperava Hidroweb, USGS RDB, GRDC ou CSV de datas e vazões)");
}

}  // namespace

std::optional<Format> recognise(std::string_view bytes) {
  if (zip_archive::looks_like_zip(bytes)) return Format::zip;
  if (hidroweb::looks_like_hidroweb(bytes)) return Format::hidroweb;
  if (usgs_rdb::looks_like_usgs_rdb(bytes)) return Format::usgs_rdb;
  if (grdc::looks_like_grdc(bytes)) return Format::grdc;
  if (date_value_csv::looks_like_date_value_csv(bytes)) return Format::date_value_csv;
  return std::nullopt;
}

bool is_dated_file(platform::FileSystem& files, const std::string& path) {
  if (files.status(path).kind == platform::FileKind::directory) return false;
  return recognise(read_file(files, path, recognised_prefix)).has_value();
}

std::vector<std::string> series_names(platform::FileSystem& files, const std::string& path) {
  const std::string bytes = read_file(files, path);
  const std::string name = common::file_name_part(path);
  const std::optional<Format> format = recognise(bytes);
  if (format == Format::zip) return zip_archive::flow_member_names(bytes, name);
  if (!format) read_bytes(bytes, name, {});
  return {std::string()};
}

DailySeries read_series(platform::FileSystem& files, const std::string& path, const std::string& member,
                        const ReadChoices& choices) {
  const std::string bytes = read_file(files, path);
  const std::string name = common::file_name_part(path);
  if (recognise(bytes) != Format::zip) return read_bytes(bytes, name, choices);
  if (member.empty()) fail_in_file(name, "arquivo zip: escolha um dos arquivos de vazões dentro dele");
  return read_bytes(zip_archive::read_member(bytes, member, name), name + ":" + member, choices);
}

}  // namespace dated
