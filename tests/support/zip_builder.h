// Zip files built in memory with libzip, as the portal's downloads are
// made: the fixtures of the tests of the zip reader, the import and the
// batch front end.
#pragma once

#include <zip.h>

#include <string>
#include <vector>

namespace test_support {

struct ZipMember {
  std::string name;
  std::string bytes;
  bool stored = false;                    // kept as it is instead of deflated
  zip_uint16_t encryption = ZIP_EM_NONE;  // a method of libzip's, with the password "segredo"
};

// The bytes of a zip holding `members` in this order. Throws
// std::runtime_error when libzip cannot make it.
std::string zip_of(const std::vector<ZipMember>& members);

}  // namespace test_support
