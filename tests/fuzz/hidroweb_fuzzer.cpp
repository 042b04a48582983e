// Hidroweb CSV/TXT downloads, at both consistency levels and each alone.
#include <cstddef>
#include <cstdint>

#include "dated_reader.h"
#include "fuzz_input.h"
#include "input/hidroweb_file.h"

using namespace cp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz_input::bytes_of(data, size);
  (void)input::hidroweb::looks_like_hidroweb(bytes);
  // Sizes divisible by 3 ask for levels 2 and 1 together, others for the remainder alone: 9 bytes
  // give {2, 1}, 10 give {1}, 11 give {2}.
  const std::vector<int> levels = size % 3 == 0 ? std::vector<int>{2, 1} : std::vector<int>{static_cast<int>(size % 3)};
  fuzz_input::read_dated(bytes, [&](std::string_view text, std::string_view name) {
    // The lambda binds the levels, since read_dated passes only bytes and name.
    return input::hidroweb::read_hidroweb(text, name, levels);
  });
  return 0;
}
