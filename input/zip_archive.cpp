#include "input/zip_archive.h"

#include "input/dated_error.h"

namespace zip_archive {

bool looks_like_zip(std::string_view bytes) { return bytes.starts_with("PK\x03\x04"); }

std::vector<std::string> flow_member_names(std::string_view, std::string_view file_name) {
  dated::fail_in_file(file_name, "formato ainda não lido");
}

std::string read_member(std::string_view, std::string_view, std::string_view file_name) {
  dated::fail_in_file(file_name, "formato ainda não lido");
}

}  // namespace zip_archive
