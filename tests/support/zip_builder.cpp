/*
 * Has libzip write the archive into a memory source, then reopens that source and copies the
 * finished bytes out. The loop only registers the members; zip_close reads, compresses and
 * encrypts them.
 */
#include "support/zip_builder.h"

#include <memory>
#include <stdexcept>

namespace test_support {

namespace {

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

}  // namespace

std::string zip_of(const std::vector<ZipMember>& members) {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFree> target(zip_source_buffer_create(nullptr, 0, 0, &error));
  // zip_close and zip_discard drop the archive's reference; this second one, released by target,
  // keeps the buffer readable after the close.
  zip_source_keep(target.get());
  zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (!archive) throw std::runtime_error("zip_open_from_source");
  for (const ZipMember& member : members) {
    // The final 0 leaves ownership with member, whose bytes must stay alive until zip_close.
    zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // Only a successful zip_file_add takes over source.
    if (index < 0) zip_source_free(source);
    if (index < 0 || (member.stored && zip_set_file_compression(archive, index, ZIP_CM_STORE, 0) != 0) ||
        (member.encryption != ZIP_EM_NONE &&
         zip_file_set_encryption(archive, index, member.encryption, "segredo") != 0)) {
      zip_discard(archive);
      throw std::runtime_error("adding " + member.name);
    }
  }
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive allocated.
    zip_discard(archive);
    throw std::runtime_error("zip_close");
  }
  zip_stat_t stat;
  if (zip_source_stat(target.get(), &stat) != 0 || zip_source_open(target.get()) != 0)
    throw std::runtime_error("reading the zip back");
  std::string bytes(stat.size, '\0');
  const zip_int64_t got = zip_source_read(target.get(), bytes.data(), bytes.size());
  zip_source_close(target.get());
  if (got != static_cast<zip_int64_t>(bytes.size())) throw std::runtime_error("reading the zip back");
  return bytes;
}

}  // namespace test_support
