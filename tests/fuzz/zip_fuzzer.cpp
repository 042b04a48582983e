// The portal's zip files: the daily-flow members listed, each asked for
// and read, nested zips included, as the import does through the file seam.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "input/dated_error.h"
#include "input/zip_archive.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz_input::bytes_of(data, size);
  (void)zip_archive::looks_like_zip(bytes);
  std::vector<std::string> names;
  try {
    fuzz_input::MemoryFile file(bytes);
    names = zip_archive::flow_member_names(file, "entrada.zip");
  } catch (const platform::Error&) {
    return 0;
  }
  for (const std::string& name : names) {
    try {
      fuzz_input::MemoryFile file(bytes);
      if (!zip_archive::has_flow_member(file, name, "entrada.zip")) std::abort();
      fuzz_input::MemoryFile again(bytes);
      (void)zip_archive::read_member(again, name, "entrada.zip");
    } catch (const platform::Error&) {
    }
  }
  return 0;
}
