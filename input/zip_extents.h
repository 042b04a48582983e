// Where the members of a zip lie in it, read from the zip's own end record
// and central directory, apart from libzip, which does not tell: two
// members whose bytes lie over each other (the same compressed data
// counted as many members) are a zip bomb's signature, never written by an
// archiver. docs/zip_download.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace cp::input::zip_extents {

// The bytes of the zip from `offset` on, `length` of them (fewer only at
// its end).
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t length)>;

// True when two members of the zip of `size` bytes overlap: each member
// takes its local header (30 bytes and its name) and its compressed data
// from the place its central directory's entry gives, the zip64 fields
// included. False also when the end record or the directory cannot be
// read (libzip then says what is wrong). Reads the zip's end record (its
// last 64 KiB when it has a comment) and its central directory once;
// raises what `read_at` raises.
bool members_overlap(std::uint64_t size, const ReadAt& read_at);

}  // namespace cp::input::zip_extents
