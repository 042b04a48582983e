#include "input/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "input/dated_error.h"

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
  std::string reason() { return zip_error_strerror(&error_); }

 private:
  zip_error_t error_;
};

[[noreturn]] void fail_unreadable(std::string_view where, const std::string& reason) {
  dated::fail_in_file(where, "zip ilegível (" + reason + ")");
}

// The archive held in `bytes`, which must outlive it; `where` names it in
// messages ("<file>" or "<file>:<member>").
Archive open_archive(std::string_view bytes, std::string_view where) {
  ErrorRecord error;
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
  if (!source) fail_unreadable(where, error.reason());
  Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY, error.get()));
  if (!archive) fail_unreadable(where, error.reason());
  source.release();  // the archive owns it now
  return archive;
}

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

// One member of an open archive: its index and the name it goes by in
// messages ("<file>:<member>").
struct Entry {
  zip_uint64_t index;
  std::string where;
};

zip_stat_t stat_entry(zip_t* archive, const Entry& entry) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, entry.index, 0, &stat) != 0) fail_unreadable(entry.where, zip_strerror(archive));
  return stat;
}

// Opens the member for reading, after refusing one that is encrypted or
// says it inflates past largest_member.
Member open_entry(zip_t* archive, const Entry& entry) {
  const zip_stat_t stat = stat_entry(archive, entry);
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
    dated::fail_in_file(entry.where, "arquivo protegido por senha no zip (não lido)");
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > largest_member)
    dated::fail_in_file(entry.where, "descompactado passaria de 1 GiB (recusado)");
  Member member(zip_fopen_index(archive, entry.index, 0));
  if (!member) fail_unreadable(entry.where, zip_strerror(archive));
  return member;
}

// Every byte of the member, inflated; stops with an error past
// largest_member whatever the member said of its size.
std::string read_entry(zip_t* archive, const Entry& entry) {
  const Member member = open_entry(archive, entry);
  std::string bytes;
  std::size_t block = 1 << 16;
  for (;;) {
    const std::size_t start = bytes.size();
    bytes.resize(start + block);
    const zip_int64_t got = zip_fread(member.get(), bytes.data() + start, block);
    if (got < 0) fail_unreadable(entry.where, zip_file_strerror(member.get()));
    bytes.resize(start + static_cast<std::size_t>(got));
    if (got == 0) return bytes;
    if (bytes.size() > largest_member) dated::fail_in_file(entry.where, "descompactado passaria de 1 GiB (recusado)");
    block = std::min<std::size_t>(block * 2, 1 << 24);
  }
}

// True when the member's first bytes start a zip; a member that cannot be
// opened (encrypted, an unknown compression) is taken for not a zip.
bool starts_a_zip(zip_t* archive, zip_uint64_t index) {
  const Member member(zip_fopen_index(archive, index, 0));
  if (!member) return false;
  char start[4];
  const zip_int64_t got = zip_fread(member.get(), start, sizeof start);
  return got == sizeof start && looks_like_zip(std::string_view(start, sizeof start));
}

std::string name_of(zip_t* archive, zip_uint64_t index, std::string_view where) {
  const char* name = zip_get_name(archive, index, 0);
  if (!name) fail_unreadable(where, zip_strerror(archive));
  return name;
}

void check_depth(int depth, std::string_view where) {
  if (depth > deepest_nesting)
    dated::fail_in_file(where, "zip dentro de zip em mais de " + std::to_string(deepest_nesting) + " níveis");
}

// Appends the flow members of the zip `bytes` (at nesting `depth`) to
// `names`, each prefixed by `prefix`.
void collect_flow_members(std::string_view bytes, std::string_view where, const std::string& prefix, int depth,
                          std::vector<std::string>& names) {
  check_depth(depth, where);
  const Archive archive = open_archive(bytes, where);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const std::string name = name_of(archive.get(), index, where);
    if (name.empty() || name.back() == '/') continue;  // a folder
    if (is_flow_member(name)) {
      names.push_back(prefix + name);
    } else if (ends_with_ignoring_case(name, ".zip") || starts_a_zip(archive.get(), index)) {
      const Entry entry{index, std::string(where) + ":" + name};
      const std::string inner = read_entry(archive.get(), entry);
      collect_flow_members(inner, entry.where, prefix + name + ":", depth + 1, names);
    }
  }
}

// The index of the member named exactly `name`, the first in the archive's
// order; empty when there is none.
std::optional<zip_uint64_t> find_entry(zip_t* archive, std::string_view name, std::string_view where) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    if (name_of(archive, index, where) == name) return index;
  }
  return std::nullopt;
}

// The member `name` ("<member>" or "<nested zip>:<its member>...") of the
// zip `bytes` at nesting `depth`. A member name that holds ':' itself is
// found before the name is taken apart at its colons.
std::string read_nested(std::string_view bytes, std::string_view name, std::string_view where, int depth,
                        std::string_view file_name, std::string_view full_name) {
  check_depth(depth, where);
  const Archive archive = open_archive(bytes, where);
  if (const auto index = find_entry(archive.get(), name, where))
    return read_entry(archive.get(), {*index, std::string(where) + ":" + std::string(name)});
  for (std::size_t colon = name.find(':'); colon != std::string_view::npos; colon = name.find(':', colon + 1)) {
    const std::string_view outer = name.substr(0, colon);
    if (const auto index = find_entry(archive.get(), outer, where)) {
      const Entry entry{*index, std::string(where) + ":" + std::string(outer)};
      const std::string inner = read_entry(archive.get(), entry);
      return read_nested(inner, name.substr(colon + 1), entry.where, depth + 1, file_name, full_name);
    }
  }
  dated::fail_in_file(file_name, "o zip não tem o arquivo \"" + std::string(full_name) + "\"");
}

}  // namespace

bool looks_like_zip(std::string_view bytes) {
  return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

std::vector<std::string> flow_member_names(std::string_view bytes, std::string_view file_name) {
  std::vector<std::string> names;
  collect_flow_members(bytes, file_name, "", 1, names);
  if (names.empty()) dated::fail_in_file(file_name, "nenhum arquivo vazoes_*.csv ou vazoes_*.txt no zip");
  return names;
}

std::string read_member(std::string_view bytes, std::string_view name, std::string_view file_name) {
  return read_nested(bytes, name, file_name, 1, file_name, name);
}

}  // namespace zip_archive
