// Why the zip is read through the file seam (bench/run_import_bench.sh, 100
// stations x 50 years, one zip per station, 13 MB; the machine shared by
// other builds, load 8 to 20, so ranges): with the whole zip read into
// memory for each input and listed again for each, the summary of the zip
// took 0.95-1.9 s (ratio 0.55 against numpy) and 6.9-7.9 s with --tarefas 1,
// one member alone 133-194 ms; read here, 0.30-0.95 s (ratio 0.21-0.60),
// 1.6-2.4 s with --tarefas 1, one member 28-44 ms.
// Why each zip is opened once a run (bench/run_zip_network_bench.sh,
// stations of 10 years, load about 5): with each input opening the download
// again and libzip parsing its whole central directory, each entry's DOS
// date costing a mktime (a stat of /etc/localtime), twice an input, 1 000
// stations took 12.0 ms a station and 5 000 stations 70.7 ms (353 s); opened
// once, 1.6, 1.15 and 0.98 ms a station at 100, 1 000 and 5 000 stations
// (3.7-4.8 ms with --tarefas 1).
#include "input/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "input/dated_error.h"
#include "input/zip_error_text.h"
#include "input/zip_extents.h"

namespace cp::input::zip_archive {

namespace {

// How deep zips inside zips are looked into: the portal nests one level;
// a zip that holds itself must not send the search round for ever.
constexpr int deepest_nesting = 4;

// The most a member may inflate to, against a small file that inflates to
// more than memory holds.
constexpr std::uint64_t largest_member = std::uint64_t{1} << 30;

// The first block a member is inflated into: what it declares, within
// these bounds (it may declare anything), and then the bytes it inflated
// to, doubled, up to largest_member and one byte to tell one larger.
constexpr std::size_t smallest_first_block = std::size_t{1} << 16;
constexpr std::size_t largest_first_block = std::size_t{1} << 20;
constexpr std::size_t largest_block = std::size_t{1} << 24;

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

// A libzip source reading the zip at a path through the file seam: it opens
// the file when libzip first reads and closes it again on park(), keeping
// the position libzip knows itself, so that libzip sees one file open
// throughout. libzip is C: what the file raises is kept here, libzip is
// told of a read error, and raise_kept() raises the file's own error once
// libzip has given up.
class FileSource {
 public:
  FileSource(platform::FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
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

  // Closes the file until the next read.
  void park() { file_.reset(); }

  // The `length` bytes of the file from `offset` (fewer at its end),
  // leaving libzip's position as it is. Raises the file's errors.
  std::string read_at(std::uint64_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length) {
      const std::size_t got = read_from(offset + done, bytes.data() + done, length - done);
      if (got == 0) break;
      done += got;
    }
    bytes.resize(done);
    return bytes;
  }

  std::uint64_t size() {
    if (!size_) size_ = file().size();
    return *size_;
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
      case ZIP_SOURCE_OPEN: position_ = 0; return 0;
      case ZIP_SOURCE_READ: {
        const std::size_t got = read_from(position_, data, length);
        position_ += got;
        return static_cast<zip_int64_t>(got);
      }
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
        const zip_int64_t at = zip_source_seek_compute_offset(position_, size(), data, length, error_.get());
        if (at < 0) return -1;
        position_ = static_cast<std::uint64_t>(at);
        return 0;
      }
      case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(position_);
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
      default: zip_error_set(error_.get(), ZIP_ER_OPNOTSUPP, 0); return -1;
    }
  }

  platform::File& file() {
    if (!file_) {
      file_ = files_.open(path_, platform::OpenMode::read);
      file_at_ = 0;
    }
    return *file_;
  }

  // One read of the file at `offset`.
  std::size_t read_from(std::uint64_t offset, void* data, std::size_t length) {
    platform::File& open = file();
    if (file_at_ != offset) open.seek(offset);
    file_at_ = offset;
    const std::size_t got = open.read(data, length);
    file_at_ += got;
    return got;
  }

  platform::FileSystem& files_;
  std::string path_;
  std::unique_ptr<platform::File> file_;  // open between a read and park()
  std::uint64_t file_at_ = 0;             // the open file's position
  std::uint64_t position_ = 0;            // libzip's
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

// An open archive, and the first index of each of its names, so that a
// member is found without a walk through the others.
struct Opened {
  Archive archive;
  std::unordered_map<std::string, zip_uint64_t> first_index;
  // The file the archive reads through, whose error a failure of libzip
  // raises; null for an archive in memory, which another thread may read
  // while the file is in use.
  FileSource* file = nullptr;
};

// Grows `bytes` to `size`, its capacity doubling, and once that passes
// half of `most` going to `most` (std::string's own growth would double
// past it). Requires: size <= most.
void grow(std::string& bytes, std::size_t size, std::size_t most) {
  if (size > bytes.capacity()) {
    std::size_t capacity = std::min(bytes.capacity() * 2, most);
    if (most - capacity < capacity) capacity = most;
    std::string larger;
    larger.reserve(std::max(size, capacity));
    larger.append(bytes);
    bytes.swap(larger);
  }
  bytes.resize(size);
}

// The bytes of the zip `bytes` from `offset`, `length` at most.
std::string bytes_at(std::string_view bytes, std::uint64_t offset, std::size_t length) {
  return offset < bytes.size() ? std::string(bytes.substr(static_cast<std::size_t>(offset), length)) : std::string();
}

}  // namespace

// A zip file read through the file seam, its download opened over the file
// once, its nested zips from their inflated bytes each time a member is
// read through them, but the last one that holds zips itself. A failure of
// libzip is raised as the file's own error when the file failed, else as
// "<where>: <unreadable_text>". A call holds the zip's lock while it reads
// the file or the kept zip; a station's zip, once inflated, is the calling
// thread's own, and its member is inflated without the lock, so that the
// batch's tasks inflate their stations at once.
class OpenZips::Zip {
 public:
  // Opens the download at `path`, named `file_name` in messages; its file
  // stays open for the first call. Raises as OpenZips::flow_member_names.
  Zip(platform::FileSystem& files, const std::string& path, std::string_view file_name)
      : source_(files, path), file_name_(file_name), download_(open_download()) {}

  std::vector<std::string> flow_member_names() {
    const Hold hold(mutex_, source_);
    std::vector<std::string> names;
    collect_flow_members(download_, file_name_, "", 1, names);
    if (names.empty()) dated::fail_in_file(file_name_, "nenhum arquivo vazoes_*.csv ou vazoes_*.txt no zip");
    return names;
  }

  bool has_flow_member(std::string_view name) {
    Hold hold(mutex_, source_);
    return follow(download_, name, file_name_, 1, true, [](const Opened&, const Entry&) { return std::string(); },
                  hold)
        .has_value();
  }

  std::optional<std::string> read_flow_member(std::string_view name) {
    Hold hold(mutex_, source_);
    return follow(download_, name, file_name_, 1, true,
                  [&](const Opened& holder, const Entry& entry) { return read_entry(holder, entry); }, hold);
  }

  std::string read_member(std::string_view name) {
    Hold hold(mutex_, source_);
    std::optional<std::string> bytes =
        follow(download_, name, file_name_, 1, false,
               [&](const Opened& holder, const Entry& entry) { return read_entry(holder, entry); }, hold);
    if (!bytes) dated::fail_in_file(file_name_, "o zip não tem o arquivo \"" + std::string(name) + "\"");
    return std::move(*bytes);
  }

 private:
  // What follow() does with the member a name leads to.
  using Found = std::function<std::string(const Opened&, const Entry&)>;

  // The zip's lock, taken when a call starts and let go when the call no
  // longer needs the file or the kept zip, or when it ends, however it
  // ends; the zip's file is closed before the lock is let go.
  class Hold {
   public:
    Hold(std::mutex& mutex, FileSource& source) : lock_(mutex), source_(source) {}
    ~Hold() { release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    void release() {
      if (!lock_.owns_lock()) return;
      source_.park();
      lock_.unlock();
    }

   private:
    std::unique_lock<std::mutex> lock_;
    FileSource& source_;
  };

  Opened open_download() {
    ErrorRecord error;
    Source source(zip_source_function_create(&FileSource::callback, &source_, error.get()));
    if (!source) fail_unreadable(&source_, file_name_, *error.get());
    return open(std::move(source), error, file_name_, [this](std::uint64_t offset, std::size_t length) {
      return source_.read_at(offset, length);
    }, source_.size(), &source_);
  }

  // Appends the flow members of the open `archive` (at nesting `depth`,
  // named `where` in messages) to `names`, each prefixed by `prefix`.
  void collect_flow_members(const Opened& opened, const std::string& where, const std::string& prefix, int depth,
                            std::vector<std::string>& names) {
    const zip_int64_t count = zip_get_num_entries(opened.archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const auto index = static_cast<zip_uint64_t>(i);
      const std::string name = name_of(opened, index, where);
      if (is_folder(name)) continue;
      if (is_flow_member(name)) {
        names.push_back(prefix + name);
      } else if (is_nested_zip(opened, index, name)) {
        const Entry entry{index, where + ":" + name};
        const std::string inner = read_entry(opened, entry);
        check_depth(depth + 1, entry.where);
        const Opened nested = open_bytes(inner, entry.where);
        collect_flow_members(nested, entry.where, prefix + name + ":", depth + 1, names);
      }
    }
  }

  // Follows `name` ("<member>" or "<nested zip>:<its member>...") through
  // the open `opened` at nesting `depth`: the member named exactly `name`,
  // else the first member named by the part before one of its colons, taken
  // from the left, as a nested zip. Returns what `found` makes of the
  // member reached; empty when `name` leads to no member, or, with
  // `listed_only`, when its way is not the one collect_flow_members takes.
  // `hold` is let go once the way leaves the file and the kept zip.
  std::optional<std::string> follow(const Opened& opened, std::string_view name, const std::string& where, int depth,
                                    bool listed_only, const Found& found, Hold& hold) {
    if (const auto index = find_entry(opened, name)) {
      if (listed_only && !is_flow_member(name)) return std::nullopt;
      return found(opened, {*index, where + ":" + std::string(name)});
    }
    for (std::size_t colon = name.find(':'); colon != std::string_view::npos; colon = name.find(':', colon + 1)) {
      const std::string_view outer = name.substr(0, colon);
      const auto index = find_entry(opened, outer);
      if (!index) continue;
      if (listed_only && (is_folder(outer) || is_flow_member(outer) || !is_nested_zip(opened, *index, outer)))
        return std::nullopt;
      const Entry entry{*index, where + ":" + std::string(outer)};
      const std::string_view rest = name.substr(colon + 1);
      if (depth == 1 && kept_ && kept_->index == *index)
        return follow(kept_->opened, rest, entry.where, depth + 1, listed_only, found, hold);
      auto inner = std::make_unique<std::string>(read_entry(opened, entry));
      check_depth(depth + 1, entry.where);
      Opened nested = open_bytes(*inner, entry.where);
      if (depth == 1 && holds_zips(nested)) {
        kept_.reset();
        kept_.emplace(Kept{*index, std::move(inner), std::move(nested)});
        return follow(kept_->opened, rest, entry.where, depth + 1, listed_only, found, hold);
      }
      hold.release();  // the zip just inflated is this call's own
      return follow(nested, rest, entry.where, depth + 1, listed_only, found, hold);
    }
    return std::nullopt;
  }

  // True when `opened` holds a member named as a zip: a download inside a
  // bundle, whose stations are read one after another.
  static bool holds_zips(const Opened& opened) {
    return std::ranges::any_of(opened.first_index,
                               [](const auto& named) { return ends_with_ignoring_case(named.first, ".zip"); });
  }

  // Every byte of the member, inflated into a buffer that grows with them;
  // stops with an error as soon as they pass largest_member, whatever the
  // member said of its size.
  std::string read_entry(const Opened& opened, const Entry& entry) {
    std::uint64_t size = 0;
    const Member member = open_entry(opened, entry, size);
    constexpr std::size_t most = static_cast<std::size_t>(largest_member) + 1;
    std::string bytes;
    // A small member as large as it says in one block; after a block it did
    // not fill, the call that sees its end goes into the room left.
    std::size_t block =
        static_cast<std::size_t>(std::clamp<std::uint64_t>(size + 1, smallest_first_block, largest_first_block));
    for (;;) {
      const std::size_t start = bytes.size();
      grow(bytes, start + block, most);
      const zip_int64_t got = zip_fread(member.get(), bytes.data() + start, block);
      if (got < 0) fail_unreadable(opened.file, entry.where, *zip_file_get_error(member.get()));
      const auto filled = static_cast<std::size_t>(got);
      bytes.resize(start + filled);
      if (got == 0) return bytes;
      if (bytes.size() > largest_member) dated::fail_in_file(entry.where, "descompactado passaria de 1 GiB (recusado)");
      block = filled < block ? block - filled
                             : std::min({std::max(block, bytes.size()), largest_block, most - bytes.size()});
    }
  }

  // The archive held in `bytes`, which must outlive it.
  Opened open_bytes(std::string_view bytes, std::string_view where) {
    ErrorRecord error;
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
    if (!source) fail_unreadable(nullptr, where, *error.get());
    return open(std::move(source), error, where, [bytes](std::uint64_t offset, std::size_t length) {
      return bytes_at(bytes, offset, length);
    }, bytes.size(), nullptr);
  }

  // Opens the archive of `source`, reading through `file` (null for bytes
  // in memory), then refuses it when its members, read through `read_at`
  // from its `size` bytes, overlap. When libzip fails, `read_at` tells
  // whether the bytes start as a zip does.
  Opened open(Source source, ErrorRecord& error, std::string_view where, const zip_extents::ReadAt& read_at,
              std::uint64_t size, FileSource* file) {
    Opened opened{Archive(zip_open_from_source(source.get(), ZIP_RDONLY, error.get())), {}, file};
    if (!opened.archive) {
      if (file) file->raise_kept();
      fail_unreadable(file, where, *error.get(), looks_like_zip(read_at(0, 4)));
    }
    source.release();  // the archive owns it now
    if (zip_extents::members_overlap(size, read_at))
      dated::fail_in_file(where, "membros do zip sobrepostos uns aos outros (recusado)");
    const zip_int64_t count = zip_get_num_entries(opened.archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const auto index = static_cast<zip_uint64_t>(i);
      opened.first_index.try_emplace(name_of(opened, index, where), index);
    }
    return opened;
  }

  // `file`: the file libzip read through, null for bytes in memory;
  // `zip_signature`: the bytes libzip was given start as a zip does.
  [[noreturn]] static void fail_unreadable(FileSource* file, std::string_view where, const zip_error_t& error,
                                           bool zip_signature = true) {
    if (file) file->raise_kept();
    dated::fail_in_file(where, unreadable_text(error, zip_signature));
  }

  static zip_stat_t stat_entry(const Opened& opened, const Entry& entry) {
    zip_t* archive = opened.archive.get();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, entry.index, 0, &stat) != 0)
      fail_unreadable(opened.file, entry.where, *zip_get_error(archive));
    return stat;
  }

  // Opens the member for reading, after refusing one that is encrypted or
  // says it inflates past largest_member; `size` is what it says (0 when
  // it says nothing).
  static Member open_entry(const Opened& opened, const Entry& entry, std::uint64_t& size) {
    zip_t* archive = opened.archive.get();
    const zip_stat_t stat = stat_entry(opened, entry);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
      dated::fail_in_file(entry.where, "arquivo protegido por senha no zip (não lido)");
    size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    if (size > largest_member) dated::fail_in_file(entry.where, "descompactado passaria de 1 GiB (recusado)");
    Member member(zip_fopen_index(archive, entry.index, 0));
    if (!member) fail_unreadable(opened.file, entry.where, *zip_get_error(archive));
    return member;
  }

  // True for a member that is not a daily-flow member and is a zip by its
  // name (.zip) or its first bytes; a member that cannot be opened
  // (encrypted, an unknown compression) is taken for not a zip, unless the
  // file failed.
  static bool is_nested_zip(const Opened& opened, zip_uint64_t index, std::string_view name) {
    if (ends_with_ignoring_case(name, ".zip")) return true;
    const Member member(zip_fopen_index(opened.archive.get(), index, 0));
    char start[4];
    const zip_int64_t got = member ? zip_fread(member.get(), start, sizeof start) : -1;
    if (opened.file) opened.file->raise_kept();
    return got == sizeof start && looks_like_zip(std::string_view(start, sizeof start));
  }

  static std::string name_of(const Opened& opened, zip_uint64_t index, std::string_view where) {
    const char* name = zip_get_name(opened.archive.get(), index, 0);
    if (!name) fail_unreadable(opened.file, where, *zip_get_error(opened.archive.get()));
    return name;
  }

  // The index of the member named exactly `name`, the first in the
  // archive's order; empty when there is none.
  static std::optional<zip_uint64_t> find_entry(const Opened& opened, std::string_view name) {
    const auto found = opened.first_index.find(std::string(name));
    if (found == opened.first_index.end()) return std::nullopt;
    return found->second;
  }

  std::mutex mutex_;  // one call at a time: libzip's archive and the file are not shared
  FileSource source_;
  std::string file_name_;
  Opened download_;  // reads through source_

  // A zip of the download that holds zips, kept open for the members read
  // through it after the one that opened it (a station zip is not kept: a
  // run of thousands of downloads would keep one each).
  struct Kept {
    zip_uint64_t index;                  // its entry in the download
    std::unique_ptr<std::string> bytes;  // inflated, read by `opened`
    Opened opened;
  };
  std::optional<Kept> kept_;
};

bool looks_like_zip(std::string_view bytes) {
  return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

OpenZips::OpenZips(platform::FileSystem& files) : files_(files) {}

OpenZips::~OpenZips() = default;

std::shared_ptr<OpenZips::Zip> OpenZips::zip(const std::string& path, std::string_view file_name) {
  const std::lock_guard lock(mutex_);
  std::shared_ptr<Zip>& zip = zips_[path];
  if (!zip) {
    try {
      zip = std::make_shared<Zip>(files_, path, file_name);
    } catch (...) {
      zips_.erase(path);  // not kept: the next input of this zip says why again
      throw;
    }
  }
  return zip;
}

std::vector<std::string> OpenZips::flow_member_names(const std::string& path, std::string_view file_name) {
  return zip(path, file_name)->flow_member_names();
}

bool OpenZips::has_flow_member(const std::string& path, std::string_view name, std::string_view file_name) {
  return zip(path, file_name)->has_flow_member(name);
}

std::optional<std::string> OpenZips::read_flow_member(const std::string& path, std::string_view name,
                                                      std::string_view file_name) {
  return zip(path, file_name)->read_flow_member(name);
}

std::string OpenZips::read_member(const std::string& path, std::string_view name, std::string_view file_name) {
  return zip(path, file_name)->read_member(name);
}

}  // namespace cp::input::zip_archive
