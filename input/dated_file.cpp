#include "input/dated_file.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/path_text.h"
#include "input/date_value_csv.h"
#include "input/dated_error.h"
#include "input/day_text.h"
#include "input/grdc_file.h"
#include "input/hidroweb_file.h"
#include "input/usgs_rdb_file.h"
#include "input/zip_archive.h"

namespace cp::input::dated {

namespace {

// How much of a file's start recognise() is shown: a Hidroweb header may
// come after some twenty lines of text.
constexpr std::size_t recognised_prefix = 64 * 1024;

// How much of a file's start tells a zip.
constexpr std::size_t zip_prefix = 4;

// `bytes` followed by the bytes of `file` from its position: `most` at
// most, or all it has when `most` is 0 (in one block when its size holds
// still).
std::string read_from(platform::File& file, std::size_t most, std::string bytes = {}) {
  std::size_t block = most;
  if (most == 0) {
    const std::uint64_t size = file.size();
    const std::uint64_t position = file.position();
    // One byte more than is left makes the first read come back short, which ends the loop: with
    // 100 bytes and the position at 4, 97 are wanted and 96 got. A size not above the position
    // falls back to blocks starting at 64 KiB.
    block = size > position ? static_cast<std::size_t>(size - position) + 1 : std::size_t{1} << 16;
  }
  const std::size_t given = bytes.size();
  while (most == 0 || bytes.size() - given < most) {
    const std::size_t wanted = most == 0 ? block : std::min(block, most - (bytes.size() - given));
    const std::size_t start = bytes.size();
    bytes.resize(start + wanted);
    const std::size_t got = file.read(bytes.data() + start, wanted);
    bytes.resize(start + got);
    if (got < wanted) break;
    // Blocks double up to 16 MiB while reads come back full, as when the file has grown since its
    // size was taken.
    block = std::min<std::size_t>(block * 2, 1 << 24);
  }
  return bytes;
}

// The first `most` bytes of the file at `path`.
std::string read_start(platform::FileSystem& files, const std::string& path, std::size_t most) {
  const std::unique_ptr<platform::File> file = files.open(path, platform::OpenMode::read);
  std::string bytes = read_from(*file, most);
  file->close();
  return bytes;
}

// Why `bytes`, of no known format, is none of them: the comment lines of
// an RDB or GRDC file without what tells each, else what the CSV of dates
// and values misses (the formats that carry no mark of their own).
std::string why_unknown(std::string_view bytes) {
  if (zip_archive::looks_like_zip(bytes)) return "é um arquivo zip";
  std::string_view first = dated::trim_blanks(bytes.substr(0, bytes.find('\n')));
  if (first.starts_with('#'))
    return "linhas de comentário \"#\" sem a linha de colunas site_no e datetime do USGS RDB "
           "e sem GRDC no cabeçalho do GRDC";
  return date_value_csv::why_not_date_value_csv(bytes);
}

[[noreturn]] void fail_unknown(std::string_view name, std::string_view bytes) {
  std::string what = "não é um arquivo de vazões diárias conhecido "
                     "(esperava Hidroweb, USGS RDB, GRDC ou CSV de datas e vazões)";
  if (const std::string why = why_unknown(bytes); !why.empty()) what += ": " + why;
  fail_in_file(name, what);
}

// `text` with its format, told from its bytes; raises fail_unknown's error
// when they are of none the readers take.
SeriesText recognised(SeriesText text) {
  const std::optional<Format> format = recognise(text.bytes);
  if (!format || format == Format::zip) fail_unknown(text.name, text.bytes);
  text.format = *format;
  return text;
}

}  // namespace

std::optional<Format> recognise(std::string_view bytes) {
  if (zip_archive::looks_like_zip(bytes)) return Format::zip;
  if (hidroweb::looks_like_hidroweb(bytes)) return Format::hidroweb;
  if (usgs_rdb::looks_like_usgs_rdb(bytes)) return Format::usgs_rdb;
  if (grdc::looks_like_grdc(bytes)) return Format::grdc;
  // Kept last because it asks for little: a separator in the first line and a date in the next
  // line that is not blank. The first test to match wins.
  if (date_value_csv::looks_like_date_value_csv(bytes)) return Format::date_value_csv;
  return std::nullopt;
}

bool is_dated_file(platform::FileSystem& files, const std::string& path) {
  return dated_format(files, path).has_value();
}

std::optional<Format> dated_format(platform::FileSystem& files, const std::string& path) {
  if (files.status(path).kind == platform::FileKind::directory) return std::nullopt;
  return recognise(read_start(files, path, recognised_prefix));
}

bool is_zip_file(platform::FileSystem& files, const std::string& path) {
  return zip_archive::looks_like_zip(read_start(files, path, zip_prefix));
}

std::vector<std::string> series_names(zip_archive::OpenZips& zips, const std::string& path) {
  const std::unique_ptr<platform::File> file = zips.files().open(path, platform::OpenMode::read);
  const std::string name = common::file_name_part(path);
  std::string start = read_from(*file, zip_prefix);
  if (zip_archive::looks_like_zip(start)) {
    file->close();
    return zips.flow_member_names(path, name);
  }
  const std::string bytes = read_from(*file, 0, std::move(start));
  if (!recognise(bytes)) fail_unknown(name, bytes);
  file->close();
  return {std::string()};
}

std::vector<std::string> series_names(platform::FileSystem& files, const std::string& path) {
  zip_archive::OpenZips zips(files);
  return series_names(zips, path);
}

bool has_series(zip_archive::OpenZips& zips, const std::string& path, const std::string& member) {
  return zips.has_flow_member(path, member, common::file_name_part(path));
}

SeriesText read_series_text(zip_archive::OpenZips& zips, const std::string& path, const std::string& member) {
  const std::string name = common::file_name_part(path);
  SeriesText text{name, Format::zip, {}};
  if (!member.empty()) {
    text.name += ":" + member;
    text.bytes = zips.read_member(path, member, name);
  } else {
    const std::unique_ptr<platform::File> file = zips.files().open(path, platform::OpenMode::read);
    std::string start = read_from(*file, zip_prefix);
    if (zip_archive::looks_like_zip(start))
      fail_in_file(name, "arquivo zip: escolha um dos arquivos de vazões dentro dele");
    text.bytes = read_from(*file, 0, std::move(start));
    file->close();
  }
  return recognised(std::move(text));
}

std::optional<SeriesText> read_listed_series_text(zip_archive::OpenZips& zips, const std::string& path,
                                                  const std::string& member) {
  const std::string name = common::file_name_part(path);
  std::optional<std::string> bytes = zips.read_flow_member(path, member, name);
  if (!bytes) return std::nullopt;
  return recognised({name + ":" + member, Format::zip, std::move(*bytes)});
}

DailySeries parse_series(const SeriesText& text, const ReadChoices& choices) {
  switch (text.format) {
    case Format::hidroweb: return hidroweb::read_hidroweb(text.bytes, text.name, choices.levels);
    case Format::usgs_rdb: return usgs_rdb::read_usgs_rdb(text.bytes, text.name);
    case Format::grdc: return grdc::read_grdc(text.bytes, text.name);
    case Format::date_value_csv: return date_value_csv::read_date_value_csv(text.bytes, text.name);
    case Format::zip: break;
  }
  fail_unknown(text.name, text.bytes);
}

DailySeries read_series(platform::FileSystem& files, const std::string& path, const std::string& member,
                        const ReadChoices& choices) {
  zip_archive::OpenZips zips(files);
  return parse_series(read_series_text(zips, path, member), choices);
}

}  // namespace cp::input::dated
