// CSVs of dates and values, and the recognition of every dated format by
// content that chooses among the readers.
#include <cstddef>
#include <cstdint>

#include "dated_reader.h"
#include "fuzz_input.h"
#include "input/date_value_csv.h"
#include "input/dated_file.h"

using namespace cp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz_input::bytes_of(data, size);
  (void)input::dated::recognise(bytes);
  (void)input::date_value_csv::looks_like_date_value_csv(bytes);
  fuzz_input::read_dated(bytes, input::date_value_csv::read_date_value_csv);
  return 0;
}
