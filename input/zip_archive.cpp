// Why the zip is read through the file seam (bench/run_import_bench.sh, 100
// stations x 50 years, one zip per station, 13 MB; the machine shared by
// other builds, load 8 to 20, so ranges): with the whole zip read into
// memory for each input and listed again for each, the summary of the zip
// took 0.95-1.9 s (ratio 0.55 against numpy) and 6.9-7.9 s with --tarefas 1,
// one member alone 133-194 ms; read here, each input reading the central
// directory, its station's zip and its member, 0.30-0.95 s (ratio 0.21-0.60,
// most runs 0.21-0.33), 1.6-2.4 s with --tarefas 1, one member 28-44 ms. Of
// what remains (--tarefas 1, perf), this file is 16 %: inflating the member
// (12 %), libzip's parsing of the download's central directory twice an
// input (once for the batch's check of the member), whose DOS dates each
// cost a mktime; the Hidroweb reader is 28 % and the work tables 44 %.
#include "input/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "input/dated_error.h"
#include "input/zip_error_text.h"

namespace zip_archive {

namespace {

// How deep zips inside zips are looked into: the portal nests one level;
// a zip that holds itself must not send the search round for ever.
constexpr int deepest_nesting = 4;

// The most a member may inflate to, against a small file that inflates to
// more than memory holds.
constexpr std::uint64_t largest_member = std::uint64_t{1} << 30;

struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberClose {
  void operator()(zip_file_t* member) const { zip_fclose(member); }
};
struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;
using Member = std::unique_ptr<zip_file_t, MemberClose>;
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// A libzip error record, released on every path.
class ErrorRecord {
 public:
  ErrorRecord() { zip_error_init(&error_); }
  ~ErrorRecord() { zip_error_fini(&error_); }
  ErrorRecord(const ErrorRecord&) = delete;
  ErrorRecord& operator=(const ErrorRecord&) = delete;
  zip_error_t* get() { return &error_; }

 private:
  zip_error_t error_;
};

// A libzip source reading a zip through the file seam; the file stays the
// caller's (open, and positioned by the source). libzip is C: what the file
// raises is kept here, libzip is told of a read error, and raise_kept()
// raises the file's own error once libzip has given up.
class FileSource {
 public:
  explicit FileSource(platform::File& file) : file_(file) {}
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // The libzip callback; `state` is the FileSource.
  static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<FileSource*>(state)->answer_caught(data, length, command);
  }

  // Raises the error the file raised, if it raised one since the last call.
  void raise_kept() {
    if (kept_) std::rethrow_exception(std::exchange(kept_, nullptr));
  }

  // True when the file starts as a zip does (looks_like_zip); raises the
  // file's errors.
  bool starts_as_zip() {
    char start[4];
    file_.seek(0);
    const std::size_t got = file_.read(start, sizeof start);
    return looks_like_zip(std::string_view(start, got));
  }

 private:
  zip_int64_t answer_caught(void* data, zip_uint64_t length, zip_source_cmd_t command) noexcept {
    try {
      return answer(data, length, command);
    } catch (...) {
      kept_ = std::current_exception();
      zip_error_set(error_.get(), ZIP_ER_READ, EIO);
      return -1;
    }
  }

  zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
      case ZIP_SOURCE_OPEN: file_.seek(0); return 0;
      case ZIP_SOURCE_READ: return static_cast<zip_int64_t>(file_.read(data, length));
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE: return 0;
      case ZIP_SOURCE_STAT: {
        zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, error_.get());
        if (!stat) return -1;
        zip_stat_init(stat);
        stat->size = size();
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR: return zip_error_to_data(error_.get(), data, length);
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t at = zip_source_seek_compute_offset(file_.position(), size(), data, length, error_.get());
        if (at < 0) return -1;
        file_.seek(static_cast<std::uint64_t>(at));
        return 0;
      }
      case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(file_.position());
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
      default: zip_error_set(error_.get(), ZIP_ER_OPNOTSUPP, 0); return -1;
    }
  }

  std::uint64_t size() {
    if (!size_) size_ = file_.size();
    return *size_;
  }

  platform::File& file_;
  std::optional<std::uint64_t> size_;
  ErrorRecord error_;
  std::exception_ptr kept_;
};

// Letter case aside, in ASCII whatever the locale (the names matched are
// ASCII).
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

bool starts_with_ignoring_case(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && equal_ignoring_case(text.substr(0, start.size()), start);
}

bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && equal_ignoring_case(text.substr(text.size() - end.size()), end);
}

bool is_folder(std::string_view name) { return name.empty() || name.back() == '/'; }

// True for a member whose file name (after its folders) is vazoes_*.csv or
// vazoes_*.txt, letter case aside.
bool is_flow_member(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  constexpr std::string_view start = "vazoes_";
  constexpr std::size_t extension = 4;  // ".csv", ".txt"
  return file.size() >= start.size() + extension && starts_with_ignoring_case(file, start) &&
         (ends_with_ignoring_case(file, ".csv") || ends_with_ignoring_case(file, ".txt"));
}

void check_depth(int depth, std::string_view where) {
  if (depth > deepest_nesting)
    dated::fail_in_file(where, "zip dentro de zip em mais de " + std::to_string(deepest_nesting) + " níveis");
}

// One member of an open archive: its index and the name it goes by in
// messages ("<file>:<member>").
struct Entry {
  zip_uint64_t index;
  std::string where;
};

// One reading of a zip file through the file seam: the download opened
// over the file, its nested zips from their inflated bytes. A failure of
// libzip is raised as the file's own error when the file failed, else as
// "<where>: <unreadable_text>".
class ZipReading {
 public:
  ZipReading(platform::File& file, std::string_view file_name) : source_(file), file_name_(file_name) {}

  // What follow() does with the member a name leads to.
  using Found = std::function<std::string(zip_t*, const Entry&)>;

  Archive open_download() {
    ErrorRecord error;
    Source source(zip_source_function_create(&FileSource::callback, &source_, error.get()));
    if (!source) fail_unreadable(file_name_, *error.get());
    return open(std::move(source), error, file_name_, [this] { return source_.starts_as_zip(); });
  }

  // Appends the flow members of the open `archive` (at nesting `depth`,
  // named `where` in messages) to `names`, each prefixed by `prefix`.
  void collect_flow_members(zip_t* archive, const std::string& where, const std::string& prefix, int depth,
                            std::vector<std::string>& names) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const auto index = static_cast<zip_uint64_t>(i);
      const std::string name = name_of(archive, index, where);
      if (is_folder(name)) continue;
      if (is_flow_member(name)) {
        names.push_back(prefix + name);
      } else if (is_nested_zip(archive, index, name)) {
        const Entry entry{index, where + ":" + name};
        const std::string inner = read_entry(archive, entry);
        check_depth(depth + 1, entry.where);
        const Archive nested = open_bytes(inner, entry.where);
        collect_flow_members(nested.get(), entry.where, prefix + name + ":", depth + 1, names);
      }
    }
  }

  // Follows `name` ("<member>" or "<nested zip>:<its member>...") through
  // the open `archive` at nesting `depth`: the member named exactly `name`,
  // else the first member named by the part before one of its colons, taken
  // from the left, as a nested zip. Returns what `found` makes of the
  // member reached; empty when `name` leads to no member, or, with
  // `listed_only`, when its way is not the one collect_flow_members takes.
  std::optional<std::string> follow(zip_t* archive, std::string_view name, const std::string& where, int depth,
                                    bool listed_only, const Found& found) {
    if (const auto index = find_entry(archive, name, where)) {
      if (listed_only && !is_flow_member(name)) return std::nullopt;
      return found(archive, {*index, where + ":" + std::string(name)});
    }
    for (std::size_t colon = name.find(':'); colon != std::string_view::npos; colon = name.find(':', colon + 1)) {
      const std::string_view outer = name.substr(0, colon);
      const auto index = find_entry(archive, outer, where);
      if (!index) continue;
      if (listed_only && (is_folder(outer) || is_flow_member(outer) || !is_nested_zip(archive, *index, outer)))
        return std::nullopt;
      const Entry entry{*index, where + ":" + std::string(outer)};
      const std::string inner = read_entry(archive, entry);
      check_depth(depth + 1, entry.where);
      const Archive nested = open_bytes(inner, entry.where);
      return follow(nested.get(), name.substr(colon + 1), entry.where, depth + 1, listed_only, found);
    }
    return std::nullopt;
  }

  // Every byte of the member, inflated; stops with an error past
  // largest_member whatever the member said of its size.
  std::string read_entry(zip_t* archive, const Entry& entry) {
    std::uint64_t size = 0;
    const Member member = open_entry(archive, entry, size);
    std::string bytes;
    // One block for a member as large as it says, and one call to see its end.
    std::size_t block = std::max<std::size_t>(static_cast<std::size_t>(size) + 1, 1 << 16);
    for (;;) {
      const std::size_t start = bytes.size();
      bytes.resize(start + block);
      const zip_int64_t got = zip_fread(member.get(), bytes.data() + start, block);
      if (got < 0) fail_unreadable(entry.where, *zip_file_get_error(member.get()));
      bytes.resize(start + static_cast<std::size_t>(got));
      if (got == 0) return bytes;
      if (bytes.size() > largest_member) dated::fail_in_file(entry.where, "descompactado passaria de 1 GiB (recusado)");
      block = std::min<std::size_t>(block * 2, 1 << 24);
    }
  }

 private:
  // The archive held in `bytes`, which must outlive it.
  Archive open_bytes(std::string_view bytes, std::string_view where) {
    ErrorRecord error;
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
    if (!source) fail_unreadable(where, *error.get());
    return open(std::move(source), error, where, [bytes] { return looks_like_zip(bytes); });
  }

  // `starts_as_zip` tells, once libzip has failed, whether the bytes it was
  // given start as a zip does.
  Archive open(Source source, ErrorRecord& error, std::string_view where, const std::function<bool()>& starts_as_zip) {
    Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY, error.get()));
    if (!archive) {
      source_.raise_kept();
      fail_unreadable(where, *error.get(), starts_as_zip());
    }
    source.release();  // the archive owns it now
    return archive;
  }

  // `zip_signature`: the bytes libzip was given start as a zip does.
  [[noreturn]] void fail_unreadable(std::string_view where, const zip_error_t& error, bool zip_signature = true) {
    source_.raise_kept();
    dated::fail_in_file(where, unreadable_text(error, zip_signature));
  }

  zip_stat_t stat_entry(zip_t* archive, const Entry& entry) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, entry.index, 0, &stat) != 0) fail_unreadable(entry.where, *zip_get_error(archive));
    return stat;
  }

  // Opens the member for reading, after refusing one that is encrypted or
  // says it inflates past largest_member; `size` is what it says (0 when
  // it says nothing).
  Member open_entry(zip_t* archive, const Entry& entry, std::uint64_t& size) {
    const zip_stat_t stat = stat_entry(archive, entry);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
      dated::fail_in_file(entry.where, "arquivo protegido por senha no zip (não lido)");
    size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    if (size > largest_member) dated::fail_in_file(entry.where, "descompactado passaria de 1 GiB (recusado)");
    Member member(zip_fopen_index(archive, entry.index, 0));
    if (!member) fail_unreadable(entry.where, *zip_get_error(archive));
    return member;
  }

  // True for a member that is not a daily-flow member and is a zip by its
  // name (.zip) or its first bytes; a member that cannot be opened
  // (encrypted, an unknown compression) is taken for not a zip, unless the
  // file failed.
  bool is_nested_zip(zip_t* archive, zip_uint64_t index, std::string_view name) {
    if (ends_with_ignoring_case(name, ".zip")) return true;
    const Member member(zip_fopen_index(archive, index, 0));
    char start[4];
    const zip_int64_t got = member ? zip_fread(member.get(), start, sizeof start) : -1;
    source_.raise_kept();
    return got == sizeof start && looks_like_zip(std::string_view(start, sizeof start));
  }

  std::string name_of(zip_t* archive, zip_uint64_t index, std::string_view where) {
    const char* name = zip_get_name(archive, index, 0);
    if (!name) fail_unreadable(where, *zip_get_error(archive));
    return name;
  }

  // The index of the member named exactly `name`, the first in the
  // archive's order; empty when there is none.
  std::optional<zip_uint64_t> find_entry(zip_t* archive, std::string_view name, std::string_view where) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const auto index = static_cast<zip_uint64_t>(i);
      if (name_of(archive, index, where) == name) return index;
    }
    return std::nullopt;
  }

  FileSource source_;
  std::string file_name_;
};

}  // namespace

bool looks_like_zip(std::string_view bytes) {
  return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

std::vector<std::string> flow_member_names(platform::File& file, std::string_view file_name) {
  ZipReading reading(file, file_name);
  const Archive archive = reading.open_download();
  std::vector<std::string> names;
  reading.collect_flow_members(archive.get(), std::string(file_name), "", 1, names);
  if (names.empty()) dated::fail_in_file(file_name, "nenhum arquivo vazoes_*.csv ou vazoes_*.txt no zip");
  return names;
}

bool has_flow_member(platform::File& file, std::string_view name, std::string_view file_name) {
  ZipReading reading(file, file_name);
  const Archive archive = reading.open_download();
  return reading.follow(archive.get(), name, std::string(file_name), 1, true, [](zip_t*, const Entry&) {
    return std::string();
  }).has_value();
}

std::string read_member(platform::File& file, std::string_view name, std::string_view file_name) {
  ZipReading reading(file, file_name);
  const Archive archive = reading.open_download();
  std::optional<std::string> bytes =
      reading.follow(archive.get(), name, std::string(file_name), 1, false,
                     [&](zip_t* holder, const Entry& entry) { return reading.read_entry(holder, entry); });
  if (!bytes) dated::fail_in_file(file_name, "o zip não tem o arquivo \"" + std::string(name) + "\"");
  return std::move(*bytes);
}

}  // namespace zip_archive
