// The portal's zip files: the daily-flow members listed, each asked for
// and read, nested zips included, as a run does through the file seam: one
// open zip for the listing and the reads, and a fresh one for each member
// read alone, as a run given ZIP:member reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "input/dated_error.h"
#include "input/zip_archive.h"
#include "platform/errors.h"

using namespace cp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz_input::bytes_of(data, size);
  (void)input::zip_archive::looks_like_zip(bytes);
  fuzz_input::MemoryFileSystem files;
  files.set_input(bytes);
  input::zip_archive::OpenZips zips(files);
  std::vector<std::string> names;
  try {
    names = zips.flow_member_names(fuzz_input::input_path, "entrada.zip");
  } catch (const platform::Error&) {
    return 0;
  }
  for (const std::string& name : names) {
    try {
      if (!zips.has_flow_member(fuzz_input::input_path, name, "entrada.zip")) std::abort();
      const std::string member = zips.read_member(fuzz_input::input_path, name, "entrada.zip");
      if (zips.read_flow_member(fuzz_input::input_path, name, "entrada.zip") != member) std::abort();
      input::zip_archive::OpenZips alone(files);
      (void)alone.read_member(fuzz_input::input_path, name, "entrada.zip");
    } catch (const platform::Error&) {
    }
  }
  return 0;
}
