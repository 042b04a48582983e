// MSDHD station files (.DSC), daily and monthly values.
#include <cstddef>
#include <cstdint>

#include "input/msdhd_file.h"
#include "legacy_reader.h"

using namespace cp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first call and kept for later ones, so the engine and table are made once; run
  // empties the table after each input.
  static fuzz_input::LegacyReader reader;
  // The parity of the size picks the values without using up an input byte.
  const input::msdhd::StationValues values =
      size % 2 == 0 ? input::msdhd::StationValues::daily : input::msdhd::StationValues::monthly;
  reader.run(fuzz_input::bytes_of(data, size),
             [&](platform::FileSystem& files, const std::string& path, platform::Table& observations) {
               (void)input::msdhd::load_station_file(files, path, values, observations);
             });
  return 0;
}
