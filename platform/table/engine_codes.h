// The database engine's error codes that the table layer raises with its
// EngineErrors (shown as "Engine error $XXXX" only when a failure has no
// text). The texts go with the failures; docs/work_tables_dbf.md lists them.
#pragma once

namespace cp::platform::engine_code {

inline constexpr int no_such_table = 0x2728;       // "Table does not exist"
inline constexpr int file_error = 0x2401;          // an input/output failure of a table's file
inline constexpr int corrupt_header = 0x2301;      // "Corrupt table/index header"
inline constexpr int invalid_field_type = 0x2712;  // "Invalid field type"
inline constexpr int unknown_table_type = 0x2725;  // "Unknown table type"

}  // namespace cp::platform::engine_code
