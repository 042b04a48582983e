#include "input/usgs_rdb_file.h"

#include "input/dated_error.h"

namespace usgs_rdb {

bool looks_like_usgs_rdb(std::string_view) { return false; }

dated::DailySeries read_usgs_rdb(std::string_view, std::string_view file_name) { dated::fail_in_file(file_name, "formato ainda não lido"); }

}  // namespace usgs_rdb
