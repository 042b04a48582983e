// DUVEK text series (.DES), with either decimal separator.
#include <cstddef>
#include <cstdint>

#include "input/des_file.h"
#include "legacy_reader.h"

using namespace cp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept between calls; run empties its table after each input.
  static fuzz_input::LegacyReader reader;
  // The size picks the separator, so the bytes reach the loader whole: 10 bytes use '.', 11 use
  // ','.
  const char separator = size % 2 == 0 ? '.' : ',';
  reader.run(fuzz_input::bytes_of(data, size),
             [&](platform::FileSystem& files, const std::string& path, platform::Table& observations) {
               input::des::load_text_series(files, path, separator, observations);
             });
  return 0;
}
