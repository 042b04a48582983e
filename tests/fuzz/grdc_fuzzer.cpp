// GRDC day files.
#include <cstddef>
#include <cstdint>

#include "dated_reader.h"
#include "fuzz_input.h"
#include "input/grdc_file.h"

using namespace cp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz_input::bytes_of(data, size);
  (void)input::grdc::looks_like_grdc(bytes);
  // The reader runs whatever the recognition answered, so it also meets bytes not recognised as
  // its own.
  fuzz_input::read_dated(bytes, input::grdc::read_grdc);
  return 0;
}
