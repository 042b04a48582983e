#include "input/hidroweb_file.h"

#include "input/dated_error.h"

namespace hidroweb {

bool looks_like_hidroweb(std::string_view) { return false; }

dated::DailySeries read_hidroweb(std::string_view, std::string_view file_name, std::span<const int>) { dated::fail_in_file(file_name, "formato ainda não lido"); }

}  // namespace hidroweb
