// The dated files by their content: Hidroweb, USGS RDB, GRDC, a plain CSV
// of dates and values, or a zip of Hidroweb files, whatever the file's
// extension. Reads a file through the file system and hands it to its
// reader; a zip holds one series per daily-flow member.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/daily_series.h"
#include "input/zip_archive.h"
#include "platform/files/file_system.h"

namespace cp::input::dated {

enum class Format { hidroweb, usgs_rdb, grdc, date_value_csv, zip };

// The format of a file whose content starts with `bytes`; empty for none.
std::optional<Format> recognise(std::string_view bytes);

// The choices made at reading: the Hidroweb consistency levels in order of
// preference (--nivel 2,1).
struct ReadChoices {
  std::vector<int> levels = {2, 1};
};

// True when the file at `path` exists and its content is one of the
// formats. Raises the file's input/output errors.
bool is_dated_file(platform::FileSystem& files, const std::string& path);

// The format of the file at `path` (its first 64 KiB read); empty when it
// is a folder or none of the formats. Raises the file's input/output errors.
std::optional<Format> dated_format(platform::FileSystem& files, const std::string& path);

// True when the file at `path` starts like a zip (its first 4 bytes).
// Raises the file's input/output errors.
bool is_zip_file(platform::FileSystem& files, const std::string& path);

// The series of the dated file at `path`: for a zip its daily-flow members'
// names (zip_archive::OpenZips::flow_member_names), for another format one
// empty name. Raises DatedFileError "<file>: ..." for a file of no known
// format, naming the formats and why the file is none of them ("...: datas
// em formato não reconhecido na linha 2: esperado DD/MM/AAAA ou
// AAAA-MM-DD"), and the file's input/output errors. The second form opens a
// zip for this call alone.
std::vector<std::string> series_names(zip_archive::OpenZips& zips, const std::string& path);
std::vector<std::string> series_names(platform::FileSystem& files, const std::string& path);

// True when `member` is one of series_names(zips, path) for the zip at
// `path`; inflates only the zips on the member's way. Raises as
// series_names for those zips.
bool has_series(zip_archive::OpenZips& zips, const std::string& path, const std::string& member);

// One series of a dated file as its reader takes it, read from the file
// once: an import reads it again with other choices without the file.
struct SeriesText {
  std::string name;  // in messages: the file's name, and ":member" for a zip's
  Format format;     // never Format::zip
  std::string bytes;
};

// The text of the series `member` of the dated file at `path`, read
// through zips.files(): with a `member`, that member of the zip at `path`
// (its central directory read once for all the calls on `zips`, the zips on
// the member's way and the member inflated); without one, the file whole.
// Raises DatedFileError "<file>: ..." for a file of no known format, a zip
// without a member chosen and the zip's errors
// (zip_archive::OpenZips::read_member), and the file's input/output errors.
SeriesText read_series_text(zip_archive::OpenZips& zips, const std::string& path, const std::string& member);

// read_series_text(zips, path, member) when has_series(zips, path, member),
// else empty: both in one walk through the zips on the member's way.
// Requires: `member` is not empty. Raises as read_series_text does.
std::optional<SeriesText> read_listed_series_text(zip_archive::OpenZips& zips, const std::string& path,
                                                  const std::string& member);

// The series `text` holds, read with `choices`. Raises the reader's
// DatedFileError.
DailySeries parse_series(const SeriesText& text, const ReadChoices& choices);

// parse_series(read_series_text(zips, path, member), choices), with a zip
// opened for this call alone.
DailySeries read_series(platform::FileSystem& files, const std::string& path, const std::string& member,
                        const ReadChoices& choices);

}  // namespace cp::input::dated
