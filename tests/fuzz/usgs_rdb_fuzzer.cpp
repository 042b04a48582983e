// USGS NWIS daily values in RDB.
#include <cstddef>
#include <cstdint>

#include "dated_reader.h"
#include "fuzz_input.h"
#include "input/usgs_rdb_file.h"

using namespace cp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz_input::bytes_of(data, size);
  (void)input::usgs_rdb::looks_like_usgs_rdb(bytes);
  // Called even when the recognition above said no, so unrecognised bytes still reach the parser;
  // read_dated absorbs its DatedFileError.
  fuzz_input::read_dated(bytes, input::usgs_rdb::read_usgs_rdb);
  return 0;
}
