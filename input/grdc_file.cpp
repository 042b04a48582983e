#include "input/grdc_file.h"

#include "input/dated_error.h"

namespace grdc {

bool looks_like_grdc(std::string_view) { return false; }

dated::DailySeries read_grdc(std::string_view, std::string_view file_name) { dated::fail_in_file(file_name, "formato ainda não lido"); }

}  // namespace grdc
