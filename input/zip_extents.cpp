#include "input/zip_extents.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace cp::input::zip_extents {

namespace {

// The record sizes and signatures of the zip format (APPNOTE.TXT 4.3).
constexpr std::size_t end_record_size = 22;
constexpr std::size_t largest_comment = 0xFFFF;
constexpr std::size_t zip64_locator_size = 20;
constexpr std::size_t zip64_end_record_size = 56;
constexpr std::size_t central_entry_size = 46;
constexpr std::uint64_t local_header_size = 30;
constexpr std::string_view end_signature("PK\x05\x06", 4);
constexpr std::string_view zip64_locator_signature("PK\x06\x07", 4);
constexpr std::string_view zip64_end_signature("PK\x06\x06", 4);
constexpr std::string_view central_signature("PK\x01\x02", 4);
constexpr std::uint16_t zip64_extra_id = 0x0001;
constexpr std::uint32_t in_zip64_32 = 0xFFFFFFFF;  // a 32-bit field whose value is in the zip64 extra field
constexpr std::uint16_t in_zip64_16 = 0xFFFF;

// The little-endian number of `width` bytes at `at`.
std::uint64_t number(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The central directory's place and number of entries.
struct Directory {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint64_t entries = 0;
};

// The directory an end record at `end` (of the zip's bytes) points at,
// through the zip64 end record when its fields say so; empty when it
// points at no place before itself.
std::optional<Directory> directory_of(std::string_view record, std::uint64_t end, const ReadAt& read_at) {
  Directory directory{number(record, 16, 4), number(record, 12, 4), number(record, 10, 2)};
  if (directory.entries == in_zip64_16 || directory.size == in_zip64_32 || directory.offset == in_zip64_32) {
    if (end < zip64_locator_size) return std::nullopt;
    const std::string locator = read_at(end - zip64_locator_size, zip64_locator_size);
    if (locator.size() < zip64_locator_size || !locator.starts_with(zip64_locator_signature)) return std::nullopt;
    const std::uint64_t at = number(locator, 8, 8);
    if (at > end) return std::nullopt;
    const std::string record64 = read_at(at, zip64_end_record_size);
    if (record64.size() < zip64_end_record_size || !record64.starts_with(zip64_end_signature)) return std::nullopt;
    directory = {number(record64, 48, 8), number(record64, 40, 8), number(record64, 32, 8)};
    end = at;
  }
  if (directory.offset > end || directory.size > end - directory.offset) return std::nullopt;
  return directory;
}

// The bytes [begin, end) one member takes.
struct Extent {
  std::uint64_t begin;
  std::uint64_t end;
};

// The extent of each entry of the central directory `bytes`; empty when an
// entry is cut or not one.
std::optional<std::vector<Extent>> extents_of(std::string_view bytes, std::uint64_t entries) {
  std::vector<Extent> extents;
  extents.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entries, bytes.size() / central_entry_size)));
  std::size_t at = 0;
  for (std::uint64_t entry = 0; entry < entries; ++entry) {
    if (bytes.size() - at < central_entry_size || bytes.compare(at, 4, central_signature) != 0) return std::nullopt;
    std::uint64_t compressed = number(bytes, at + 20, 4);
    std::uint64_t uncompressed = number(bytes, at + 24, 4);
    const std::size_t name = number(bytes, at + 28, 2);
    const std::size_t extra = number(bytes, at + 30, 2);
    const std::size_t comment = number(bytes, at + 32, 2);
    std::uint64_t offset = number(bytes, at + 42, 4);
    const std::size_t next = at + central_entry_size + name + extra + comment;
    if (next > bytes.size()) return std::nullopt;
    // The zip64 extra field holds, in this order, the fields set to all ones.
    for (std::size_t field = at + central_entry_size + name; field + 4 <= at + central_entry_size + name + extra;) {
      const std::size_t length = number(bytes, field + 2, 2);
      if (number(bytes, field, 2) == zip64_extra_id) {
        std::size_t value = field + 4;
        for (std::uint64_t* wide : {&uncompressed, &compressed, &offset}) {
          if (*wide != in_zip64_32) continue;
          if (value + 8 > field + 4 + length || value + 8 > next) return std::nullopt;
          *wide = number(bytes, value, 8);
          value += 8;
        }
      }
      field += 4 + length;
    }
    if (offset > UINT64_MAX - local_header_size - name - compressed) return std::nullopt;
    extents.push_back({offset, offset + local_header_size + name + compressed});
    at = next;
  }
  return extents;
}

bool any_overlap(std::vector<Extent> extents) {
  std::ranges::sort(extents, {}, &Extent::begin);
  std::uint64_t reached = 0;
  for (std::size_t i = 0; i < extents.size(); ++i) {
    if (i > 0 && extents[i].begin < reached) return true;
    reached = std::max(reached, extents[i].end);
  }
  return false;
}

// The directory of the end record nearest the zip's end that points at
// one: the zip's last bytes when it has no comment (most zips), else found
// in its last 64 KiB.
std::optional<Directory> find_directory(std::uint64_t size, const ReadAt& read_at) {
  const std::string last = read_at(size - end_record_size, end_record_size);
  if (last.size() == end_record_size && last.starts_with(end_signature) && number(last, 20, 2) == 0)
    if (const std::optional<Directory> directory = directory_of(last, size - end_record_size, read_at))
      return directory;
  const std::uint64_t tail_start = size - std::min<std::uint64_t>(size, end_record_size + largest_comment);
  const std::string tail = read_at(tail_start, static_cast<std::size_t>(size - tail_start));
  if (tail.size() < end_record_size) return std::nullopt;
  for (std::size_t at = tail.size() - end_record_size + 1; at-- > 0;) {
    if (tail.compare(at, 4, end_signature) != 0) continue;
    if (const std::optional<Directory> directory =
            directory_of(std::string_view(tail).substr(at, end_record_size), tail_start + at, read_at))
      return directory;
  }
  return std::nullopt;
}

}  // namespace

bool members_overlap(std::uint64_t size, const ReadAt& read_at) {
  if (size < end_record_size) return false;
  const std::optional<Directory> directory = find_directory(size, read_at);
  if (!directory) return false;
  const std::string bytes = read_at(directory->offset, static_cast<std::size_t>(directory->size));
  const std::optional<std::vector<Extent>> extents = extents_of(bytes, directory->entries);
  return extents && any_overlap(*extents);
}

}  // namespace cp::input::zip_extents
